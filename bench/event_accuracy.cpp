// Prints how exact eSpeak NG's word events are on a long text, raw and after
// repair. Usage: event_accuracy [text file]
#include <QFile>
#include <QString>
#include <cstdio>
#include <set>

#include "espeak_word_probe.h"
#include "speech/runtime/word_events.h"

using namespace tovrin::speech;

namespace {

struct Figures {
  double exactEvents = 0;  // events covering exactly one word
  double wordsTimed = 0;   // words with an event of their own
};

Figures RawFigures(const std::vector<detail::TextSpan>& words, const detail::EngineText& engine,
                   const probe::RawSynthesis& raw) {
  const std::set<std::pair<uint32_t, uint32_t>> exact = [&] {
    std::set<std::pair<uint32_t, uint32_t>> s;
    for (const auto& w : words) s.insert({w.pos, w.len});
    return s;
  }();
  std::set<uint32_t> timed;
  size_t exactEvents = 0;
  for (const auto& e : raw.words) {
    const detail::TextSpan s = detail::MapEngineSpan(engine, e.textPosition, e.length);
    if (exact.count({s.pos, s.len})) {
      ++exactEvents;
      timed.insert(s.pos);
    }
  }
  return {raw.words.empty() ? 0 : double(exactEvents) / raw.words.size(),
          words.empty() ? 0 : double(timed.size()) / words.size()};
}

Figures RepairedFigures(const std::u16string& text, const std::vector<detail::TextSpan>& words,
                        const detail::EngineText& engine, const probe::RawSynthesis& raw) {
  detail::WordEventRepair repair(text, false);
  std::vector<detail::RepairedWord> out;
  for (const auto& e : raw.words) {
    const detail::TextSpan s = detail::MapEngineSpan(engine, e.textPosition, e.length);
    repair.OnEngineWord(s.pos, s.len, e.sample, out);
  }
  repair.Finish(raw.endSample, out);
  size_t exact = 0, real = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    exact += i < words.size() && out[i].span == words[i];
    real += !out[i].interpolated;
  }
  return {out.empty() ? 0 : double(exact) / out.size(), words.empty() ? 0 : double(real) / words.size()};
}

void Print(const char* what, Figures f) {
  std::printf("%-34s exact events %6.2f%%   words with an engine event %6.2f%%\n", what, 100 * f.exactEvents,
              100 * f.wordsTimed);
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : TOVRIN_WORDS_FIXTURE;
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", path);
    return 1;
  }
  const std::u16string text = QString::fromUtf8(file.readAll()).toStdU16String();
  if (!probe::StartEngine()) {
    std::fprintf(stderr, "eSpeak NG did not start\n");
    return 1;
  }
  const auto words = detail::FindReaderWords(text, false);
  const detail::EngineText engine = detail::PrepareEngineText(text);
  std::string plain = QString::fromStdU16String(text).toUtf8().toStdString();
  const probe::RawSynthesis rawPlain = probe::Synthesize(plain, false);
  const probe::RawSynthesis rawPrepared = probe::Synthesize(engine.utf8, false);
  std::printf("%s: %zu words\n", path, words.size());
  Print("raw, text as given:", RawFigures(words, engine, rawPlain));
  Print("raw, engine text:", RawFigures(words, engine, rawPrepared));
  Print("repaired, text as given:", RepairedFigures(text, words, engine, rawPlain));
  Print("repaired, engine text:", RepairedFigures(text, words, engine, rawPrepared));
  return 0;
}
