// GoogleTest main for the document readers: QTextDocument's HTML importer
// needs a QGuiApplication, which runs here on the offscreen platform
// (no display needed, as for tovrin-say).
#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
