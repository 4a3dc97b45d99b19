// Prints how exact the word events are on a long text: eSpeak NG's raw and
// after repair, and each Flite voice's as the voice delivers them, with its
// speed. Usage: event_accuracy [text file]
#include <QFile>
#include <QString>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>

#include "espeak_word_probe.h"
#include "tovrin/speech_runtime.h"
#include "voice_by_name.h"
#include "speech/runtime/word_events.h"

using namespace tovrin::speech;

namespace {

// Both figures are fractions from 0 to 1, and Print turns them into percentages. They can differ:
// events repeated for one word raise the first figure but not the second.
struct Figures {
  double exactEvents = 0;  // events covering exactly one word
  double wordsTimed = 0;   // words with an event of their own
};

// An event is exact only when its start and length both equal those of one reader word. Every
// exact event counts, but a word is timed once however often it is hit: with 4 words and 5 events,
// 4 of them exact and two of those on the same word, the result is 80% exact and 75% timed.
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
    // The reader words hold positions in the text, so the event's span is mapped before the two
    // are compared.
    const detail::TextSpan s = detail::MapEngineSpan(engine, e.textPosition, e.length);
    if (exact.count({s.pos, s.len})) {
      ++exactEvents;
      timed.insert(s.pos);
    }
  }
  return {raw.words.empty() ? 0 : double(exactEvents) / raw.words.size(),
          words.empty() ? 0 : double(timed.size()) / words.size()};
}

// Unlike RawFigures, this compares by index: repaired word i must equal reader word i. One missing
// entry therefore makes the later ones inexact too: for words A B C and output A C, only A
// matches, which gives 50%.
Figures RepairedFigures(const std::u16string& text, const std::vector<detail::TextSpan>& words,
                        const detail::EngineText& engine, const probe::RawSynthesis& raw) {
  detail::WordEventRepair repair(text, false);
  std::vector<detail::RepairedWord> out;
  for (const auto& e : raw.words) {
    const detail::TextSpan s = detail::MapEngineSpan(engine, e.textPosition, e.length);
    repair.OnEngineWord(s.pos, s.len, e.sample, out);
  }
  // Finish can still add to the output, so the counting starts after it.
  repair.Finish(raw.endSample, out);
  size_t exact = 0, real = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    // The index check comes first because the output may hold more entries than there are words;
    // the extra ones count as inexact.
    exact += i < words.size() && out[i].span == words[i];
    real += !out[i].interpolated;
  }
  return {out.empty() ? 0 : double(exact) / out.size(), words.empty() ? 0 : double(real) / words.size()};
}

void Print(const char* what, Figures f) {
  std::printf("%-34s exact events %6.2f%%   words with an engine event %6.2f%%\n", what, 100 * f.exactEvents,
              100 * f.wordsTimed);
}

// The voice's word events for the whole text, rendered into a file as fast
// as the engine goes; the audio's length and the time it took.
void FliteFigures(const std::u16string& text, const std::vector<detail::TextSpan>& words, const char* voiceName) {
  std::unique_ptr<SpVoice> voice;
  if (Failed(SpVoice::Create(&voice))) return;
  const std::u16string name = QString::fromUtf8(voiceName).toStdU16String();
  if (!tovrin::test::SelectVoiceNamed(*voice, name)) {
    std::printf("%s: not installed\n", voiceName);
    return;
  }
  // Set before Speak, because the events are read from the voice's queue only after the speaking
  // is over.
  voice->SetInterest(SPFEI_ALL_TTS_EVENTS, SPFEI_ALL_TTS_EVENTS);
  std::shared_ptr<ISpStream> stream;
  CreateFileStream(&stream);
  const std::string path = (std::filesystem::temp_directory_path() / "tovrin-event-accuracy.wav").string();
  const WAVEFORMATEX format = CdQualityStereoFormat();
  if (Failed(stream->BindToFile(path, SPFM_CREATE_ALWAYS, SPDFID_WaveFormatEx, &format, SPFEI_ALL_EVENTS))) return;
  voice->SetOutput(stream, true);
  const auto start = std::chrono::steady_clock::now();
  // Without SPF_ASYNC the call returns when the text has been spoken, so the clock covers the
  // whole rendering.
  voice->Speak(text, SPF_IS_NOT_XML, nullptr);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  voice->SetOutput(nullptr, false);
  stream->Close();
  std::filesystem::remove(path);
  std::set<std::pair<uint32_t, uint32_t>> exact;
  for (const auto& w : words) exact.insert({w.pos, w.len});
  size_t events = 0, exactEvents = 0, inOrder = 0;
  uint64_t audioBytes = 0;
  std::set<uint32_t> covered;
  SPEVENT e;
  // Starts below zero so that a word at position 0 counts as in order.
  int64_t last = -1;
  while (voice->GetEvents(1, &e, nullptr) == S_OK) {
    // The end event's offset is the length of the audio in bytes; without that event the length
    // stays 0.
    if (e.eEventId == SPEI_END_INPUT_STREAM) audioBytes = e.ullAudioStreamOffset;
    if (e.eEventId != SPEI_WORD_BOUNDARY) continue;
    ++events;
    if (exact.count({uint32_t(e.lParam), uint32_t(e.wParam)})) {
      ++exactEvents;
      covered.insert(uint32_t(e.lParam));
    }
    // Compares with the event just before, not with the furthest one: positions 0, 10, 5, 7 give
    // three in order, 75%.
    inOrder += e.lParam > last;
    last = e.lParam;
  }
  // 44100 frames a second of 4 bytes each, so 1764000 bytes are 10 seconds.
  const double audioSeconds = double(audioBytes) / 176400.0;
  std::printf("%-34s exact events %6.2f%%   words with an event %6.2f%%   in order %6.2f%%\n", voiceName,
              events ? 100.0 * exactEvents / events : 0, words.empty() ? 0 : 100.0 * covered.size() / words.size(),
              events ? 100.0 * inOrder / events : 0);
  std::printf("%-34s %.1f s of audio in %.1f s: %.0f x real time\n", "", audioSeconds, seconds,
              seconds > 0 ? audioSeconds / seconds : 0);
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
  // Encoded from the decoded text, not taken from the file's bytes, so the engine and the word
  // list see the same characters even where the file held invalid UTF-8.
  std::string plain = QString::fromStdU16String(text).toUtf8().toStdString();
  // Each synthesis is scored both raw and repaired, so those two figures rest on the same events.
  const probe::RawSynthesis rawPlain = probe::Synthesize(plain, false);
  const probe::RawSynthesis rawPrepared = probe::Synthesize(engine.utf8, false);
  std::printf("%s: %zu words\n", path, words.size());
  Print("raw, text as given:", RawFigures(words, engine, rawPlain));
  Print("raw, engine text:", RawFigures(words, engine, rawPrepared));
  Print("repaired, text as given:", RepairedFigures(text, words, engine, rawPlain));
  Print("repaired, engine text:", RepairedFigures(text, words, engine, rawPrepared));
  for (const char* name : {"Flite English (America) kal16", "Flite English (America) rms"}) FliteFigures(text, words, name);
  return 0;
}
