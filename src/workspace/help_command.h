#pragma once
// "帮助" and F1: the one modeless help window, made on first use and kept
// as long as the workspace, with readme.rtf loaded again at every request.
//
// Its narrow view of the workspace: the window that owns the help window.

#include <QObject>

class QWidget;

namespace tovrin {

class CHelpDlg;

class CHelpCommand : public QObject {
  Q_OBJECT
 public:
  explicit CHelpCommand(QWidget* owner) : owner_(owner) {}

  void ShowHelp();

  CHelpDlg* helpDlg = nullptr;  // a child of the owner once made

 private:
  QWidget* owner_;
};

}  // namespace tovrin
