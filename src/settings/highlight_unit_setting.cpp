/*
 * Stores the choice as its enumerator's number, so a round trip needs WholeSentence to equal 1,
 * the value the read side tests for.
 */
#include "settings/highlight_unit_setting.h"

#include "settings/settings_store.h"

namespace tovrin {

HighlightUnit ReadHighlightUnit(const std::string& path) {
  return GetProfileInt(path, "Set", "Unit", 0) == 1 ? HighlightUnit::WholeSentence : HighlightUnit::Clause;
}

bool WriteHighlightUnit(const std::string& path, HighlightUnit unit) {
  return WriteProfileString(path, "Set", "Unit", std::to_string(static_cast<int>(unit)));
}

}  // namespace tovrin
