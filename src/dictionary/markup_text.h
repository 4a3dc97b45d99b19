#pragma once
// Readable text from the markup of dictionary entries (HTML, XDXF, Pango
// markup, KingSoft XML): tags dropped, block tags and <br> made line
// breaks, character references decoded, script and style left out.

#include <string>
#include <string_view>

namespace tovrin::dictionary {

enum class Markup {
  Html,  // runs of white space, line breaks too, count as one space
  Xml,   // XDXF, Pango and KingSoft markup: line breaks stay
};

// Lines come back trimmed, without blank lines at either end or more than
// one in a row.
std::string MarkupToText(std::string_view markup, Markup kind);

// The text of a character reference's name ("amp", "#39", "#x4E2D"); empty
// when the name is none of those known.
std::string DecodeCharacterReference(std::string_view name);

// Trims each line and drops blank lines at the ends and runs of them.
std::string TidyLines(std::string_view text);

}  // namespace tovrin::dictionary
