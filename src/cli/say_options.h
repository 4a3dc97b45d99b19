#pragma once
// Command line of tovrin-say, parsed without touching the engine.

#include <optional>
#include <string>
#include <vector>

#include "tovrin/speech_runtime.h"

namespace tovrin::cli {

// Distinct exit codes, so scripts can tell the failures apart.
enum ExitCode : int {
  kExitOk = 0,
  kExitFailure = 1,          // the speech engine itself failed
  kExitUsage = 2,            // bad arguments
  kExitBadVoice = 3,         // --voice names no installed voice
  kExitNoSoundServer = 4,    // speaking aloud, but no sound server answers (or it was lost)
  kExitUnwritableOutput = 5, // the audio file, a subtitle file or standard output cannot be written
  kExitUnreadableInput = 6,  // -f names a file that cannot be read
};

struct SayOptions {
  std::optional<std::string> voice;
  std::optional<int> rate;    // -10 ... 10
  std::optional<int> volume;  // 0 ... 100
  std::optional<std::string> inputFile;  // "-" is standard input
  std::optional<std::string> outputPath;
  speech::AudioFileType outputType = speech::AudioFileType::Wav;  // from outputPath's extension
  std::optional<std::string> srtPath;  // subtitles of the file rendered with -o
  std::optional<std::string> lrcPath;
  // Repeat-and-shadow practice into the file of -o; the one not given comes
  // from the window's settings.
  std::optional<int> repeat;      // readings of each sentence, 1 ... 5
  std::optional<int> gapPercent;  // silence after each, percent of its length, 0 ... 300
  bool events = false;
  bool listVoices = false;
  bool help = false;
  bool version = false;
  std::vector<std::string> words;  // the text, when given as arguments
};

struct ParsedArgs {
  std::optional<SayOptions> options;  // absent when the arguments are bad
  std::string error;                  // why, in one line
};

// args excludes the program name.
ParsedArgs ParseSayArgs(const std::vector<std::string>& args);
std::string SayUsage();
// "tovrin-say VERSION" and the licence line, for --version.
std::string SayVersion();

}  // namespace tovrin::cli
