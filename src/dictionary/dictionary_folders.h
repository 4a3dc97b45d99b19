#pragma once
// Where StarDict dictionaries are found: every .ifo file below the user's
// ~/.stardict/dic, the system's /usr/share/stardict/dic and the program's
// "dict" folder, one dictionary per .ifo.

#include <string>
#include <vector>

namespace tovrin::dictionary {

// In that order; folders that do not exist are listed too.
std::vector<std::string> DefaultDictionaryFolders();

// The .ifo files below the folders, recursively (links followed, to a
// depth and a number of entries that keep a looping or huge tree from
// holding the lookup up), each file once, by folder, then nearer files
// first and by path.
std::vector<std::string> FindDictionaries(const std::vector<std::string>& folders);

}  // namespace tovrin::dictionary
