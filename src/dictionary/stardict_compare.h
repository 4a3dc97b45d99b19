#pragma once
// The order of StarDict's .idx and .syn files: words compared byte by byte
// with ASCII letters folded to lower case, and words equal that way
// compared byte by byte as they stand (so "Apple" comes before "apple").

#include <string_view>

namespace tovrin::dictionary {

// <0, 0, >0 as a sorts before, with, after b, ignoring ASCII case.
int CompareFolded(std::string_view a, std::string_view b);
// The full order: CompareFolded, then the bytes as they stand.
int StarDictCompare(std::string_view a, std::string_view b);

}  // namespace tovrin::dictionary
