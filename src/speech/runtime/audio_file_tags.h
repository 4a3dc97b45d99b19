#pragma once
// Tags written into a finished audio file with TagLib: title, artist and
// the program that made it, and for MP3 the lyrics. Private to the runtime;
// the file stream tags its temporary file before putting it in place.

#include <string>

#include "tovrin/speech_runtime.h"

namespace tovrin::speech::detail {

// Tags the file at path, which holds audio of the given type (the name
// need not end in its extension). Empty texts are left out. Nothing, or
// why the tags could not be written.
std::string WriteAudioFileTags(const std::string& path, AudioFileType type, const AudioFileTags& tags);

}  // namespace tovrin::speech::detail
