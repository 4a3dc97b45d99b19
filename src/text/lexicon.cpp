// Lexicon::Apply and MapSpokenRange.
#include "text/lexicon.h"

#include <algorithm>

#include "core/text_codec.h"

namespace tovrin {
namespace {

// Copies text units [from, to) into the spoken text; with phonemes in it,
// the second unit of a "[[" becomes a blank.
void CopyText(std::u16string_view text, uint32_t from, uint32_t to, bool phonemes, LexiconText& out) {
  // One unit goes out for each unit in, so positions stay aligned: "[[[" becomes "[ [", as the
  // blank written for the second bracket keeps the third from pairing with it.
  for (uint32_t i = from; i < to; ++i) {
    const bool secondBracket = phonemes && text[i] == u'[' && !out.spoken.empty() && out.spoken.back() == u'[' &&
                               out.spokenToText.back() + 1 == i;
    out.spoken.push_back(secondBracket ? u' ' : text[i]);
    out.spokenToText.push_back(i);
  }
}

}  // namespace

// matcher_ must be built from the member rules_, declared before it; the parameter has already
// been moved from.
Lexicon::Lexicon(std::vector<LexiconRule> rules) : rules_(std::move(rules)), matcher_(rules_) {
  // The three vectors run parallel to rules_, so the rule index of a match serves for all of them.
  for (const LexiconRule& rule : rules_) {
    says_.push_back(Utf8ToUtf16(rule.say));
    forFlite_.push_back(!IsPhonemeSay(rule.say));
    forEspeak_.push_back(true);
  }
}

LexiconText Lexicon::Apply(std::u16string_view text, EngineKind engine) const {
  const std::vector<RuleMatch> matches =
      matcher_.Replacements(text, engine == EngineKind::Flite ? forFlite_ : forEspeak_);
  LexiconText out;
  // Has to be known before any copying, since it also decides how brackets ahead of the first
  // phoneme reading are written.
  out.phonemes = std::any_of(matches.begin(), matches.end(),
                             [this](const RuleMatch& m) { return IsPhonemeSay(rules_[size_t(m.rule)].say); });
  out.spoken.reserve(text.size() + text.size() / 8);
  out.spokenToText.reserve(out.spoken.capacity() + 1);
  uint32_t copied = 0;
  // Relies on matches in text order that do not overlap, as each copy starts where the last match
  // ended. With "cat" read as "feline", "a cat" gives "a feline", the map 0, 1, six times 2, then
  // 5, and the replacement {2, 8, 2, 5}.
  for (const RuleMatch& m : matches) {
    CopyText(text, copied, uint32_t(m.start), out.phonemes, out);
    const std::u16string& say = says_[size_t(m.rule)];
    if (IsPhonemeSay(rules_[size_t(m.rule)].say) && !out.spoken.empty() && out.spoken.back() == u'[')
      out.spoken.back() = u' ';  // "[" before "[[": no third bracket for eSpeak to misread
    const auto spokenStart = uint32_t(out.spoken.size());
    out.spoken += say;
    out.spokenToText.insert(out.spokenToText.end(), say.size(), uint32_t(m.start));
    out.replacements.push_back({spokenStart, uint32_t(out.spoken.size()), uint32_t(m.start), uint32_t(m.end)});
    copied = uint32_t(m.end);
  }
  CopyText(text, copied, uint32_t(text.size()), out.phonemes, out);
  out.spokenToText.push_back(uint32_t(text.size()));
  return out;
}

// Needs a result of Apply, whose map has an end entry even for an empty text. In the "a feline"
// example, [4, 6) gives [2, 5), the whole of "cat".
TextRange MapSpokenRange(const LexiconText& spoken, int start, int end) {
  const int length = int(spoken.spoken.size());
  // Using start as the lower bound turns a reversed range into an empty one.
  start = std::clamp(start, 0, length);
  end = std::clamp(end, start, length);
  const int textStart = int(spoken.spokenToText[size_t(start)]);
  if (end == start) return {textStart, textStart};
  // The reading that holds the range's last unit, if any.
  const auto& r = spoken.replacements;
  // Finds the first reading that starts after the last unit; only the one before it can hold that
  // unit.
  const auto after = std::upper_bound(r.begin(), r.end(), uint32_t(end - 1),
                                      [](uint32_t pos, const SpokenReplacement& s) { return pos < s.spokenStart; });
  if (after != r.begin() && uint32_t(end - 1) < std::prev(after)->spokenEnd)
    return {textStart, int(std::prev(after)->textEnd)};
  // The last unit was copied one to one, so its text ends one unit further on.
  return {textStart, int(spoken.spokenToText[size_t(end - 1)]) + 1};
}

}  // namespace tovrin
