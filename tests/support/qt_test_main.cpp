// GoogleTest main for tests that need real widgets: one QApplication on the
// test display (make test starts Xvfb and sets DISPLAY).
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
