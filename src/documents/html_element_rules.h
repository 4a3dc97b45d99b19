#pragma once
// What the main-text filter knows about HTML elements: which have no end
// tag, which an opening tag closes implicitly, and which hold nothing to
// read. Names are lower case.

#include <string_view>

namespace tovrin {

bool IsVoidElement(std::string_view name);

// Whether opening `opening` closes an open `open` element first (a <p> by a
// block, an <li> by the next <li>, a cell by the next cell or row).
bool ClosesImplicitly(std::string_view opening, std::string_view open);

// Elements whose whole content is left out, wherever they are (the title
// is kept apart).
bool IsNeverRead(std::string_view name);

// Landmark roles of navigation and page furniture.
bool IsChromeRole(std::string_view role);

// Elements inside which a <header> or <footer> belongs to the text.
bool IsSectioning(std::string_view name);

}  // namespace tovrin
