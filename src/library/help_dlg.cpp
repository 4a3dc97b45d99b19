/*
 * Shows a rich-text file above a bar with one button, in a window that does not block its owner.
 * The constructor only creates and names the controls; OnInitDialog() fixes the size and place,
 * and resizeEvent() lays the controls out from the resulting client area. LoadHelpFile() fills the
 * text box separately and may be called again, as it clears the box first.
 */
#include "library/help_dlg.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "controls/screen_fit.h"
#include "library/about_dlg.h"
#include "library/ole_rich_edit_ctrl.h"

namespace tovrin {
namespace {

constexpr int kButtonBarHeight = 40;
constexpr int kButtonMargin = 8;

}  // namespace

QPoint CentredOver(const QRect& owner, const QSize& size, const QRect& work) {
  // An owner at x 100 that is 1200 wide puts a 1000 wide window at 200. A window wider than its
  // owner gets a negative offset and sticks out evenly on both sides until KeptInside() corrects
  // it.
  const QPoint centred(owner.x() + (owner.width() - size.width()) / 2, owner.y() + (owner.height() - size.height()) / 2);
  return KeptInside(centred, size, work);
}

CHelpDlg::CHelpDlg(std::function<QString()> makerSite, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      richEdit(new COleRichEditCtrl(this)),
      aboutButton(new QPushButton(QStringLiteral("关于 Tovrin"), this)),
      makerSite_(std::move(makerSite)) {
  setObjectName(QStringLiteral("134"));
  setWindowTitle(QStringLiteral("帮助"));
  setModal(false);
  richEdit->setObjectName(QStringLiteral("1027"));
  aboutButton->setObjectName(QStringLiteral("about"));
  aboutButton->setAutoDefault(false);  // Enter in the text must not open it
  connect(aboutButton, &QPushButton::clicked, this, &CHelpDlg::OnAbout);
}

bool CHelpDlg::OnInitDialog() {
  // The size is the outer one: take off the frame the window manager adds,
  // measured on the owner, which it decorates the same way. A screen too
  // small for it cuts it to its work area; the text then scrolls.
  QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  const QSize frame = WindowFrame(this);
  QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
  const QSize client = FittedClientSize(QSize(kHelpWidth, kHelpHeight), frame, screen->availableGeometry());
  setFixedSize(client);
  const QSize outer = client + frame;
  const QRect full = screen->geometry();
  // This place lasts only when there is no parent; with one, the next line moves the window again.
  move(full.x() + (full.width() - kHelpWidth) / 2, full.y() + (full.height() - 630) / 2);
  if (owner) move(CentredOver(owner->frameGeometry(), outer, screen->availableGeometry()));
  richEdit->setFocus();
  return true;
}

void CHelpDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const QRect client = rect();
  richEdit->setGeometry(0, 0, client.width(), client.height() - kButtonBarHeight);
  // The button takes the width its label needs, but at least 100 pixels. In a client area 1000
  // wide, a button of 100 starts at 1000 - 8 - 100 = 892; one 30 high sits 5 pixels below the top
  // of the bar.
  const QSize button = aboutButton->sizeHint().expandedTo(QSize(100, 0));
  aboutButton->setGeometry(client.width() - kButtonMargin - button.width(),
                           client.height() - kButtonBarHeight + (kButtonBarHeight - button.height()) / 2,
                           button.width(), button.height());
}

void CHelpDlg::LoadHelpFile(const std::string& path) {
  richEdit->clear();
  if (richEdit->StreamInRtfFile(path) >= 0) return;
  const QString shown = QString::fromStdString(path);
  // The file's existence is checked only after loading has failed, just to choose between the
  // messages for an unreadable and a missing file.
  richEdit->setPlainText(QFileInfo::exists(shown) ? QStringLiteral("无法读取帮助文件：") + shown
                                                  : QStringLiteral("找不到帮助文件：") + shown);
}

void CHelpDlg::OnAbout() {
  // An empty std::function would throw when called, so without a callback the address stays blank.
  // The box lives on the stack, and exec() returns only once it is closed.
  CAboutDlg about(makerSite_ ? makerSite_() : QString(), this);
  about.exec();
}

}  // namespace tovrin
