#pragma once
// File-level helpers under the settings store: reading a whole file,
// replacing it safely, and a line-based key edit for files that SimpleIni
// would not write back unchanged.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin {

// A settings file holds a few short lines. One far larger is not a settings
// file the program wrote (reading one of 45 MB took 2 s and 1 GB, at every
// read): it is neither read nor replaced.
constexpr size_t kLargestSettingsFile = 64 * 1024;

// The file's bytes; "" when it does not exist; nothing when it exists but
// cannot be read (a folder, no permission, larger than kLargestSettingsFile).
std::optional<std::string> ReadSettingsFile(const std::string& path);
// Why the settings file at path is not used although it exists (its size),
// for a message; empty when it is used or absent.
std::string SettingsFileProblem(const std::string& path);

// Writes the bytes to a new file in the same folder, flushes it to disk and
// renames it over `path`, so a crash or a full disk never leaves a
// half-written file. A symbolic link is followed and stays in place. The new
// file keeps the old one's owner, group and mode. False (and the old file
// untouched) on any failure: also when the caller may not write the old file,
// or may not give the new one its owner.
bool ReplaceSettingsFile(const std::string& path, std::string_view bytes);

// Sets section/key to value in INI text, changing nothing else: the last
// occurrence of the key among the sections of that name (names compared
// without regard to ASCII case) gets the new value; a missing key goes after
// the last entry of the first such section; a missing section is appended.
// Parsing stops at the first NUL byte, as SimpleIni's does; the bytes from
// there on, and a leading UTF-8 byte-order mark, are kept as they are.
std::string SetIniValueInLines(std::string_view text, std::string_view section,
                               std::string_view key, std::string_view value);

}  // namespace tovrin
