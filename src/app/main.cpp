#include <QApplication>

#include <csignal>

#include "app/tovrin_app.h"
#include "tovrin/user_files.h"

int main(int argc, char** argv) {
  // Past a file-size limit (ulimit -f) saving an audio file must fail with
  // its reason, not end the program.
  std::signal(SIGXFSZ, SIG_IGN);
  // Terminated while saving, the window leaves no temporary file behind.
  tovrin::speech::RemoveTempFilesOnSignals({SIGINT, SIGTERM, SIGHUP});
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tovrin"));
  QApplication::setDesktopFileName(QStringLiteral("tovrin"));
  tovrin::CTovrinApp theApp;
  return theApp.InitInstance();
}
