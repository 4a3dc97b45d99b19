#include "cli/say_options.h"

#include <charconv>

#include "settings/learn_settings.h"

namespace tovrin::cli {

namespace {

// A whole number with an optional sign, e.g. "-3", "+5", "7".
std::optional<int> ParseIntIn(const std::string& text, int low, int high) {
  const char* begin = text.data();
  const char* const stop = text.data() + text.size();
  if (begin != stop && *begin == '+' && begin + 1 != stop && begin[1] != '-') ++begin;
  int value = 0;
  auto [end, ec] = std::from_chars(begin, stop, value);
  if (ec != std::errc() || end != stop || value < low || value > high)
    return std::nullopt;
  return value;
}

class Parser {
 public:
  explicit Parser(const std::vector<std::string>& args) : args_(args) {}

  ParsedArgs Run() {
    while (error_.empty() && next_ < args_.size()) Step(args_[next_++]);
    if (error_.empty()) Check();
    if (!error_.empty()) return {std::nullopt, error_};
    return {options_, {}};
  }

 private:
  void Step(const std::string& arg) {
    if (onlyWords_ || arg == "-" || arg.empty() || arg[0] != '-') {
      options_.words.push_back(arg);
    } else if (arg == "--") {
      onlyWords_ = true;
    } else {
      Option(arg);
    }
  }

  // "--name value" and "--name=value" are both accepted for options with a value.
  void Option(const std::string& arg) {
    size_t eq = arg.find('=');
    std::string name = arg.substr(0, eq);
    std::optional<std::string> inlineValue;
    if (eq != std::string::npos && arg.starts_with("--")) inlineValue = arg.substr(eq + 1);
    else name = arg;
    if (name == "--events") return Flag(options_.events, name, inlineValue);
    if (name == "--list-voices") return Flag(options_.listVoices, name, inlineValue);
    if (name == "-h" || name == "--help") return Flag(options_.help, name, inlineValue);
    if (name == "--version") return Flag(options_.version, name, inlineValue);
    std::optional<std::string> value = inlineValue ? inlineValue : TakeValue(name);
    if (!value) return;
    if (name == "--voice") return Set(options_.voice, name, *value);
    if (name == "-f" || name == "--file") return Set(options_.inputFile, name, *value);
    if (name == "-o" || name == "--output") return Set(options_.outputPath, name, *value);
    if (name == "--srt") return Set(options_.srtPath, name, *value);
    if (name == "--lrc") return Set(options_.lrcPath, name, *value);
    if (name == "--rate") return SetNumber(options_.rate, name, *value, -10, 10);
    if (name == "--volume") return SetNumber(options_.volume, name, *value, 0, 100);
    if (name == "--repeat")
      return SetNumber(options_.repeat, name, *value, kRepeatRange.min, kRepeatRange.max);
    if (name == "--gap") return SetNumber(options_.gapPercent, name, *value, kGapRange.min, kGapRange.max);
    error_ = "unknown option " + name;
  }

  void Flag(bool& flag, const std::string& name, const std::optional<std::string>& value) {
    if (value) error_ = name + " takes no value";
    flag = true;
  }

  std::optional<std::string> TakeValue(const std::string& name) {
    static const char* const kWithValue[] = {"--voice", "-f", "--file", "-o",
                                             "--output", "--rate", "--volume", "--srt", "--lrc",
                                             "--repeat", "--gap"};
    bool known = false;
    for (const char* n : kWithValue) known = known || name == n;
    if (!known) {
      error_ = "unknown option " + name;
      return std::nullopt;
    }
    if (next_ >= args_.size()) {
      error_ = name + " needs a value";
      return std::nullopt;
    }
    return args_[next_++];
  }

  void Set(std::optional<std::string>& slot, const std::string& name, const std::string& value) {
    if (slot) error_ = name + " is given twice";
    else if (value.empty()) error_ = name + " needs a value";
    slot = value;
  }

  void SetNumber(std::optional<int>& slot, const std::string& name, const std::string& value,
                 int low, int high) {
    if (slot) error_ = name + " is given twice";
    slot = ParseIntIn(value, low, high);
    if (!slot && error_.empty())
      error_ = name + " must be a whole number from " + std::to_string(low) + " to " +
               std::to_string(high) + ", not \"" + value + "\"";
  }

