#include "app/tovrin_app.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTimer>

#include "app/chinese_interface.h"
#include "app/single_instance.h"
#include "app/tovrin_dlg.h"
#include "controls/notice_box.h"
#include "core/program_folder.h"

namespace tovrin {
namespace {

// A later start waits no longer for the program holding its library.
constexpr int kHandOverMs = 1500;

}  // namespace

std::string programFolder;

int CTovrinApp::InitInstance() {
  programFolder = GetProgramFolder();
  SpeakChinese(*QCoreApplication::instance());
  CSingleInstance instance(QString::fromStdString(WritableFilePath("UserStorage.db")),
                           QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
  if (!instance.Claim()) return HandOverToRunningProgram(instance);
  CTovrinDlg dlg;
  QObject::connect(&instance, &CSingleInstance::messageReceived, &dlg, &CTovrinDlg::OnLaterStart);
  // The file named at start opens once the window is up (and has given
  // back the last run's draft, which the edit guard then asks about).
  QTimer::singleShot(0, &dlg, [&dlg, start = MessageOfThisStart()] {
    dlg.OpenFileOf(start.arguments, start.workingFolder);
  });
  dlg.DoModal();
  return 0;
}

// The library is held by a running program: it raises its window.
int CTovrinApp::HandOverToRunningProgram(const CSingleInstance& instance) {
  if (instance.HandOver(MessageOfThisStart(), kHandOverMs)) return 0;
  ShowNotice(nullptr, QStringLiteral("另一个 Tovrin 正在使用这个文章库，但没有响应。\n请稍后再试，或先关闭它。"),
             QMessageBox::Warning);
  return 1;
}

}  // namespace tovrin
