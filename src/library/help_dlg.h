#pragma once
// CHelpDlg: the modeless help window, 1000 x 600, showing readme.rtf in a
// read-only rich-text box, with a button that opens the About box.

#include <QDialog>
#include <functional>
#include <string>

class QPushButton;

namespace tovrin {

class COleRichEditCtrl;

inline constexpr int kHelpWidth = 1000;
inline constexpr int kHelpHeight = 600;

// The top-left corner that centres a window of the given outer size over
// its owner's frame, kept inside the work area as far as it fits.
QPoint CentredOver(const QRect& ownerFrame, const QSize& size, const QRect& workArea);

class CHelpDlg : public QDialog {
  Q_OBJECT
 public:
  // makerSite gives the web address the About box shows; it is asked each
  // time the box opens, since the setting may change meanwhile.
  CHelpDlg(std::function<QString()> makerSite, QWidget* parent);

  // Size and place: 1000 x 600 outside, centred over the owner's window.
  bool OnInitDialog();
  // Empties the box and loads the file; when it cannot be read, the box
  // says so in one line naming the path.
  void LoadHelpFile(const std::string& path);
  void OnAbout();

  COleRichEditCtrl* richEdit;  // control 1027
  QPushButton* aboutButton;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::function<QString()> makerSite_;
};

}  // namespace tovrin
