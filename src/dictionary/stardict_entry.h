#pragma once
// The data of one StarDict entry: fields, each of a type letter. A
// lower-case type is text ending in NUL, an upper-case one binary data
// after a 32-bit big-endian size. With sametypesequence the type letters
// are left out, and so are the last field's NUL or size.

#include <string>
#include <string_view>
#include <vector>

namespace tovrin::dictionary {

struct EntryField {
  char type = 0;
  std::string_view data;
};

// False when the data do not hold the fields they announce (a size past
// the end, a type letter missing).
bool SplitEntryFields(std::string_view data, std::string_view sameTypeSequence, std::vector<EntryField>& fields);

// The readable text of the fields of types m, l (when it is UTF-8), y, t
// (shown in brackets, as phonetics), x, g, h and k (markup made text),
// joined by line breaks; the other types (sound, pictures, resource lists,
// WordNet and MediaWiki data) are left out. Empty when none is text.
std::string EntryText(const std::vector<EntryField>& fields);

}  // namespace tovrin::dictionary
