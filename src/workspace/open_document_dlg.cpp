/*
 * Lets the user pick one existing file in Qt's own file dialog. The constructor sets labels,
 * filters and starting folder, Choose runs the dialog modally, and showEvent fits the window to
 * the work area as it appears.
 */
#include "workspace/open_document_dlg.h"

#include <QDir>

#include "controls/screen_fit.h"
#include "workspace/document_file_types.h"

namespace tovrin {

COpenDocumentDlg::COpenDocumentDlg(QWidget* parent, const QString& folder) : QFileDialog(parent) {
  setObjectName(QStringLiteral("OpenDocumentDialog"));
  // A native dialog would be the platform's window, out of reach of the sizing in showEvent.
  setOption(QFileDialog::DontUseNativeDialog);
  setAcceptMode(QFileDialog::AcceptOpen);
  setFileMode(QFileDialog::ExistingFile);
  setWindowTitle(QStringLiteral("打开"));
  setLabelText(QFileDialog::LookIn, QStringLiteral("查找范围(&I):"));
  setLabelText(QFileDialog::FileName, QStringLiteral("文件名(&N):"));
  setLabelText(QFileDialog::FileType, QStringLiteral("文件类型(&T):"));
  setLabelText(QFileDialog::Accept, QStringLiteral("打开(&O)"));
  setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
  setNameFilters(DocumentNameFilters());
  setDirectory(folder.isEmpty() ? QDir::homePath() : folder);
}

// Qt's own size can be taller than a small screen (or one at a large scale).
void COpenDocumentDlg::showEvent(QShowEvent* event) {
  const QSize frame = WindowFrame(this);
  const QRect work = WorkAreaOf(this);
  resize(FittedClientSize(size() + frame, frame, work));
  QFileDialog::showEvent(event);
  // Moved only after the base showEvent, since QDialog may place the window there and undo an
  // earlier move.
  move(KeptInside(pos(), size() + frame, work));
}

std::optional<QString> COpenDocumentDlg::Choose() {
  if (exec() != QDialog::Accepted || selectedFiles().isEmpty()) return std::nullopt;
  return selectedFiles().front();
}

}  // namespace tovrin
