/*
 * Turns a number written in digits into the word sequences a speaker may use for it.
 * NumberReadings looks at the first character that is neither digit nor comma and hands the text
 * to the whole-number, decimal or ordinal reader. These parse the digits with WholeNumber and
 * build on CardinalWords, which works down from billions through the helpers for numbers below a
 * thousand and below a hundred. Text that doesn't fit gives an empty list, not an error.
 */
#include "scoring/number_words.h"

#include <array>
#include <optional>

namespace tovrin::scoring {

namespace {

constexpr std::array<const char*, 20> kOnes = {
    "zero",    "one",     "two",       "three",    "four",     "five",    "six",
    "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
// Indexed by the tens digit; the first two entries are unused because numbers below 20 come from
// kOnes.
constexpr std::array<const char*, 10> kTens = {"",      "",      "twenty",  "thirty", "forty",
                                               "fifty", "sixty", "seventy", "eighty", "ninety"};
// Must stay in falling order: CardinalWords takes off the largest scale first.
constexpr std::array<std::pair<unsigned long long, const char*>, 3> kScales = {
    {{1'000'000'000ULL, "billion"}, {1'000'000ULL, "million"}, {1'000ULL, "thousand"}}};
// Twelve digits keep the count of billions at 999 or less, which AppendBelowThousand can say, and
// keep std::stoull within range.
constexpr size_t kMaxWholeDigits = 12;

void AppendBelowHundred(unsigned n, WordSequence& out) {
  if (n < 20) {
    out.emplace_back(kOnes[n]);
    return;
  }
  out.emplace_back(kTens[n / 10]);
  if (n % 10) out.emplace_back(kOnes[n % 10]);
}

// 1 ... 999; "and" before the tens when asked and a hundred comes first.
void AppendBelowThousand(unsigned n, bool withAnd, WordSequence& out) {
  if (n >= 100) {
    out.emplace_back(kOnes[n / 100]);
    out.emplace_back("hundred");
    // Without this return 200 would become "two hundred zero".
    if (n % 100 == 0) return;
    if (withAnd) out.emplace_back("and");
  }
  AppendBelowHundred(n % 100, out);
}

// "first" for "one", "twentieth" for "twenty" ...
std::string OrdinalOf(const std::string& word) {
  static const std::array<std::pair<const char*, const char*>, 8> irregular = {
      {{"one", "first"}, {"two", "second"}, {"three", "third"}, {"five", "fifth"},
       {"eight", "eighth"}, {"nine", "ninth"}, {"twelve", "twelfth"}, {"zero", "zeroth"}}};
  for (const auto& [cardinal, ordinal] : irregular)
    if (word == cardinal) return ordinal;
  // "twenty" loses its y and becomes "twentieth"; regular words such as "hundred" just take "th".
  if (word.ends_with('y')) return word.substr(0, word.size() - 1) + "ieth";
  return word + "th";
}

// "nineteen ninety five", "nineteen oh five", "nineteen hundred": the way
// years from 1100 to 2099 are read, except the round thousands.
std::optional<WordSequence> YearWords(unsigned long long n) {
  // 2000 to 2009 are left to the cardinal reading, "two thousand five"; from 2010 on the pairs
  // return, as in "twenty ten".
  if (n < 1100 || n > 2099 || (n >= 2000 && n < 2010)) return std::nullopt;
  WordSequence words;
  AppendBelowHundred(unsigned(n / 100), words);
  const unsigned rest = unsigned(n % 100);
  if (rest == 0) {
    words.emplace_back("hundred");
  } else {
    if (rest < 10) words.emplace_back("oh");
    AppendBelowHundred(rest, words);
  }
  return words;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "12500" or "12,500": commas only between groups of three digits.
std::optional<unsigned long long> WholeNumber(std::string_view text) {
  std::string digits;
  size_t comma = text.find(',');
  if (comma == std::string_view::npos) {
    if (!AllDigits(text)) return std::nullopt;
    digits = text;
  } else {
    // The first group has one to three digits. The loop then steps over a comma and three digits
    // at a time: "1,200,500" gives "1", "200", "500", while "1,20" and "12," fail on the group's
    // size.
    if (comma == 0 || comma > 3 || !AllDigits(text.substr(0, comma))) return std::nullopt;
    digits = text.substr(0, comma);
    for (size_t at = comma; at < text.size(); at += 4) {
      const std::string_view group = text.substr(at + 1, 3);
      if (text[at] != ',' || group.size() != 3 || !AllDigits(group)) return std::nullopt;
      digits += group;
    }
  }
  // Leading zeros count towards the limit too.
  if (digits.size() > kMaxWholeDigits) return std::nullopt;
  return std::stoull(digits);
}

std::vector<WordSequence> WholeReadings(unsigned long long n) {
  std::vector<WordSequence> readings{CardinalWords(n)};
  const WordSequence british = CardinalWords(n, true);
  // The British form is added only where it differs: 5 has one reading, while 1995 has the plain
  // one, the one with "and", and the year.
  if (british != readings.front()) readings.push_back(british);
  if (std::optional<WordSequence> year = YearWords(n)) readings.push_back(*year);
  return readings;
}

std::vector<WordSequence> DecimalReadings(std::string_view whole, std::string_view fraction) {
  std::vector<WordSequence> readings;
  const std::optional<unsigned long long> n = WholeNumber(whole);
  if (!n || fraction.empty()) return readings;
  // The whole part is read as a number and the fraction digit by digit, so "3.14" is "three point
  // one four".
  WordSequence words = CardinalWords(*n);
  words.emplace_back("point");
  for (char c : fraction) {
    // A second point or a trailing letter, as in "1.2.3", rejects the whole text.
    if (c < '0' || c > '9') return {};
    words.emplace_back(kOnes[unsigned(c - '0')]);
  }
  readings.push_back(words);
  if (*n == 0) {  // ".5" is often read without the zero
    words.erase(words.begin());
    readings.push_back(words);
  }
  return readings;
}

std::vector<WordSequence> OrdinalReadings(std::string_view digits, std::string_view suffix) {
  static const std::array<const char*, 4> suffixes = {"st", "nd", "rd", "th"};
  bool known = false;
  for (const char* s : suffixes) known = known || suffix == s;
  const std::optional<unsigned long long> n = known ? WholeNumber(digits) : std::nullopt;
  if (!n) return {};
  std::vector<WordSequence> readings = {CardinalWords(*n)};
  // Only the last word changes: "21st" goes from "twenty one" to "twenty first". CardinalWords
  // returns at least one word, so back() is valid.
  for (WordSequence& words : readings) words.back() = OrdinalOf(words.back());
  return readings;
}

}  // namespace

// Each pass says how many of a scale there are and keeps the remainder: 12500 gives "twelve
// thousand", then 500 gives "five hundred". n must stay below a million million, or the count of
// billions would not fit the helper.
WordSequence CardinalWords(unsigned long long n, bool withAnd) {
  WordSequence words;
  if (n == 0) return {kOnes[0]};
  for (const auto& [scale, name] : kScales) {
    if (n < scale) continue;
    AppendBelowThousand(unsigned(n / scale), withAnd, words);
    words.emplace_back(name);
    n %= scale;
  }
  // A remainder of zero ends here, or 1000 would be read "one thousand zero".
  if (n == 0) return words;
  // "one thousand and five": the British "and" also stands before a last group below 100.
  if (withAnd && !words.empty() && n < 100) words.emplace_back("and");
  AppendBelowThousand(unsigned(n), withAnd, words);
  return words;
}

std::vector<WordSequence> NumberReadings(std::string_view text) {
  if (text.empty() || text.front() < '0' || text.front() > '9') {
    // ".5" is read as if it were "0.5"; a lone point is no number.
    if (text.size() >= 2 && text.front() == '.') return DecimalReadings("0", text.substr(1));
    return {};
  }
  const size_t end = text.find_first_not_of("0123456789,");
  if (end == std::string_view::npos) {
    const std::optional<unsigned long long> n = WholeNumber(text);
    return n ? WholeReadings(*n) : std::vector<WordSequence>{};
  }
  if (text[end] == '.') return DecimalReadings(text.substr(0, end), text.substr(end + 1));
  return OrdinalReadings(text.substr(0, end), text.substr(end));
}

}  // namespace tovrin::scoring
