/*
 * Builds the main window in a fixed order: system menu, settings path, speech engine, reading
 * workspace, then size and place. Speech notifications reach it as posted events, and the
 * workspace fills its client area through the resize handler. Closing goes through the workspace
 * first, and the placement is written only once the close is accepted, for the next start to
 * restore. Menu actions carry numeric ids that all end in one command handler, and files named on
 * a command line go to the workspace to be opened.
 */
#include "app/tovrin_dlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QShortcut>

#include "app/file_argument.h"
#include "app/window_placement.h"
#include "core/program_folder.h"
#include "library/about_dlg.h"
#include "workspace/control_layout.h"
#include "workspace/machine_read_dlg.h"
#include "settings/maker_site.h"
#include "settings/settings_store.h"

#include <algorithm>

namespace tovrin {

const char kAboutMenuText[] = "关于 Tovrin(&A)...";
const char kMainCaption[] = "Tovrin-最好的朗读英文文章的朗读软件";

CTovrinDlg::CTovrinDlg()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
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
  // Set before the workspace is built, because the voice callback given to it below reads this
  // path.
  SettingsPath() = WritableFilePath("Tovrin.ini");
  // The callback may run on the runtime's thread, so it touches no widget: postEvent is
  // thread-safe, and Qt deletes the event after delivery.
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

// Where the user left the window, on a screen that is still there; else
// 0.96 x 0.8 of the screen, centred on its work area. The user may resize
// and maximise it; the workspace lays its controls out for any size.
void CTovrinDlg::PlaceWindow() {
  // Set before either way of placing the window, so a restored size is held to the minimum as
  // well.
  setMinimumSize(kMinimumClientWidth, kMinimumClientHeight);
  if (RestorePlacement()) return;
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QRect full = screen->geometry();
  const QRect work = screen->availableGeometry();
  const WindowRect start = MainWindowRect(full.width(), full.height());
  resize(std::min(start.width, work.width()), std::min(start.height, work.height()));
  move(full.x() + start.x, full.y() + start.y);
  // width() and height() are read back after the resize, since the minimum size can make the
  // window larger than the size asked for.
  const WindowRect centred = CentreRect({work.x(), work.y(), work.width(), work.height()}, width(), height());
  move(centred.x, centred.y);
}

bool CTovrinDlg::RestorePlacement() {
  const std::optional<WindowPlacement> saved =
      ParsePlacement(GetProfileString(WritableFilePath("TovrinApp.ini"), "Window", "Placement", ""));
  if (!saved) return false;
  std::vector<WindowRect> workAreas;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect a = screen->availableGeometry();
    workAreas.push_back({a.x(), a.y(), a.width(), a.height()});
  }
  // Work areas are those of the screens connected now. When none suits the saved rectangle, the
  // false result sends PlaceWindow to its default size.
  const std::optional<WindowRect> placed = PlaceOnWorkAreas(saved->normal, workAreas);
  if (!placed) return false;
  setGeometry(placed->x, placed->y, placed->width, placed->height);
  // Maximised after the normal geometry is set, so that leaving the maximised state has that
  // rectangle to return to.
  if (saved->maximized) setWindowState(windowState() | Qt::WindowMaximized);
  return true;
}

void CTovrinDlg::SavePlacement() const {
  // While the window is maximised, geometry() would give the maximised size; the normal rectangle
  // is saved beside the flag instead.
  const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
  const WindowPlacement placement{{normal.x(), normal.y(), normal.width(), normal.height()}, isMaximized()};
  WriteProfileString(WritableFilePath("TovrinApp.ini"), "Window", "Placement", PlacementText(placement));
}

void CTovrinDlg::closeEvent(QCloseEvent* event) {
  // A refused close returns before SavePlacement, so the stored placement stays as it was.
  if (readDlg && !readDlg->QueryClose()) {
    event->ignore();
    return;
  }
  SavePlacement();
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

void CTovrinDlg::OnLaterStart(const QStringList& arguments, const QString& workingFolder) {
  if (isMinimized()) showNormal();
  // A modal dialog blocks input to the main window, so the dialog is raised when one is open.
  QWidget* front = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this;
  front->raise();
  front->activateWindow();
  OpenFileOf(arguments, workingFolder);
}

void CTovrinDlg::OpenFileOf(const QStringList& arguments, const QString& workingFolder) {
  // Needs readDlg, so OnInitDialog must have run. Arguments that name no file leave the workspace
  // untouched.
  if (const std::optional<QString> file = FileOfArguments(arguments, workingFolder)) readDlg->OpenDocument(*file);
}

void CTovrinDlg::ShowSystemMenu(const QPoint& screenPos) { systemMenu->popup(screenPos); }

void CTovrinDlg::OnSysCommand(int id) {
  // The low four bits are ignored: 16 to 31 all give 16 here, while SC_MINIMIZE stays 0xF020 and
  // falls through to the next test.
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
