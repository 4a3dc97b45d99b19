// RuleProblem: the checks that need no other rule.
#include "text/lexicon_rule.h"

#include <unicode/uchar.h>

#include "core/text_codec.h"

namespace tovrin {
namespace {

constexpr const char* kEmptyWord = "请填写要纠正的单词或短语。";
constexpr const char* kLongWord = "单词或短语太长：最多 100 个字符。";
constexpr const char* kWordLines = "单词或短语不能跨行，也不能有制表符。";
constexpr const char* kWordLetters = "单词或短语里至少要有一个字母或数字。";
constexpr const char* kEmptySay = "请填写读法。";
constexpr const char* kLongSay = "读法太长：最多 200 个字符。";
constexpr const char* kSayLines = "读法不能跨行，也不能有制表符。";
constexpr const char* kSayLetters = "读法里至少要有一个字母或数字。";
constexpr const char* kSayMarkup = "读法里不能有 < > & [ ] 这几个符号（音标要整个写在 [[ ]] 里）。";
constexpr const char* kPhonemeForm = "音标要整个写在 [[ 和 ]] 之间，例如 [[h@'loU]]。";
constexpr const char* kPhonemeLetters = "音标只能用 eSpeak 的 ASCII 音标字母，不能有空格以外的空白和方括号。";
constexpr const char* kPhonemesForFlite = "Flite 语音读不了 eSpeak 音标。请改用拼写的读法，或换用 eSpeak 语音。";

// Tab is not among these: a word made of tabs alone passes IsEmpty and is then refused by
// BreaksLine, with the message about lines and tabs.
bool IsBlank(char32_t c) { return c == U' ' || c == U'\u00A0' || c == U'\u3000'; }
bool BreaksLine(char32_t c) { return c == U'\n' || c == U'\r' || c == U'\t' || c == U'\u2028' || c == U'\u2029'; }

// Joins each surrogate pair into one char32_t, so the length limits count a character outside the
// BMP once, not twice. An unpaired surrogate is kept as an element of its own.
std::u32string CodePoints(std::string_view utf8) {
  std::u32string cps;
  const std::u16string units = Utf8ToUtf16(utf8);
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    if (U16_IS_LEAD(c) && i + 1 < units.size() && U16_IS_TRAIL(units[i + 1]))
      c = U16_GET_SUPPLEMENTARY(c, units[++i]);
    cps.push_back(c);
  }
  return cps;
}

bool IsEmpty(const std::u32string& text) {
  for (char32_t c : text)
    if (!IsBlank(c)) return false;
  return true;
}

bool Has(const std::u32string& text, bool (*test)(char32_t)) {
  for (char32_t c : text)
    if (test(c)) return true;
  return false;
}

bool IsLetterOrDigit(char32_t c) { return u_isalnum(UChar32(c)); }
bool IsMarkup(char32_t c) { return c == U'<' || c == U'>' || c == U'&' || c == U'[' || c == U']'; }
// eSpeak's phoneme mnemonics: printable ASCII, blanks between words.
bool IsNoPhonemeChar(char32_t c) { return c < 0x20 || c > 0x7E || c == U'[' || c == U']'; }

// The first failing check gives the message, so the order matters: a blank word would also fail
// the letter test, but is told to be filled in.
std::optional<std::string> WordProblem(const std::u32string& word) {
  if (IsEmpty(word)) return kEmptyWord;
  if (word.size() > size_t(kLongestRuleWord)) return kLongWord;
  if (Has(word, BreaksLine)) return kWordLines;
  if (!Has(word, IsLetterOrDigit)) return kWordLetters;
  return std::nullopt;
}

// Expects `say` to begin with "[[", which SayProblem has tested through IsPhonemeSay; only the
// closing brackets are looked for here.
std::optional<std::string> PhonemeProblem(const std::u32string& say, std::optional<EngineKind> engine) {
  // Five is two brackets on each side and one character between, so "[[]]" fails. The size test
  // must come first, as substr throws when size() - 2 wraps round.
  if (say.size() < 5 || say.substr(say.size() - 2) != U"]]") return kPhonemeForm;
  // Tests what lies between the brackets: "[[w'In]]" has 8 code points, so 4 are taken from index
  // 2, giving "w'In".
  if (Has(say.substr(2, say.size() - 4), IsNoPhonemeChar) || IsEmpty(say.substr(2, say.size() - 4)))
    return kPhonemeLetters;
  // An empty `engine` compares unequal to Flite, so phonemes pass when no voice is given.
  if (engine == EngineKind::Flite) return kPhonemesForFlite;
  return std::nullopt;
}

std::optional<std::string> SayProblem(const std::string& utf8, std::optional<EngineKind> engine) {
  const std::u32string say = CodePoints(utf8);
  if (IsEmpty(say)) return kEmptySay;
  if (say.size() > size_t(kLongestRuleSay)) return kLongSay;
  if (Has(say, BreaksLine)) return kSayLines;
  // Must come before the markup test, which would refuse the brackets of every phoneme reading.
  if (IsPhonemeSay(utf8)) return PhonemeProblem(say, engine);
  if (Has(say, IsMarkup)) return kSayMarkup;
  if (!Has(say, IsLetterOrDigit)) return kSayLetters;
  return std::nullopt;
}

}  // namespace

bool IsPhonemeSay(std::string_view say) { return say.starts_with("[["); }

// Works on bytes without splitting a character, since no byte of a multi-byte UTF-8 sequence
// equals a space or tab. No-break and ideographic spaces stay.
std::string TrimmedBlanks(std::string_view text) {
  size_t start = 0, end = text.size();
  while (start < end && (text[start] == ' ' || text[start] == '\t')) ++start;
  while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return std::string(text.substr(start, end - start));
}

LexiconRule TidiedRule(LexiconRule rule) {
  rule.word = TrimmedBlanks(rule.word);
  rule.say = TrimmedBlanks(rule.say);
  return rule;
}

// Reports one problem at a time, the word's before the reading's. Nothing is trimmed here, so
// blanks at the ends count towards the limits, and a blank before "[[" makes the reading a
// respelling, refused for its brackets.
std::optional<std::string> RuleProblem(const LexiconRule& rule, std::optional<EngineKind> engine) {
  if (auto problem = WordProblem(CodePoints(rule.word))) return problem;
  return SayProblem(rule.say, engine);
}

}  // namespace tovrin
