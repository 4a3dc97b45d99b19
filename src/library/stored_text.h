#pragma once
// How titles and texts sit in the Article table: Base64 of UTF-8 bytes, or,
// in databases written by the Windows program, Base64 of code page 936 bytes.

#include <string>
#include <string_view>
#include <vector>

namespace tovrin {

// The column value for a UTF-8 title or text.
std::string EncodeStored(std::string_view utf8);

// The UTF-8 text of a column value. Decoded bytes that are not valid UTF-8
// are read as code page 936; bytes valid in neither are given back as they are.
std::string DecodeStored(std::string_view column);

// Every column value under which a title may be stored: its UTF-8 form first,
// then its code page 936 form when those bytes differ and are not valid
// UTF-8 (only then can a row holding them be a legacy row).
std::vector<std::string> StoredTitleKeys(std::string_view utf8Title);

}  // namespace tovrin
