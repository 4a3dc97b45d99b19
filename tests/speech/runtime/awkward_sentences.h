#pragma once
// Texts that are hard to follow word by word (numbers, abbreviations,
// quotes and dashes, accents, Chinese, emoji, symbols, odd white space), for
// the word-event tests of every engine.

#include <initializer_list>
#include <vector>

namespace tovrin::speech::testing {

struct NamedText {
  const char* name;  // the test's name
  const char* text;  // UTF-8
};

// The shared cases, then an engine's own.
inline std::vector<NamedText> AwkwardSentences(std::initializer_list<NamedText> more = {}) {
  std::vector<NamedText> cases = {
      {"numbers", "Pay 123 or 3.14, 1,000,000 and 0.001 at 10:30 on 2024-01-15, the 3rd time."},
      {"currency_percent", "It cost $5.50, or 50% off, about €20 and £3.25."},
      {"abbreviations", "See e.g. the U.S.A. and Mr. Smith, i.e. him, at 5 p.m."},
      {"curly_quotes", "He said “hello” and ‘bye’ to “—everyone”."},
      {"dashes", "Versions of a program--to make it -- free — or not."},
      {"hyphens_apostrophes", "A well-known, don't-care, Don’t and rock'n'roll state-of-the-art."},
      {"accents", "Café, naïve résumé and São Paulo, Zürich."},
      {"chinese", "Read 中文字 aloud, 你好，世界。 Then English."},
      {"emoji", "Emoji 😀 here, 👍🏽 there and 🇫🇷 flags."},
      {"symbols", "A + B = C & D, x/y and #1 @home *bold*."},
      {"whitespace", "tab\tand  two   spaces\r\nCR LF\nline\n\nparagraph\u2029next\u00a0word"},
  };
  cases.insert(cases.end(), more);
  return cases;
}

}  // namespace tovrin::speech::testing
