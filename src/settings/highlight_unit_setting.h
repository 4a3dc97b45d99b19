#pragma once
// "高亮范围", what the spoken sentence's colour covers: key "Unit" in
// section "Set" of "Tovrin.ini", 0 for clauses (the default) and 1 for whole
// sentences. Read at the moment of use, like every other setting.

#include <string>

#include "text/sentence_colouring.h"

namespace tovrin {

// An absent key, and any value but 0 or 1 (a hand-edited file), read as clauses.
HighlightUnit ReadHighlightUnit(const std::string& path);
// False when the file could not be written.
bool WriteHighlightUnit(const std::string& path, HighlightUnit unit);

}  // namespace tovrin
