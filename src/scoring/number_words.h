#pragma once
// How an English speaker reads a number written in digits, for matching a
// sentence's "3" or "1,200" against the words a recogniser hears. Every
// reading comes as lower-case words; a number that has several usual
// readings ("1995": "nineteen ninety five", "one thousand nine hundred
// ninety five") gives all of them.

#include <string>
#include <string_view>
#include <vector>

namespace tovrin::scoring {

using WordSequence = std::vector<std::string>;

// The readings of `digits`: ASCII digits, optionally grouped by commas
// ("12,500") or with one decimal point ("3.14"), or an ordinal ("21st").
// Empty when the text is not such a number or is too long to read
// (more than twelve digits before the point).
std::vector<WordSequence> NumberReadings(std::string_view digits);

// The words of a whole number up to 999,999,999,999, without "and"
// ("one hundred five"); with `withAnd` the British "one hundred and five".
WordSequence CardinalWords(unsigned long long n, bool withAnd = false);

}  // namespace tovrin::scoring
