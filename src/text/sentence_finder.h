#pragma once
// The sentence around a position in UTF-16 text. Commas and semicolons end a
// sentence as full stops do, and so does a line or paragraph break, so a
// "sentence" is any stretch between two of the ten delimiters or breaks: a
// heading without a full stop is a sentence of its own. Pure logic: no
// widgets.

#include <string>
#include <string_view>

namespace tovrin {

// , . ! ? ; and their full-width forms ， 。 ！ ？ ；
bool IsSentenceDelimiter(char16_t c);

// A delimiter or a line break (IsLineBreak).
bool EndsSentence(char16_t c);

struct FoundSentence {
  std::u16string text;  // the sentence as it stands in the text
  int start = 0;        // index of its first unit
  int last = -1;        // index of its last unit; start - 1 when it is empty
};

// Starts just after the delimiter or break before p, or at 0; when the unit
// just before p is itself one, the sentence starts with it. Ends with the
// first delimiter or break at or after p, or at the end of the text. (A
// break at either end is white space that TrimmedRange takes off.)
// p outside the text is taken as its nearest end.
FoundSentence FindSentence(int p, std::u16string_view text);

}  // namespace tovrin
