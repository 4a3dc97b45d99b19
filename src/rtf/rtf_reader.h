#pragma once
// Our RTF reader: turns RTF bytes into text runs, paragraphs and pictures
// for a sink. It never fails and never stops early: broken or hostile input
// (unbalanced braces, a cut-off file, huge numbers, deep nesting, binary
// junk) yields what text can be found in it.

#include <string_view>

namespace tovrin {

class IRtfSink;

// Groups nested deeper than this are skipped whole; real documents stay far
// below it.
inline constexpr int kMaxRtfGroupDepth = 256;

void ReadRtf(std::string_view rtf, IRtfSink& sink);

// Whether the bytes are an RTF document: "{\rtf" at the start, after
// leading white space or a UTF-8 byte-order mark.
bool LooksLikeRtf(std::string_view bytes);

}  // namespace tovrin
