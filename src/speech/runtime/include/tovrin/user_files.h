#pragma once
// Files written for the user (audio, subtitles, exports): how they are put
// in place, when two paths name one file, and what happens to the temporary
// files on the way when the process is told to end. No widget code.
//
// Every such file is written into a new hidden file beside its path and
// renamed over it at the end. A symbolic link at the path is therefore
// replaced by the new file, never written through, and the new file is the
// writer's own: a link planted in a shared folder cannot make us overwrite
// a file it points to. (The settings files keep their links on purpose;
// they have a writer of their own.)

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovrin::speech {

// Writes bytes as the file at path. A regular file replaced keeps its mode.
// False, with the reason in English, when the path is a folder or a file we
// may not write, or its folder takes no new file; nothing has changed then.
bool WriteUserFile(const std::string& path, std::string_view bytes, std::string* reason);

// Whether two paths name the same file: the same entry of the same folder
// once the folders' own spellings and links are resolved ("./a", "d/../a",
// a linked folder), or two names of one existing file.
bool SameFile(const std::string& a, const std::string& b);

// Of `paths`, the first `outputs` are files to write and the rest files to
// read: the first pair (i, j), i < j, where j is an output naming the same
// file as an earlier output, or an input naming the same file as an output.
// Empty paths are skipped.
std::optional<std::pair<size_t, size_t>> FindSameFile(const std::vector<std::string>& paths, size_t outputs);

// On each of these signals, every temporary file being written is removed
// and the process ends with exit status 128 + the signal, at once; a file
// at any target path stays as it was.
void RemoveTempFilesOnSignals(std::initializer_list<int> signalNumbers);

}  // namespace tovrin::speech
