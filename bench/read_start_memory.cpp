// What starting to read a long article costs in memory: a text box holding
// a 10 MB article (paragraphs of English-like sentences), CReadAloud started
// from its beginning on eSpeak NG; prints the resident memory before the
// start and the peak (VmHWM, reset just before) up to one second of reading,
// and the difference beside the text's own size in UTF-16. Blocks of 1 MiB
// and more are mapped on their own and given back when freed (a fixed
// mmap threshold; glibc's moving one keeps freed blocks resident), so the
// peak counts the copies alive at once. Run inside scripts/with-test-env (a
// display and the test sink).
#include <QApplication>
#include <QElapsedTimer>
#include <QTextEdit>
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tovrin/speech_runtime.h"
#include "workspace/read_aloud.h"

namespace {

constexpr int kArticleChars = 10 * 1000 * 1000;

const char* const kWords[] = {"reading", "aloud", "article", "voice", "the", "sentence", "colour", "word",
                              "English", "follows", "a", "long", "text", "quickly", "every", "listener"};

QString Article(int chars) {
  QString text;
  text.reserve(chars + 200);
  unsigned seed = 12345;
  int sentence = 0;
  while (text.size() < chars) {
    const int count = 6 + static_cast<int>(seed % 12);
    for (int i = 0; i < count; ++i) {
      seed = seed * 1103515245u + 12345u;
      text += QString::fromLatin1(kWords[(seed >> 16) % 16]);
      text += QChar(' ');
    }
    text.chop(1);
    text += QStringLiteral(". ");
    if (++sentence % 5 == 0) text += QChar('\n');
  }
  return text;
}

// A field of /proc/self/status in KiB.
long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  return -1;
}

// Writing 5 to clear_refs sets the peak back to the present size.
bool ResetPeak() {
  std::ofstream refs("/proc/self/clear_refs");
  refs << "5";
  return bool(refs.flush());
}

}  // namespace

int main(int argc, char** argv) {
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  QApplication app(argc, argv);
  tovrin::CText2Speech speech;
  if (!speech.Initialize([] {})) {
    std::fprintf(stderr, "read_start_memory: no voice: %s\n", speech.lastError.c_str());
    return 1;
  }
  QTextEdit box;
  box.setPlainText(Article(kArticleChars));
  box.show();
  app.processEvents();
  tovrin::CReadingState state;
  tovrin::CReadAloud reading(&box, speech, nullptr, state, &box);
  // The text box lays a long document out bit by bit from the event loop:
  // let it finish first, so its memory is not counted as the reading's.
  QElapsedTimer settle;
  settle.start();
  for (long last = -1, steady = 0; steady < 3 && settle.elapsed() < 30000;) {
    const qint64 until = settle.elapsed() + 200;
    while (settle.elapsed() < until) app.processEvents(QEventLoop::AllEvents, 20);
    const long now = StatusKiB("VmRSS:");
    steady = now == last ? steady + 1 : 0;
    last = now;
  }
  const long before = StatusKiB("VmRSS:");
  if (!ResetPeak()) std::fprintf(stderr, "read_start_memory: the peak cannot be reset here\n");
  QElapsedTimer timer;
  timer.start();
  reading.Start(std::nullopt, false);
  const qint64 startMs = timer.elapsed();
  const long afterStart = StatusKiB("VmHWM:");
  while (timer.elapsed() < 1000) app.processEvents(QEventLoop::AllEvents, 20);
  const long peak = StatusKiB("VmHWM:");
  reading.Stop();
  const double textMiB = 2.0 * box.document()->characterCount() / (1024.0 * 1024.0);
  std::printf("start of reading a %.1f MB article (%.1f MiB in UTF-16), Start took %lld ms:\n",
              kArticleChars / 1e6, textMiB, static_cast<long long>(startMs));
  std::printf("  resident before %.1f MiB; peak until Start returned %.1f MiB more, within 1 s %.1f MiB more "
              "(%.1f copies of the text)\n",
              before / 1024.0, (afterStart - before) / 1024.0, (peak - before) / 1024.0,
              (peak - before) / 1024.0 / textMiB);
  return 0;
}
