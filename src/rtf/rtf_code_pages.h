#pragma once
// Which code page RTF text bytes are in: the document's \ansicpg or
// character set word, and each font's \fcharset or \cpg.

#include <string_view>

namespace tovrin {

// The code page of a font character set (\fcharsetN); 0 when the set gives
// none of its own (1, DEFAULT_CHARSET, and numbers no table holds), so the
// document's code page applies.
int CodePageOfCharset(int charset);

// The code page named by a document character set word ("ansi", "mac",
// "pc", "pca"); 0 for any other word.
int CodePageOfCharsetWord(std::string_view word);

}  // namespace tovrin
