#include <QApplication>

#include <csignal>

#include "app/tovrin_app.h"

int main(int argc, char** argv) {
  // Past a file-size limit (ulimit -f) saving an audio file must fail with
  // its reason, not end the program.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tovrin"));
  QApplication::setDesktopFileName(QStringLiteral("tovrin"));
  tovrin::CTovrinApp theApp;
  return theApp.InitInstance();
}
