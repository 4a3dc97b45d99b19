// WholeSentences: ICU's plain rules give every place a sentence may end; our
// rules judge each in turn, and leave the words of no list of ours to ICU's
// abbreviation filter.
#include "text/whole_sentences.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "text/icu_sentence_breaks.h"
#include "text/line_breaks.h"
#include "text/sentence_break_rules.h"

namespace tovrin {
namespace {

bool Holds(const std::vector<int>& sorted, int value) {
  return std::binary_search(sorted.begin(), sorted.end(), value);
}

// Each place a sentence may start, with what decides about it when our rules
// leave it to ICU: ICU's filter where ICU's plain rules start one; where only
// our rules do, the break stands.
struct Candidates {
  std::vector<int> all;       // sorted, no repeats
  std::vector<int> filtered;  // ICU's filtered breaks
  std::vector<int> plain;     // ICU's plain breaks

  explicit Candidates(std::u16string_view text)
      : filtered(IcuSentenceBreaks(text, IcuSentenceRules::AbbreviationFilter)),
        plain(IcuSentenceBreaks(text, IcuSentenceRules::Plain)) {
    all = ExtraSentenceBreaks(text);
    all.insert(all.end(), plain.begin(), plain.end());
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
  }
  bool FilterKeeps(int pos) const { return Holds(filtered, pos) || !Holds(plain, pos); }
};

std::vector<int> SentenceStarts(std::u16string_view text) {
  const Candidates candidates(text);
  std::vector<int> starts = {0};
  for (int pos : candidates.all) {
    const BreakVerdict verdict = JudgeSentenceBreak(text, pos, starts.back());
    if (verdict == BreakVerdict::Break || (verdict == BreakVerdict::AsFilter && candidates.FilterKeeps(pos)))
      starts.push_back(pos);
  }
  return starts;
}

// Anything but white space and punctuation: a letter, a digit, a symbol.
bool HasSomethingToSay(std::u16string_view text, TextRange range) {
  for (int i = range.start; i < range.end; ++i)
    if (!IsSpokenSpace(text[i]) && !u_ispunct(text[i])) return true;
  return false;
}

}  // namespace

std::u16string SentenceRulesText(std::u16string_view text) {
  std::u16string flowing = FlowWrappedLines(text);
  for (char16_t& c : flowing) {
    if (c == u'\uFFFC') c = u' ';
    if (c == u'\uFDD0' || c == u'\uFDD1') c = u'\u2029';
  }
  return flowing;
}

std::vector<TextRange> WholeSentences(std::u16string_view text) {
  const std::u16string rulesText = SentenceRulesText(text);
  std::vector<int> starts = SentenceStarts(rulesText);
  starts.push_back(int(text.size()));
  std::vector<TextRange> sentences;
  for (size_t i = 0; i + 1 < starts.size(); ++i) {
    const TextRange range = TrimmedRange(text, starts[i], starts[i + 1]);
    if (HasSomethingToSay(text, range)) sentences.push_back(range);
  }
  return sentences;
}

TextRange SentenceAround(std::u16string_view text, int p, int reach) {
  const int size = int(text.size());
  p = std::clamp(p, 0, size);
  // The window starts and ends at line breaks where it can, so its edges
  // cut no sentence that fits in it.
  int from = std::max(0, p - reach), to = std::min(size, p + reach);
  if (from > 0)
    for (int i = from; i < p; ++i)
      if (IsLineBreak(text[size_t(i)])) {
        from = i + 1;
        break;
      }
  if (to < size)
    for (int i = to - 1; i > p; --i)
      if (IsLineBreak(text[size_t(i)])) {
        to = i;
        break;
      }
  for (const TextRange& r : WholeSentences(text.substr(size_t(from), size_t(to - from))))
    if (from + r.end > p) return {from + r.start, from + r.end};
  return {p, p};
}

}  // namespace tovrin
