#pragma once
// Turns eSpeak NG's word events into exact ones: every event covers exactly
// one word of the input as a reader sees it, positions strictly increase, no
// word is skipped. Pure logic, no engine calls. Private to the runtime.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::speech::detail {

// A range of UTF-16 units.
struct TextSpan {
  uint32_t pos = 0;
  uint32_t len = 0;
  bool operator==(const TextSpan&) const = default;
};

// The words of a text as a reader sees them: maximal runs of letters and
// digits, with inner apostrophes (' and U+2019) and inner number punctuation
// (3.5, 1,000). With markup, tags and entities are not words.
std::vector<TextSpan> FindReaderWords(std::u16string_view text, bool isMarkup);

// Whether the text is SSML: after white space it opens a <speak> element
// ("<speak" followed by ">", "/" or white space).
bool StartsWithSpeakElement(std::u16string_view text);

// The UTF-8 text handed to the engine for a UTF-16 text, and the mapping of
// the engine's 1-based code-point positions back to UTF-16 indexes. Each code
// point of the text stays one code point: the text box's markers become blanks,
// and so do the dots of a run eSpeak cannot read safely (espeak_dotted_words.h).
struct EngineText {
  std::string utf8;
  std::vector<uint32_t> codePointToUtf16;  // index: 0-based code point; one extra entry for the end
};
EngineText PrepareEngineText(std::u16string_view text, bool isMarkup = false);
// The UTF-16 range of an engine event (1-based code-point position, length in
// code points), clamped to the text.
TextSpan MapEngineSpan(const EngineText& text, int textPosition, int length);

struct RepairedWord {
  TextSpan span;
  uint64_t sample = 0;  // engine sample index (at its own rate) at which the word starts
  bool interpolated = false;  // the engine gave the word no event; its time is estimated
};

// Fed the engine's raw word events in order as synthesis proceeds; emits
// repaired words as soon as they are known.
class WordEventRepair {
 public:
  WordEventRepair(std::u16string_view text, bool isMarkup);

  // A raw word event: position and length in UTF-16 units (already mapped),
  // sample index of its start. Appends the words it settles to out.
  void OnEngineWord(uint32_t pos, uint32_t len, uint64_t sample, std::vector<RepairedWord>& out);
  // The end of synthesis at endSample: appends every word not yet emitted.
  void Finish(uint64_t endSample, std::vector<RepairedWord>& out);

 private:
  size_t WordAt(uint32_t pos) const;
  bool RepeatsLastEvent(TextSpan event) const;
  void OnPunctuation(size_t k, uint64_t sample, std::vector<RepairedWord>& out);
  void FlushPending(size_t before, std::vector<RepairedWord>& out);
  void EmitUpTo(size_t k, uint64_t sample, std::vector<RepairedWord>& out);
  void Interpolate(size_t stop, uint32_t fromPos, uint32_t toPos, uint64_t toSample,
                   std::vector<RepairedWord>& out);
  void Emit(uint64_t sample, std::vector<RepairedWord>& out);

  std::vector<TextSpan> words_;
  size_t next_ = 0;  // first word not yet emitted
  uint32_t emittedEnd_ = 0;  // end of the last word emitted
  uint64_t lastSample_ = 0;
  TextSpan lastEvent_;
  bool pending_ = false;  // an event over punctuation waits for the next one
  size_t pendingWord_ = 0;
  uint64_t pendingSample_ = 0;
};

}  // namespace tovrin::speech::detail
