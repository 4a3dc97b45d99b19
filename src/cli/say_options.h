#pragma once
// Command line of tovrin-say, parsed without touching the engine: one table
// row per option (say_options.cpp), then the rules for how they combine.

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
  kExitBadVoice = 3,         // --voice names no installed voice, or several
  kExitNoSoundServer = 4,    // speaking aloud, but no sound server answers (or it was lost)
  kExitUnwritableOutput = 5, // the audio file, a subtitle file or standard output cannot be written
  kExitUnreadableInput = 6,  // an input file cannot be read as a document
};

struct SayOptions {
  std::optional<std::string> voice;  // a full name, a word of one, or a language tag
  std::optional<int> rate;           // -10 ... 10
  std::optional<int> volume;         // 0 ... 100
  std::vector<std::string> inputFiles;   // -f, in order; "-" is standard input; folders with -O
  std::optional<std::string> outputPath; // "-" is standard output
  std::optional<std::string> outputDir;  // -O: one audio file per input
  std::optional<speech::AudioFileType> typeOption;  // --type
  speech::AudioFileType outputType = speech::AudioFileType::Wav;  // decided by Check
  // Subtitles of the audio: files of their own with -o; with -O, flags that
  // put them beside each audio file.
  std::optional<std::string> srtPath;
  std::optional<std::string> lrcPath;
  bool srt = false;
  bool lrc = false;
  std::optional<std::string> title;  // the title tag, instead of the input's
  std::optional<int> chapter;        // of an EPUB, from 1
  // Repeat-and-shadow practice into the file of -o; the one not given comes
  // from the window's settings.
  std::optional<int> repeat;      // readings of each sentence, 1 ... 5
  std::optional<int> gapPercent;  // silence after each, percent of its length, 0 ... 300
  std::optional<std::vector<int>> repeatRates;  // the rate of each reading, as many as readings
  // --score REF RECORDING: the words of the text file REF heard in the recording.
  std::optional<std::string> scoreText;
  std::optional<std::string> scoreRecording;
  bool library = false;           // the articles of the program's database, with -O
  std::optional<int> jobs;        // renders at once, with -O
  std::optional<std::string> lookup;  // a word for the word card
  std::optional<std::string> lexiconPath;  // pronunciation rules (CSV) on top of the program's
  bool noLexicon = false;                  // no pronunciation rule at all
  bool events = false;
  bool listVoices = false;
  std::optional<std::string> voiceLanguage;  // --list-voices=LANG
  bool help = false;
  bool version = false;
  std::vector<std::string> words;  // the text, when given as arguments

  bool Batch() const { return outputDir.has_value(); }
  bool Score() const { return scoreText.has_value(); }
  // No text, no file: the text is standard input (when it is not a terminal).
  bool TextFromStandardInput() const;
  bool ToStandardOutput() const { return outputPath && IsStandardStream(*outputPath); }
  static bool IsStandardStream(const std::string& path) { return path == "-" || path == "/dev/stdout"; }
};

// What is wrong with the arguments: an option not known or its value
// missing, a value out of range, or options that do not go together.
enum class ArgError { None, Syntax, BadValue, Combination };

struct ParsedArgs {
  std::optional<SayOptions> options;  // absent when the arguments are bad
  std::string error;                  // why, in one line
  ArgError kind = ArgError::None;
};

// args excludes the program name.
ParsedArgs ParseSayArgs(const std::vector<std::string>& args);
std::string SayUsage();
// "tovrin-say VERSION", for --version.
std::string SayVersion();
// "tovrin-say VERSION" as the program tag of the files it writes.
std::string SayProgramTag();

}  // namespace tovrin::cli
