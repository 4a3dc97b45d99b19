// For the document fuzzers: QTextDocument's importers need a
// QGuiApplication. Built into each of them, this starts one on the
// offscreen platform before the first input, and reads a first document to
// fill Qt's caches, so that they do not pass for a leak of the first input.
#include <QGuiApplication>
#include <QTextDocument>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static int argc = 1;
  static char name[] = "fuzzer";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
  QTextDocument warm;
  warm.setHtml(QStringLiteral("<title>t</title><h1>a</h1><p>b <b>c</b></p><table><tr><td>d</td></tr></table>"));
  warm.setMarkdown(QStringLiteral("# a\n\n- b\n\n| c |\n|---|\n| d |\n"));
  return 0;
}
