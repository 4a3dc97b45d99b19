#pragma once
#include <string>

namespace tovrin {

// The folder of the running executable, without a trailing slash.
// TOVRIN_HOME, when set and not empty, overrides it (tests, portable use).
std::string GetProgramFolder();

// Full path of a file the program writes ("Tovrin.ini", "TovrinApp.ini",
// "UserStorage.db"): beside the program when that folder is writable,
// otherwise in $XDG_DATA_HOME/tovrin (default ~/.local/share/tovrin), which is
// created on demand so an installed copy still saves.
std::string WritableFilePath(const std::string& fileName);

// Full path of a read-only file shipped with the program ("readme.rtf", the
// "voice" recordings): the first that holds it of the program folder, the
// executable's folder (which differs when TOVRIN_HOME is set) and the
// installed data folder; the program-folder path when none holds it.
std::string DataFilePath(const std::string& fileName);

}  // namespace tovrin
