#pragma once
// The open dialog of "打开": Qt's own file dialog in Chinese, offering the
// document types, starting in the folder of the file opened last.

#include <QFileDialog>

#include <optional>

namespace tovrin {

class COpenDocumentDlg : public QFileDialog {
  Q_OBJECT
 public:
  // folder: where it starts; empty for the user's home folder.
  COpenDocumentDlg(QWidget* parent, const QString& folder);
  // The chosen file; nothing when the user cancelled.
  std::optional<QString> Choose();

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace tovrin
