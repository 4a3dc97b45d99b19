/*
 * Loads an RTF file into the box in one pass: the bytes are read whole, then the reader drives a
 * sink that writes into the box's own document.
 */
#include "library/ole_rich_edit_ctrl.h"

#include <QFile>

#include "rtf/rtf_document_sink.h"
#include "rtf/rtf_reader.h"

namespace tovrin {

QString COleRichEditCtrl::IExRichEditOleCallback::GetNewStorage() {
  return QStringLiteral("REOLEStorage%1").arg(++storageCount);
}

COleRichEditCtrl::COleRichEditCtrl(QWidget* parent) : QTextEdit(parent) {
  setReadOnly(true);
  // Read-only still lets the reader select and copy with the keyboard.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setContextMenuPolicy(Qt::NoContextMenu);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setUndoRedoEnabled(false);
  setFocusPolicy(Qt::StrongFocus);
}

int COleRichEditCtrl::StreamInRtfFile(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QByteArray bytes = file.readAll();
  // A failed readAll only returns fewer bytes, so the error state is checked here, before the
  // clear, to keep the old text.
  if (file.error() != QFileDevice::NoError) return -1;
  QTextDocument* doc = document();
  doc->clear();
  CRtfDocumentSink sink(doc, [this] { return oleCallback.GetNewStorage(); });
  ReadRtf(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), sink);
  moveCursor(QTextCursor::Start);
  // Qt counts the closing paragraph separator too: an empty document has 1 character and answers
  // 0.
  return doc->characterCount() - 1;
}

}  // namespace tovrin
