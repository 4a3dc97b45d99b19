// The speaking-path checks: text rules first, then a short synthesis.
#include "speaking_path_check.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "speech/runtime/espeak_engine.h"
#include "speech/runtime/flite_engine.h"
#include "speech/runtime/flite_words.h"
#include "speech/runtime/sentence_text.h"
#include "speech/runtime/stream_renderer.h"
#include "speech/runtime/text_chars.h"
#include "speech/runtime/word_events.h"

namespace tovrin::speech::fuzz {
namespace {

using detail::EngineText;
using detail::TextSpan;
using Failure = std::optional<std::string>;

// Returns from the enclosing function, so it fits only functions that return Failure. The message
// is built only when the condition fails, and the do-while makes the macro a single statement
// after an if.
#define CHECK_THAT(condition, what) \
  do {                              \
    if (!(condition)) return std::string(what); \
  } while (0)

// True when a cut at i would part a high surrogate from its low one: in D83D DE00 that is i = 1.
// The start and the end of the text are never inside a pair.
bool InsidePair(std::u16string_view text, size_t i) {
  return i > 0 && i < text.size() && (text[i] & 0xFC00) == 0xDC00 && (text[i - 1] & 0xFC00) == 0xD800;
}

// The map needs one entry more than the engine has characters, so that the end of the last one can
// be looked up too. For "a😀b" eSpeak gets 3 code points, so the map has 4 entries and the last is
// 4, the text's length in UTF-16 units.
Failure CheckMapping(std::u16string_view text, const EngineText& engine, size_t engineUnits, const char* who) {
  const std::vector<uint32_t>& map = engine.codePointToUtf16;
  const std::string name(who);
  CHECK_THAT(map.size() == engineUnits + 1, name + ": one mapping entry per engine character and the end");
  CHECK_THAT(map.back() == text.size(), name + ": the end maps to the end");
  for (size_t i = 0; i < map.size(); ++i) {
    CHECK_THAT(map[i] <= text.size(), name + ": a mapping entry past the text");
    CHECK_THAT(i == 0 || map[i] >= map[i - 1], name + ": the mapping goes back");
  }
  // Arbitrary engine positions and lengths land in the text.
  for (int pos : {-3, 0, 1, 2, int(engineUnits), int(engineUnits) + 1, 1 << 30}) {
    for (int len : {-1, 0, 1, 7, 255}) {
      const TextSpan s = detail::MapEngineSpan(engine, pos, len);
      CHECK_THAT(s.pos + s.len <= text.size(), name + ": an engine span mapped past the text");
    }
  }
  return std::nullopt;
}

// Counts the bytes that are not continuation bytes (10xxxxxx): é is C3 A9 and counts once.
size_t CodePoints(const std::string& utf8) {
  return size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

Failure CheckPreparation(std::u16string_view text, bool markup) {
  const EngineText espeak = detail::PrepareEngineText(text, markup);
  size_t codePoints = 0;
  // NextCodePoint moves i itself; the loop header only counts.
  for (size_t i = 0; i < text.size(); ++codePoints) detail::NextCodePoint(text, i);
  CHECK_THAT(CodePoints(espeak.utf8) == codePoints, "eSpeak: not one code point for each of the text");
  if (Failure f = CheckMapping(text, espeak, codePoints, "eSpeak")) return f;
  const EngineText flite = detail::PrepareFliteText(text, markup);
  CHECK_THAT(std::all_of(flite.utf8.begin(), flite.utf8.end(), [](char c) { return (c & 0x80) == 0; }),
             "Flite: the text is not ASCII");
  // Flite's text is ASCII by now, so its byte count is its character count.
  return CheckMapping(text, flite, flite.utf8.size(), "Flite");
}

// Walks the text piece by piece: each piece moves forward, within the text.
template <typename PieceEnd>
Failure CheckPieces(std::u16string_view text, PieceEnd pieceEnd, const char* who) {
  size_t pieces = 0;
  for (size_t start = 0; start < text.size(); ++pieces) {
    const size_t end = pieceEnd(start);
    // Must come before start moves on: a piece that ends where it began would keep this loop
    // running for ever.
    CHECK_THAT(end > start, std::string(who) + ": a piece that does not move forward at " + std::to_string(start));
    CHECK_THAT(end <= text.size(), std::string(who) + ": a piece past the end");
    CHECK_THAT(!InsidePair(text, end), std::string(who) + ": a piece ends inside a surrogate pair");
    start = end;
  }
  CHECK_THAT(pieces <= text.size(), std::string(who) + ": more pieces than units");
  return std::nullopt;
}

Failure CheckAllPieces(std::u16string_view text, bool markup) {
  if (Failure f = CheckPieces(text, [&](size_t s) { return detail::FlitePieceEnd(text, s, markup, s == 0); },
                              "Flite pieces"))
    return f;
  // Again with the first-piece flag off throughout, so the rules for later pieces are also tried
  // at the start of the text.
  if (Failure f = CheckPieces(text, [&](size_t s) { return detail::FlitePieceEnd(text, s, markup, false); },
                              "Flite pieces, not first"))
    return f;
  for (size_t minLength : {size_t(1), size_t(16), size_t(2048)}) {
    if (Failure f = CheckPieces(text, [&](size_t s) { return detail::PieceEnd(text, s, minLength); }, "pieces"))
      return f;
  }
  return std::nullopt;
}

Failure CheckSentences(std::u16string_view text) {
  // Keeps long texts affordable: up to 1023 units every position is tried, while 5120 units give a
  // stride of 10 and 512 positions. A position may fall inside a surrogate pair, and the sentence
  // length must be positive there too.
  const size_t stride = std::max<size_t>(1, text.size() / 512);
  for (size_t pos = 0; pos < text.size(); pos += stride) {
    const uint32_t len = detail::SentenceLengthAt(text, uint32_t(pos));
    CHECK_THAT(len > 0, "a sentence of length 0 at " + std::to_string(pos));
    CHECK_THAT(pos + len <= text.size(), "a sentence past the end");
    (void)detail::EndsSentenceBefore(text, pos);
  }
  return std::nullopt;
}

Failure CheckWords(std::u16string_view text, const std::vector<TextSpan>& words) {
  for (size_t i = 0; i < words.size(); ++i) {
    CHECK_THAT(words[i].len > 0, "an empty reader word");
    CHECK_THAT(words[i].pos + words[i].len <= text.size(), "a reader word past the end");
    CHECK_THAT(i == 0 || words[i].pos >= words[i - 1].pos + words[i - 1].len, "reader words overlap");
  }
  return std::nullopt;
}

// Made-up engine events (on words, between them, repeated, drifting,
// past the end): the repair still gives every word once, in order.
Failure CheckRepair(std::u16string_view text, bool markup) {
  const std::vector<TextSpan> words = detail::FindReaderWords(text, markup);
  if (Failure f = CheckWords(text, words)) return f;
  detail::WordEventRepair repair(text, markup);
  std::vector<detail::RepairedWord> out;
  uint64_t sample = 0;
  // Seeded from the length alone, so the same text gives the same events and a failure can be
  // repeated. The unsigned arithmetic wraps by design of the type.
  uint32_t seed = uint32_t(text.size()) * 2654435761u;
  for (const TextSpan& w : words) {
    seed = seed * 1103515245u + 12345u;
    // A multiple of 5 puts the event just behind the word, another multiple of 7 at half its
    // position, and the rest on the word. For 35 the first test wins.
    const uint32_t pos = seed % 5 == 0 ? w.pos + w.len : seed % 7 == 0 ? w.pos / 2 : w.pos;
    // The time grows by 0 to 8 samples, so events may share a sample but never go back.
    repair.OnEngineWord(pos, seed % 3 == 0 ? 1 : w.len, sample += seed % 9, out);
    if (seed % 11 == 0) repair.OnEngineWord(pos, w.len, sample, out);
  }
  repair.OnEngineWord(uint32_t(text.size()) + 3, 2, sample + 1, out);
  // The count is compared only after Finish, which is the last chance for words that no event has
  // reached.
  repair.Finish(sample + 5, out);
  CHECK_THAT(out.size() == words.size(), "the repair did not give every word once");
  for (size_t i = 0; i < out.size(); ++i) {
    CHECK_THAT(out[i].span == words[i], "the repair gave a word out of order");
    CHECK_THAT(i == 0 || out[i].sample >= out[i - 1].sample, "the repair went back in time");
  }
  return std::nullopt;
}

// Flite's tokens as its tokenizer makes them: the text split at blanks.
Failure CheckFliteMatch(std::u16string_view text, bool markup) {
  // CheckTextRules runs CheckPreparation first, so the bytes are known to be ASCII here and widen
  // to char32_t without a sign problem.
  const EngineText flite = detail::PrepareFliteText(text, markup);
  std::vector<detail::FliteToken> tokens;
  uint64_t sample = 0;
  for (size_t i = 0; i < flite.utf8.size();) {
    while (i < flite.utf8.size() && detail::IsBlank(char32_t(flite.utf8[i]))) ++i;
    size_t j = i;
    while (j < flite.utf8.size() && !detail::IsBlank(char32_t(flite.utf8[j]))) ++j;
    // Only blanks were left, so there is no further token.
    if (j == i) break;
    // Each token gets itself as its single word, 100 samples after the one before.
    detail::FliteToken t{flite.utf8.substr(i, j - i), {{flite.utf8.substr(i, j - i), sample += 100}}, false};
    tokens.push_back(std::move(t));
    i = j;
  }
  uint64_t last = 0;
  for (const detail::FliteMark& m : detail::MatchFliteWords(flite.utf8, tokens, false)) {
    CHECK_THAT(m.pos + m.len <= flite.utf8.size(), "a Flite mark past its text");
    CHECK_THAT(m.sample >= last, "Flite marks go back in time");
    last = m.sample;
  }
  return std::nullopt;
}

// Counts the frames and drops them, so a rendering needs no audio device.
class NoTarget : public detail::FrameTarget {
 public:
  bool WriteFrames(const int16_t*, size_t frames) override {
    frames_ += frames;
    return true;
  }
  uint64_t frames_ = 0;
};

// Renders the text as the voice does, into nothing, and checks its events.
Failure Speak(std::u16string_view text, bool markup, detail::SpeechEngine& engine, const std::string& voice,
              const char* who) {
  NoTarget target;
  std::atomic<bool> stop{false};
  std::vector<detail::TimedEvent> events;
  detail::StreamRenderer renderer(text, markup, 10, 1, 100, true, target, stop,
                                  [&](const detail::TimedEvent& e) { events.push_back(e); });
  size_t pieces = 0;
  // The order matters: NextPiece sets up a piece, Synthesize gets its request and feeds the
  // renderer, and EndPiece closes it before the next one. Finish comes once, after the last.
  while (renderer.NextPiece(engine, voice)) {
    // Bounds the loop, so a renderer that keeps offering pieces fails instead of hanging.
    CHECK_THAT(++pieces <= text.size() + 1, std::string(who) + ": more pieces than units");
    const int err = engine.Synthesize(renderer.PieceRequest(), renderer);
    CHECK_THAT(err == 0, std::string(who) + ": synthesis failed with " + std::to_string(err));
    renderer.EndPiece();
  }
  CHECK_THAT(renderer.Finish(), std::string(who) + ": rendering did not finish");
  // Each word event lies inside a word of the text (a word longer than a
  // piece is cut with it), in order; every word gets one.
  const std::vector<TextSpan> words = detail::FindReaderWords(text, markup);
  // word only moves forward through the words, hit counts those that got an event, and SIZE_MAX
  // stands for none so far.
  size_t word = 0, hit = 0, lastHit = SIZE_MAX;
  uint32_t wordEventEnd = 0;
  uint64_t frame = 0;
  for (const detail::TimedEvent& e : events) {
    // A word event carries its position in lParam and its length in wParam. Events of other kinds
    // are held to the text's range and to time order only.
    const TextSpan span{uint32_t(e.event.lParam), uint32_t(e.event.wParam)};
    CHECK_THAT(span.pos + span.len <= text.size(), std::string(who) + ": an event past the text");
    CHECK_THAT(e.frame >= frame, std::string(who) + ": events go back in time");
    frame = e.frame;
    if (e.event.eEventId != speech::SPEI_WORD_BOUNDARY) continue;
    CHECK_THAT(span.len > 0 && span.pos >= wordEventEnd, std::string(who) + ": word events overlap or go back");
    wordEventEnd = span.pos + span.len;
    while (word < words.size() && words[word].pos + words[word].len <= span.pos) ++word;
    CHECK_THAT(word < words.size() && span.pos >= words[word].pos &&
                   span.pos + span.len <= words[word].pos + words[word].len,
               std::string(who) + ": a word event on no word");
    // A long word cut into two pieces gives two events but one hit. As word never goes back, a hit
    // count equal to the number of words means that none was left out.
    if (word != lastHit) ++hit;
    lastHit = word;
  }
  CHECK_THAT(hit == words.size(), std::string(who) + ": words without an event");
  return std::nullopt;
}

}  // namespace

// Runs the rules on any text both as plain text and as markup, whatever it looks like, and returns
// the first failure or nullopt. The sentence rules take no markup flag, so they run once.
std::optional<std::string> CheckTextRules(std::u16string_view text) {
  for (bool markup : {false, true}) {
    if (Failure f = CheckPreparation(text, markup)) return f;
    if (Failure f = CheckAllPieces(text, markup)) return f;
    if (Failure f = CheckRepair(text, markup)) return f;
    if (Failure f = CheckFliteMatch(text, markup)) return f;
  }
  return CheckSentences(text);
}

// Speaks only the start of the text. The cut goes by whole code points, so it never splits a
// surrogate pair, though a pair at the limit can take it one unit over.
std::optional<std::string> CheckSynthesis(std::u16string_view text) {
  size_t end = 0;
  while (end < text.size() && end < kSpokenUnits) end = detail::CodePointEnd(text, end);
  text = text.substr(0, end);
  // Here the text itself decides whether it is markup, unlike in CheckTextRules.
  const bool markup = detail::StartsWithSpeakElement(text);
  std::string error;
  // An engine that Get does not return is skipped, so nullopt does not prove that anything was
  // spoken.
  if (detail::EspeakEngine* espeak = detail::EspeakEngine::Get(&error)) {
    if (Failure f = Speak(text, markup, *espeak, "", "eSpeak")) return f;
  }
  if (detail::FliteEngine* flite = detail::FliteEngine::Get()) {
    if (Failure f = Speak(text, markup, *flite, "kal16", "Flite")) return f;
  }
  return std::nullopt;
}

// Writes the text as a C++ literal that can be pasted into a test: é followed by 1 becomes
// u"\x00E9" u"1".
std::string Escaped(std::u16string_view text) {
  std::string out = "u\"";
  for (char16_t c : text) {
    if (c >= 0x20 && c < 0x7F && c != u'"' && c != u'\\') {
      out += char(c);
    } else {
      // A literal of its own after each escape: "\\x" would take the digits that follow.
      char hex[16];
      // A code unit has at most four hex digits, so this takes 10 characters and the terminator,
      // within the buffer.
      std::snprintf(hex, sizeof hex, "\\x%04X\" u\"", unsigned(c));
      out += hex;
    }
  }
  return out + "\"";
}

}  // namespace tovrin::speech::fuzz
