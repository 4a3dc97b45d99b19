#include "scoring/word_forms.h"

#include <array>
#include <utility>

namespace tovrin::scoring {

namespace {

constexpr size_t kMaxForms = 8;

// One code point of UTF-8 at `at`, which moves past it; U+FFFD for a bad byte.
char32_t NextCodePoint(std::string_view text, size_t& at) {
  const unsigned char lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  const int length = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (length < 0 || at + size_t(length) > text.size()) return 0xFFFD;
  char32_t c = lead & (0x3F >> length);
  for (int i = 0; i < length; ++i) c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  return c;
}

// Latin letters with accents as the plain letters an English dictionary writes.
const char* FoldedLatin(char32_t c) {
  static constexpr std::array<const char*, 64> folds = {
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   // U+00C0
      "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss", // U+00D0
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   // U+00E0
      "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"}; // U+00F0
  if (c >= 0xC0 && c <= 0xFF) return folds[c - 0xC0];
  if (c == 0x152 || c == 0x153) return "oe";
  return "";
}

// The word in lower-case ASCII: apostrophes and hyphens of every kind as
// ' and -, any other character that is not a letter or digit as a space.
std::string Fold(std::string_view word) {
  std::string out;
  for (size_t at = 0; at < word.size();) {
    const char32_t c = NextCodePoint(word, at);
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '\'' || c == '-' || c == '.' || c == ',')
      out += char(c);
    else if (c >= 'A' && c <= 'Z')
      out += char(c - 'A' + 'a');
    else if (c == U'\u2019' || c == U'\u2018' || c == U'\u02BC' || c == U'`')
      out += '\'';
    else if (c == U'\u2010' || c == U'\u2011' || c == U'\u2012' || c == U'\u2013')
      out += '-';
    else if (const char* folded = FoldedLatin(c); *folded)
      out += folded;
    else
      out += ' ';
  }
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetterOrDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z'); }

// The folded word cut at hyphens, spaces, and dots or commas that do not
// stand between two digits; apostrophes at either end of a part dropped.
std::vector<std::string> Parts(const std::string& folded) {
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < folded.size(); ++i) {
    const char c = folded[i];
    const bool inNumber = (c == '.' || c == ',') && i + 1 < folded.size() && IsDigit(folded[i + 1]) &&
                          (i == 0 || IsDigit(folded[i - 1]));
    if (IsLetterOrDigit(c) || c == '\'' || inNumber)
      parts.back() += c;
    else if (!parts.back().empty())
      parts.emplace_back();
  }
  std::vector<std::string> kept;
  for (std::string& part : parts) {
    const size_t first = part.find_first_not_of('\''), last = part.find_last_not_of('\'');
    if (first != std::string::npos) kept.push_back(part.substr(first, last - first + 1));
  }
  return kept;
}

// "don't" -> {"do", "not"}; "she's" -> {"she", "'s"}; other words as they are.
WordSequence SpellOut(const std::string& part) {
  static const std::array<std::pair<const char*, WordSequence>, 5> irregular = {
      {{"won't", {"will", "not"}}, {"can't", {"can", "not"}}, {"cannot", {"can", "not"}},
       {"shan't", {"shall", "not"}}, {"ain't", {"is", "not"}}}};
  for (const auto& [written, spoken] : irregular)
    if (part == written) return spoken;
  if (part.size() > 3 && part.ends_with("n't")) return {part.substr(0, part.size() - 3), "not"};
  static const std::array<std::pair<const char*, const char*>, 6> endings = {
      {{"'re", "are"}, {"'ve", "have"}, {"'ll", "will"}, {"'m", "am"}, {"'d", "'d"}, {"'s", "'s"}}};
  for (const auto& [ending, spoken] : endings) {
    const std::string_view e(ending);
    if (part.size() > e.size() && part.ends_with(e)) return {part.substr(0, part.size() - e.size()), spoken};
  }
  return {part};
}

// The readings of one part: a number read out, or its spelt-out tokens
// followed by the other usual ways of saying it.
std::vector<WordSequence> PartForms(const std::string& part) {
  if (IsDigit(part.front()) || part.front() == '.') {
    std::vector<WordSequence> readings = NumberReadings(part);
    if (!readings.empty()) return readings;
  }
  std::vector<WordSequence> forms = {SpellOut(part)};
  static const std::array<std::pair<const char*, const char*>, 7> abbreviations = {
      {{"mr", "mister"}, {"mrs", "missus"}, {"dr", "doctor"}, {"st", "saint"},
       {"st", "street"}, {"ok", "okay"}, {"vs", "versus"}}};
  for (const auto& [written, spoken] : abbreviations)
    if (part == written) forms.push_back({spoken});
  if (forms.front().size() == 2 && forms.front().back() == "'s")  // "daughter's" heard as "daughters"
    forms.push_back({forms.front().front() + "s"});
  return forms;
}

// Every combination of the parts' forms, the first form of each first.
std::vector<WordSequence> Combine(const std::vector<std::vector<WordSequence>>& partForms) {
  std::vector<WordSequence> forms = {{}};
  for (const std::vector<WordSequence>& alternatives : partForms) {
    std::vector<WordSequence> next;
    for (const WordSequence& head : forms)
      for (const WordSequence& tail : alternatives) {
        if (next.size() == kMaxForms) break;
        WordSequence joined = head;
        joined.insert(joined.end(), tail.begin(), tail.end());
        next.push_back(std::move(joined));
      }
    forms = std::move(next);
  }
  return forms;
}

// The key of a word's British spelling, its American one: "colour" and
// "color", "centre" and "center", "realise" and "realize" share one.
std::string SpellingKey(std::string_view word) {
  std::string key(word);
  static const std::array<const char*, 9> ourEndings = {"our", "ours", "oured", "ouring", "ourite",
                                                        "ourites", "ourful", "ourable", "ourism"};
  for (const char* ending : ourEndings) {
    const std::string_view e(ending);
    if (key.size() >= e.size() + 3 && key.ends_with(e)) return key.erase(key.size() - e.size() + 1, 1);
  }
  static const std::array<std::pair<const char*, const char*>, 9> endings = {
      {{"tre", "ter"}, {"tres", "ters"}, {"ise", "ize"}, {"ised", "ized"}, {"ises", "izes"},
       {"ising", "izing"}, {"isation", "ization"}, {"yse", "yze"}, {"ysed", "yzed"}}};
  for (const auto& [british, american] : endings) {
    const std::string_view e(british);
    if (key.size() >= e.size() + 2 && key.ends_with(e)) return key.replace(key.size() - e.size(), e.size(), american);
  }
  return key;
}

bool InClass(std::string_view a, std::string_view b, std::initializer_list<std::string_view> members) {
  bool hasA = false, hasB = false;
  for (std::string_view m : members) hasA = hasA || m == a, hasB = hasB || m == b;
  return hasA && hasB;
}

}  // namespace