  void Check() {
    if (options_.help || options_.version || options_.listVoices) return;
    if (options_.outputPath) {
      const auto type = speech::AudioFileTypeForPath(*options_.outputPath);
      if (!type) {
        error_ = "-o " + *options_.outputPath +
                 ": the file name must end in .wav, .mp3, .ogg, .flac or .opus, which decides its type";
        return;
      }
      options_.outputType = *type;
    }
    if ((options_.srtPath || options_.lrcPath) && !options_.outputPath) {
      error_ = "--srt and --lrc write the subtitles of an audio file: give -o FILE too";
      return;
    }
    if ((options_.repeat || options_.gapPercent) && !options_.outputPath) {
      error_ = "--repeat and --gap render practice into an audio file: give -o FILE too";
      return;
    }
    if ((options_.repeat || options_.gapPercent) && options_.events) {
      error_ = "--events prints the words of one reading; it does not go with --repeat or --gap";
      return;
    }
    if (options_.inputFile && !options_.words.empty())
      error_ = "give the text either as arguments or with -f, not both";
    else if (!options_.inputFile && options_.words.empty())
      error_ = "no text to speak (give it as arguments, or -f FILE, or -f - for standard input)";
  }

  const std::vector<std::string>& args_;
  size_t next_ = 0;
  bool onlyWords_ = false;
  SayOptions options_;
  std::string error_;
};

}  // namespace

ParsedArgs ParseSayArgs(const std::vector<std::string>& args) { return Parser(args).Run(); }

std::string SayUsage() {
  // Kept in the layout help2man reads: the manual page is made from it.
  return "Usage: tovrin-say [OPTION]... [TEXT]...\n"
         "Speaks TEXT aloud, or the file given with -f, or standard input with -f -.\n"
         "With -o it renders the speech into an audio file instead, whose extension\n"
         "(.wav .mp3 .ogg .flac .opus) decides its type. Voice, rate and volume default\n"
         "to the settings of the Tovrin window.\n"
         "\n"
         "Options:\n"
         "  --voice NAME       a voice's display name, as --list-voices shows it (any case)\n"
         "  --rate N           speaking rate from -10 (slowest) to 10 (fastest), 0 normal\n"
         "  --volume N         volume from 0 to 100\n"
         "  -f, --file FILE    speak the text of FILE (- for standard input); an RTF\n"
         "                     document is spoken as its plain text\n"
         "  -o, --output OUT   render into the audio file OUT instead of speaking\n"
         "  --srt FILE         with -o: also write one subtitle per sentence (SubRip)\n"
         "  --lrc FILE         with -o: also write the sentences as timed lyrics lines\n"
         "  --repeat N         with -o: practice, each sentence read N times (1 to 5)\n"
         "  --gap PERCENT      with -o: practice, a silence after each reading of PERCENT\n"
         "                     of its length (0 to 300) to repeat it in\n"
         "  --events           print each spoken word as a JSON line {ms, pos, len, word}\n"
         "  --list-voices      print the installed voices' display names\n"
         "  -h, --help         print this help and exit\n"
         "  --version          print the version and exit\n"
         "\n"
         "Exit status:\n"
         "  0  done\n"
         "  1  the speech engine failed\n"
         "  2  bad arguments, or two of the files named are one file\n"
         "  3  no such voice\n"
         "  4  no sound server answers, or it was lost while speaking\n"
         "  5  an output (audio file, subtitles, standard output) cannot be written\n"
         "  6  the input file cannot be read\n"
         "  128+N  ended by signal N (SIGINT, SIGTERM, SIGHUP): no temporary file is\n"
         "     left, and a file at the output's path stays as it was\n"
         "\n"
         "Examples:\n"
         "  tovrin-say \"Hello, world.\"                      speak one sentence\n"
         "  tovrin-say --rate -3 -f article.txt -o article.mp3\n"
         "                                                  render a file, a little slower\n"
         "  tovrin-say -f article.txt -o article.ogg --lrc article.lrc\n"
         "                                                  audio and lyrics for a phone\n"
         "  tovrin-say --repeat 2 --gap 100 -f lesson.txt -o lesson.mp3 --srt lesson.srt\n"
         "                                                  each sentence twice, with time\n"
         "                                                  to say it after the voice\n"
         "  tovrin-say --list-voices                        show the voices to choose from\n";
}

std::string SayVersion() { return std::string("tovrin-say ") + TOVRIN_VERSION + "\n"; }

}  // namespace tovrin::cli
