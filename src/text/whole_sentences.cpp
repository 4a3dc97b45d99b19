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

// The rules' text of [from, to) of the text, by the text's own line breaks:
// whether a break is soft depends on the width the whole text was wrapped at.
std::u16string RulesTextOf(std::u16string_view text, const std::vector<LineBreak>& breaks, size_t from, size_t to) {
  std::u16string flowing(text.substr(from, to - from));
  const auto first = std::lower_bound(breaks.begin(), breaks.end(), int(from),
                                      [](const LineBreak& b, int pos) { return b.pos < pos; });
  for (auto b = first; b != breaks.end() && size_t(b->pos) < to; ++b)
    if (!b->hard) std::fill_n(flowing.begin() + (b->pos - int(from)), b->length, u' ');
  for (char16_t& c : flowing) {
    if (c == u'\uFFFC') c = u' ';
    if (c == u'\uFDD0' || c == u'\uFDD1') c = u'\u2029';
  }
  return flowing;
}

// Where the stretch from `from` ends: after the first blank line once it
// holds `stretch` units, where a sentence ends whatever the rules say, or at
// the text's end.
size_t StretchEnd(std::u16string_view text, const std::vector<LineBreak>& breaks, size_t from, size_t stretch) {
  if (text.size() - from <= stretch) return text.size();
  const auto first = std::lower_bound(breaks.begin(), breaks.end(), int(from + stretch),
                                      [](const LineBreak& b, int pos) { return b.pos < pos; });
  for (auto b = first; b != breaks.end() && b + 1 != breaks.end(); ++b) {
    const size_t lineStart = size_t(b->pos + b->length), lineEnd = size_t((b + 1)->pos);
    bool blank = true;
    for (size_t i = lineStart; i < lineEnd && blank; ++i) blank = IsBlankInLine(text[i]);
    if (blank) return size_t((b + 1)->pos + (b + 1)->length);
  }
  return text.size();
}

}  // namespace

std::u16string SentenceRulesText(std::u16string_view text) {
  return RulesTextOf(text, FindLineBreaks(text), 0, text.size());
}

std::vector<TextRange> WholeSentences(std::u16string_view text) { return WholeSentences(text, size_t(1) << 16); }

std::vector<TextRange> WholeSentences(std::u16string_view text, size_t stretch) {
  const std::vector<LineBreak> breaks = FindLineBreaks(text);
  std::vector<TextRange> sentences;
  for (size_t from = 0; from < text.size();) {
    const size_t to = StretchEnd(text, breaks, from, std::max<size_t>(stretch, 1));
    std::vector<int> starts = SentenceStarts(RulesTextOf(text, breaks, from, to));
    for (int& start : starts) start += int(from);
    starts.push_back(int(to));
    for (size_t i = 0; i + 1 < starts.size(); ++i) {
      const TextRange range = TrimmedRange(text, starts[i], starts[i + 1]);
      if (HasSomethingToSay(text, range)) sentences.push_back(range);
    }
    from = to;
  }
  return sentences;
}

std::vector<uint32_t> WholeSentenceStarts(std::u16string_view text) {
  std::vector<uint32_t> starts;
  for (const TextRange& r : WholeSentences(text)) starts.push_back(uint32_t(r.start));
  return starts;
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
