#include "cli/document_gui.h"

#include <QGuiApplication>
#include <cstdio>

namespace tovrin::cli {

namespace {

// Qt's warnings (no XDG_RUNTIME_DIR, a font size a page asks for) are not
// the user's business on a command line whose errors are one line each.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "tovrin-say: %s\n", message.toLocal8Bit().constData());
}

}  // namespace

void EnsureDocumentGui() {
  if (QGuiApplication::instance()) return;
  // The command line wins over QT_QPA_PLATFORM, so a display named in the
  // environment is never opened. Qt keeps references to argc and argv.
  static int argc = 3;
  static char name[] = "tovrin-say", option[] = "-platform", platform[] = "offscreen";
  static char* argv[] = {name, option, platform, nullptr};
  qInstallMessageHandler(QuietQtMessages);
  // Lives to the end of the process: documents may be read until then.
  new QGuiApplication(argc, argv);
}

}  // namespace tovrin::cli
