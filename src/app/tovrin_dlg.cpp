#include "app/tovrin_dlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QShortcut>

#include "app/window_placement.h"
#include "core/program_folder.h"
#include "library/about_dlg.h"
#include "workspace/machine_read_dlg.h"
#include "settings/maker_site.h"

namespace tovrin {

const char kAboutMenuText[] = "关于 Tovrin(&A)...";
const char kMainCaption[] = "Tovrin-最好的朗读英文文章的朗读软件";

CTovrinDlg::CTovrinDlg()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      icon(QString::fromLatin1(kAppIconPath)) {
  setObjectName(QStringLiteral("102"));
  setWindowTitle(QString::fromUtf8(kMainCaption));
  setFont(QFont(QStringLiteral("MS Shell Dlg"), 9));
}

CTovrinDlg::~CTovrinDlg() {
  // No notification may be posted to a window that is going away.
  if (speech.voice) speech.voice->SetNotifyCallback({});
}

bool CTovrinDlg::OnInitDialog() {
  BuildSystemMenu();
  setWindowIcon(icon);
  SettingsPath() = WritableFilePath("Tovrin.ini");
  speech.Initialize([this] { QCoreApplication::postEvent(this, new QEvent(WM_SPEECH_EVENT)); });
  voiceChosen = false;
  readDlg = new CMachineReadDlg(this, speech, [this] { ChooseVoiceAtStart(); });
  readDlg->OnInitDialog();
  readDlg->show();
  connect(readDlg, &CMachineReadDlg::systemMenuRequested, this, &CTovrinDlg::ShowSystemMenu);
  PlaceWindow();
  return true;
}

int CTovrinDlg::DoModal() {
  OnInitDialog();
  show();
  return QCoreApplication::exec();
}

// The window cannot be resized or maximised: its size is fixed at start.
void CTovrinDlg::PlaceWindow() {
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QRect full = screen->geometry();
  const WindowRect start = MainWindowRect(full.width(), full.height());
  setFixedSize(start.width, start.height);
  move(full.x() + start.x, full.y() + start.y);
  const QRect work = screen->availableGeometry();
  const WindowRect centred =
      CentreRect({work.x(), work.y(), work.width(), work.height()}, start.width, start.height);
  move(centred.x, centred.y);
}

void CTovrinDlg::closeEvent(QCloseEvent* event) {
  if (readDlg && !readDlg->QueryClose()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void CTovrinDlg::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (readDlg) readDlg->setGeometry(rect());
}

// X11 has no system menu that programs can extend: the same commands are
// offered in a menu of our own at Alt+Space and at a right click on the
// workspace's background.
void CTovrinDlg::BuildSystemMenu() {
  systemMenu = new QMenu(this);
  systemMenu->setObjectName(QStringLiteral("systemMenu"));
  auto add = [this](int id, const QString& text) {
    QAction* action = systemMenu->addAction(text);
    action->setObjectName(QString::number(id));
    connect(action, &QAction::triggered, this, [this, id] { OnSysCommand(id); });
  };
  add(SC_MINIMIZE, QStringLiteral("最小化(&N)"));
  add(SC_CLOSE, QStringLiteral("关闭(&C)"));
  const QString about = QString::fromUtf8(kAboutMenuText);
  if (!about.isEmpty()) {
    systemMenu->addSeparator();
    add(IDM_ABOUTBOX, about);
  }
  auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
  connect(shortcut, &QShortcut::activated, this,
          [this] { ShowSystemMenu(mapToGlobal(QPoint(0, 0))); });
}

void CTovrinDlg::OnLaterStart(const QStringList&, const QString&) {
  if (isMinimized()) showNormal();
  QWidget* front = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this;
  front->raise();
  front->activateWindow();
}

void CTovrinDlg::ShowSystemMenu(const QPoint& screenPos) { systemMenu->popup(screenPos); }

void CTovrinDlg::OnSysCommand(int id) {
  if ((id & 0xFFF0) == IDM_ABOUTBOX) {
    CAboutDlg about(QString::fromStdString(MakerSite(SettingsPath())), this);
    about.exec();
  } else if (id == SC_MINIMIZE) {
    showMinimized();
  } else if (id == SC_CLOSE) {
    close();
  }
}

}  // namespace tovrin
