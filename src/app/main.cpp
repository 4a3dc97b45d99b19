#include <QApplication>

#include "app/tovrin_app.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tovrin"));
  QApplication::setDesktopFileName(QStringLiteral("tovrin"));
  tovrin::CTovrinApp theApp;
  return theApp.InitInstance();
}
