#include "fuzz_gui.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdlib>

namespace tovrin::fuzz {

void StartGui() {
  static int argc = 1;
  static char name[] = "fuzzer";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
  QTextDocument warm;
  warm.setHtml(QStringLiteral("<title>t</title><h1>a</h1><p>b <b>c</b></p><table><tr><td>d</td></tr></table>"));
  warm.setMarkdown(QStringLiteral("# a\n\n- b\n\n| c |\n|---|\n| d |\n"));
}

}  // namespace tovrin::fuzz
