#pragma once
// The voice list of the settings dialog without the widget: the sorted order
// its entries take and the entry it preselects. Entries are UTF-8 display names.

#include <string>
#include <vector>

namespace tovrin {

// Where a new entry goes in a list kept sorted without regard to ASCII case;
// after any entries that compare equal, so equal names keep their order.
size_t SortedVoiceInsertIndex(const std::vector<std::string>& sortedEntries,
                              const std::string& entry);

// The first entry that begins with prefix, ASCII case ignored, searching from
// entry 1 to the end and taking entry 0 last; -1 when none does (an empty
// prefix matches every entry).
int FindVoiceEntryByPrefix(const std::vector<std::string>& sortedEntries,
                           const std::string& prefix);

// The entry the list opens on: the stored name's entry; else the entry of
// the preferred candidate (enumeration order); else entry 0; -1 for an
// empty list.
int VoiceEntryToSelect(const std::vector<std::string>& sortedEntries,
                       const std::vector<std::string>& candidates,
                       const std::string& storedName);

}  // namespace tovrin
