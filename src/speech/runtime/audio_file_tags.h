#pragma once
// Tags of the audio files the runtime writes. Private to the runtime. A WAV
// file's are RIFF INFO texts in a LIST chunk after its data. For OGG
// Vorbis, Opus and FLAC they are libsndfile's string fields, set
// before the audio, so libsndfile writes them through the file's own
// checked writes. libsndfile's MP3 writer keeps no program name and no
// lyrics, so an MP3's ID3v2 tag is made by TagLib, in memory, and written
// before the finished audio into a new file, every write checked.

#include <sndfile.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tovrin/speech_runtime.h"

namespace tovrin::speech::detail {

// The RIFF INFO texts of a WAV file, as a LIST chunk for the end of the file
// (our own WAV writer, not libsndfile's, writes WAV).
std::vector<uint8_t> WavInfoChunk(const AudioFileTags& tags);

// libsndfile's string fields of an open file; nothing, or why one was refused.
std::string SetSndfileTags(SNDFILE* file, const AudioFileTags& tags);

// Writes the ID3v2.3 tag of the tags and lyrics to out, then everything in
// in (an MP3 file without a tag). Nothing, or the reason a read or write failed.
std::string WriteTaggedMp3(int in, int out, const AudioFileTags& tags, const std::string& lyrics);

}  // namespace tovrin::speech::detail
