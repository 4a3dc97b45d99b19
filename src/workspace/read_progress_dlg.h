#pragma once
// CReadProgressDlg: how far the reading of a file has come, with "取消".
// Window-modal, so nothing else is done in the window meanwhile; Esc and
// the close box cancel as "取消" does. It only shows what it is told and
// says when it is cancelled: it never waits for anything itself.

#include <QDialog>

class CButtonXP;
class QLabel;
class QProgressBar;

namespace tovrin {

class CReadProgressDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kSteps = 1000;

  CReadProgressDlg(const QString& fileName, QWidget* parent);
  // share: 0 to 1.
  void SetShare(double share);

  QProgressBar* bar;

 signals:
  void cancelled();

 private:
  QLabel* label_;
  CButtonXP* cancelButton_;
};

}  // namespace tovrin
