#pragma once
// CTitleDlg: asks for the title under which the text box is saved. It shows
// the title it was given, refuses an empty one, and keeps blanks as typed.

#include <QDialog>
#include <QRect>

#include <string>

class CButtonXP;
class QLabel;
class QLineEdit;

namespace tovrin {

struct TitleDlgRects {
  QRect label, edit, ok, cancel;
};

// The controls' places in a client rectangle, from its edges in pixels.
TitleDlgRects ArrangeTitleDlgRects(const QRect& client);

class CTitleDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kOuterWidth = 500;
  static constexpr int kOuterHeight = 120;

  explicit CTitleDlg(QWidget* parent = nullptr);
  ~CTitleDlg() override;

  // Shown when the dialog opens; after OK, the entered title, never empty.
  // Cancel leaves it as it was set.
  std::string titleText;

  void OnOK();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void OnInitDialog();
  void ArrangeControls();

  QLabel* label_;
  QLineEdit* edit_;
  CButtonXP* okButton_;
  CButtonXP* cancelButton_;
  bool initialised_ = false;
};

}  // namespace tovrin
