// PrepareEngineText: the UTF-8 copy eSpeak reads, one code point for each of ours.
// The words themselves are left as they are: eSpeak merges pairs such as
// "of a" or "do not" into one event, but separating them would cost the weak
// forms ("@v@") that learners need to hear; the repair times such words.
// Only what eSpeak cannot read safely changes (espeak_dotted_words.h,
// espeak_unsafe_chars.h).
#include "core/document_marks.h"
#include "core/text_codec.h"
#include "speech/runtime/espeak_dotted_words.h"
#include "speech/runtime/espeak_unsafe_chars.h"
#include "speech/runtime/text_chars.h"
#include "speech/runtime/word_events.h"

namespace tovrin::speech::detail {
namespace {

// The text box's markers and characters eSpeak cannot read become a space or a
// line break: still exactly one code point, so positions map one to one.
char32_t EngineChar(char32_t c) {
  if (c == 0 || c == 0xFEFF) return U' ';  // NUL, byte order mark
  if (c >= 0xD800 && c <= 0xDFFF) return U' ';  // a lone surrogate
  if (IsUnsafeForEspeak(c)) return U' ';
  if (c < 0x10000) return SpokenMarkReplacement(char16_t(c));
  return c;
}

}  // namespace

bool StartsWithSpeakElement(std::u16string_view text) {
  auto blank = [](char16_t c) { return IsBlank(c) || c == 0xFEFF; };
  size_t i = 0;
  while (i < text.size() && blank(text[i])) ++i;
  const std::u16string_view rest = text.substr(i);
  if (!rest.starts_with(u"<speak") || rest.size() == 6) return false;
  const char16_t next = rest[6];
  return next == u'>' || next == u'/' || blank(next);
}

EngineText PrepareEngineText(std::u16string_view text, bool isMarkup) {
  EngineText result;
  std::vector<char32_t> cps;
  cps.reserve(text.size());
  result.codePointToUtf16.reserve(text.size() + 1);
  size_t i = 0;
  while (i < text.size()) {
    result.codePointToUtf16.push_back(uint32_t(i));
    cps.push_back(EngineChar(NextCodePoint(text, i)));
  }
  result.codePointToUtf16.push_back(uint32_t(text.size()));
  BreakLongDottedRuns(cps, isMarkup);
  result.utf8.reserve(text.size() + text.size() / 2);
  for (char32_t c : cps) tovrin::AppendUtf8(result.utf8, c);
  return result;
}

}  // namespace tovrin::speech::detail