std::string DictionarySpelling(std::string_view word) {
  const std::string folded = Fold(word);
  size_t first = 0, last = folded.size();
  while (first < last && !IsLetterOrDigit(folded[first])) ++first;
  while (last > first && !IsLetterOrDigit(folded[last - 1])) --last;
  return folded.substr(first, last - first);
}

WordSequence CanonicalTokens(std::string_view word) {
  WordSequence tokens;
  for (const std::string& part : Parts(Fold(word))) {
    const WordSequence first = PartForms(part).front();
    tokens.insert(tokens.end(), first.begin(), first.end());
  }
  return tokens;
}

std::vector<WordSequence> SpokenForms(std::string_view word) {
  const std::vector<std::string> parts = Parts(Fold(word));
  if (parts.empty()) return {};
  std::vector<std::vector<WordSequence>> partForms;
  for (const std::string& part : parts) partForms.push_back(PartForms(part));
  std::vector<WordSequence> forms = Combine(partForms);
  if (parts.size() > 1) {  // "e-mail" also as one word
    std::string joined;
    for (const std::string& part : parts) joined += part;
    if (forms.size() < kMaxForms && joined.find_first_of(".,") == std::string::npos) forms.push_back({joined});
  }
  return forms;
}

bool SameToken(std::string_view a, std::string_view b) {
  if (a == b) return true;
  if (InClass(a, b, {"'s", "is", "has"}) || InClass(a, b, {"'d", "would", "had"})) return true;
  return SpellingKey(a) == SpellingKey(b);
}

}  // namespace tovrin::scoring
