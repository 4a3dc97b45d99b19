// The regression cases and the mutator of the plain fuzzing loop.
#include "speaking_path_texts.h"

#include <algorithm>

namespace tovrin::speech::fuzz {
namespace {

// Length cap in UTF-16 code units, applied after the mutations. The cut may split a surrogate pair
// or a tag, which suits these checks, as they take broken text too.
constexpr size_t kLongestText = 4000;

std::u16string Repeat(std::u16string_view part, size_t times) {
  std::u16string out;
  for (size_t i = 0; i < times; ++i) out += part;
  return out;
}

// Pieces that have mattered to one engine or another.
const std::u16string_view kPieces[] = {
    u"\u2028", u"\u2029", u"\u0085", u"\v", u"\f", u"\r", u"\n", u"\r\n", u"\u00A0", u"\u3000", u"\t",
    u"\u200C", u"\u00AD", u"\u200B", u"\x01", u"\uFEFF", u"\uFFFC", u"\uFDD0",
    u".", u". ", u"A.", u"U.S.A.", u" .", u"..", u"\u2026", u"e.g.", u"3.14", u"1,000",
    u"&#46;", u"&amp;", u"<speak>", u"</speak>", u"<mark name=\"m\"/>", u"<", u">", u"&",
    u"\xD800", u"\xDC00", u"\U0001F600", u"\u4E2D", u"\u3002", u"\uFF0C", u"'", u"\u2019", u"\"", u"--",
    u"Hello", u" world", u"?", u"!", u")", u"-",
};

}  // namespace

// The name becomes the test's name in the parameterised suite, so each must be unique and use only
// letters, digits and underscores. TextMutator starts from the same list, so adding or removing a
// case also changes which texts a given seed yields.
std::vector<NamedCase> RegressionCases() {
  const std::u16string x167 = Repeat(u"x", 167);
  return {
      {"plain", u"Hello there. How are you today?"},
      {"one_letter_abbreviation_and_167_letters", u"A." + x167},
      {"usa_and_300_letters", u"U.S.A." + Repeat(u"x", 300)},
      {"abbreviation_and_a_long_real_word", u"A." + Repeat(u"supercalifragilistic", 9)},
      {"blank_before_the_dot", u"A ." + Repeat(u"x", 200)},
      {"one_letter_dots_85_times", Repeat(u"a.", 100)},
      {"dots_through_a_soft_hyphen", Repeat(u"a.\u00AD", 100)},
      {"ideograph_and_dot", u"\u4E2D." + Repeat(u"\u4E2D", 60)},
      {"dot_and_ellipsis", u"A.\u2026" + Repeat(u"x", 300)},
      {"apostrophe_in_the_long_word", u"A." + Repeat(u"x", 100) + u"'" + Repeat(u"x", 100)},
      {"markup_dot_entity", u"<speak>A&#46;" + Repeat(u"x", 300) + u"</speak>"},
      {"markup_alias_spoken_for_its_element", u"<speak><sub alias=\"A." + Repeat(u"x", 190) + u"\">w</sub></speak>"},
      {"markup_angle_that_opens_no_tag", u"<speak><1" + Repeat(u"a.", 100) + u"/speak>"},
      {"markup_tag_before_the_dot", u"<speak>A<mark name=\"m\"/>." + Repeat(u"x", 300) + u"</speak>"},
      {"characters_espeak_reads_freed_memory_on", u"a \u0BFF b \u0CF1 c \u1180 d."},
      {"line_separator_and_line_feed", u"Hello.\u2028\nWorld."},
      {"paragraph_separator_and_crlf", u"Hello.\u2029\r\nWorld."},
      {"next_line_and_form_feed", u"Hello.\u0085\f\vWorld."},
      {"only_separators", u"\u2028\n\u2029\r\n\u0085\f\v\r\r\n"},
      {"separators_between_words", u"one\u2028\ntwo\u2029\u2029three\u0085\u0085four\f\ffive"},
      {"lone_surrogates", u"Hi \xD800 there \xDC00."},
      {"a_long_word", Repeat(u"x", 3000)},
      {"a_long_number", u"3." + Repeat(u"1415926535", 30)},
  };
}

// One step of a linear congruential generator modulo 2^64. The low bits of such a state repeat
// after short periods, so the result comes from the upper 31 bits. The state moves on even for n
// == 0, where the answer is 0.
uint32_t TextMutator::Below(uint32_t n) {
  state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
  return n == 0 ? 0 : uint32_t((state_ >> 33) % n);
}

void TextMutator::MutateOnce(std::u16string& text) {
  // The position may equal the size, so an insertion can append and an empty text can still grow.
  // Erasing there removes nothing, while the cases that read a unit at the position check for the
  // end first.
  const size_t at = Below(uint32_t(text.size() + 1));
  switch (Below(7)) {
    case 0: case 1:
      text.insert(at, kPieces[Below(std::size(kPieces))]);
      break;
    case 2:
      text.insert(at, Repeat(Below(2) ? u"x" : u"a.", Below(200) + 1));
      break;
    case 3:
      text.erase(at, Below(20));
      break;
    case 4:
      if (at < text.size()) text.insert(at, text.substr(at, Below(60)));
      // substr makes a copy, so the insertion does not read from the string it is changing.
      break;
    case 5:
      // Any 16-bit value may land here, among them NUL and half of a surrogate pair.
      if (at < text.size()) text[at] = char16_t(Below(0x10000));
      break;
    default:
      // Wraps whatever is there, so repeated picks nest one speak element in another.
      text = u"<speak>" + text + u"</speak>";
      break;
  }
}

std::u16string TextMutator::Next() {
  std::u16string text = cases_[Below(uint32_t(cases_.size()))].text;
  // The loop's start value is drawn once, which gives one to four mutations, each working on the
  // result of the one before.
  for (uint32_t n = Below(4) + 1; n > 0; --n) MutateOnce(text);
  if (text.size() > kLongestText) text.resize(kLongestText);
  return text;
}

}  // namespace tovrin::speech::fuzz
