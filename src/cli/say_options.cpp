/*
 * Turns the argument list into a checked SayOptions, or into one error line with its kind.
 * ParseSayArgs splits the arguments against the syntaxes of the kOptions table, lets the row of
 * each use write its value through a Setter, then has Combination judge the options together. The
 * split comes out in one of two ways, because -O changes what --srt and --lrc take. Combination
 * also fills in derived values, the output type and the number of readings, so its check must run
 * before the options are used. The first problem found ends the parse, and no options are returned
 * with it.
 */
#include "cli/say_options.h"

#include <charconv>
#include <span>

#include "cli/option_parser.h"
#include "settings/learn_settings.h"
#include "text/practice_schedule.h"

namespace tovrin::cli {

namespace {

using speech::AudioFileType;

// A whole number with an optional sign, e.g. "-3", "+5", "7".
std::optional<int> ParseIntIn(const std::string& text, int low, int high) {
  const char* begin = text.data();
  const char* const stop = text.data() + text.size();
  // std::from_chars takes a minus sign but no plus, so a leading plus is stepped over here. It
  // stays when nothing or a minus follows, so "+" and "+-5" fail in from_chars, while "+5" gives
  // 5.
  if (begin != stop && *begin == '+' && begin + 1 != stop && begin[1] != '-') ++begin;
  int value = 0;
  auto [end, ec] = std::from_chars(begin, stop, value);
  // Empty text and numbers too big for an int come back as an error code; end short of stop means
  // trailing characters, as in "5x" or "1.5".
  if (ec != std::errc() || end != stop || value < low || value > high)
    return std::nullopt;
  return value;
}

// The comparison is exact, with the same extension names the error messages print; a name that
// matches none gives no type.
std::optional<AudioFileType> TypeNamed(const std::string& name) {
  for (AudioFileType type : {AudioFileType::Wav, AudioFileType::Mp3, AudioFileType::Ogg, AudioFileType::Flac,
                             AudioFileType::Opus})
    if (name == speech::AudioFileExtension(type)) return type;
  return std::nullopt;
}

// One use of an option being applied to the options: the values it came
// with, and helpers that give each kind of value its checks and messages.
struct Setter {
  // Shared by the setters of one parse, which is how a second use of an option finds its slot
  // already filled.
  SayOptions& options;
  const OptionUse& use;
  // Empty as long as the use is accepted; ParseSayArgs tests it after each row has been applied.
  std::string error;
  ArgError kind = ArgError::None;

  // Needs at least one value: rows whose value can be missing must test use.values.empty() before
  // calling anything that reads it.
  const std::string& Value() const { return use.values.front(); }

  // Unlike the options with values, a repeated flag is no error.
  void Flag(bool& flag) { flag = true; }

  // The slot is overwritten even when the value is refused. That does no harm, since ParseSayArgs
  // drops the options once error is set.
  void Text(std::optional<std::string>& slot) {
    if (slot) Refuse(use.spelling + " is given twice", ArgError::Combination);
    else if (Value().empty()) Refuse(use.spelling + " needs a value", ArgError::Syntax);
    slot = Value();
  }

  void Number(std::optional<int>& slot, int low, int high) {
    if (slot) Refuse(use.spelling + " is given twice", ArgError::Combination);
    slot = ParseIntIn(Value(), low, high);
    // After a repeat this can refuse a second time, but Refuse keeps the first message, so "--rate
    // 3 --rate x" is reported as given twice.
    if (!slot)
      Refuse(use.spelling + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                 ", not \"" + Value() + "\"",
             ArgError::BadValue);
  }

  void Type(std::optional<AudioFileType>& slot) {
    if (slot) Refuse(use.spelling + " is given twice", ArgError::Combination);
    slot = TypeNamed(Value());
    if (!slot) Refuse(use.spelling + " must be wav, mp3, ogg, flac or opus, not \"" + Value() + "\"", ArgError::BadValue);
  }

  void Rates(std::optional<std::vector<int>>& slot) {
    if (slot) return Refuse(use.spelling + " is given twice", ArgError::Combination);
    // The greatest number of readings is passed as the limit, since each rate stands for one
    // reading.
    slot = ParsePracticeRates(Value(), size_t(kRepeatRange.max));
    if (!slot || slot->empty())
      Refuse(use.spelling + " must be 1 to " + std::to_string(kRepeatRange.max) +
                 " rates from -10 to 10 parted by commas, e.g. -3,0,2, not \"" + Value() + "\"",
             ArgError::BadValue);
  }

  // The first refusal wins, so callers may go on checking without losing the message that came
  // first.
  void Refuse(std::string why, ArgError errorKind) {
    if (!error.empty()) return;
    error = std::move(why);
    kind = errorKind;
  }
};

// One row of the table. apply is a plain function pointer, so the lambdas can capture nothing and
// reach the options through the Setter alone.
struct SayOption {
  OptionSyntax syntax;
  void (*apply)(Setter&);
  // With -O the option is a flag: --srt and --lrc put the subtitles beside each audio file.
  bool flagWithOutputDir = false;
};

// Every option of tovrin-say. A new option is a row here, a line in the
// help, and a rule in Check when it goes only with some others.
const SayOption kOptions[] = {
    {{'v', "voice", "NAME", 1}, [](Setter& s) { s.Text(s.options.voice); }},
    {{'r', "rate", "N", 1}, [](Setter& s) { s.Number(s.options.rate, -10, 10); }},
    {{'a', "volume", "N", 1}, [](Setter& s) { s.Number(s.options.volume, 0, 100); }},
    {{'f', "file", "FILE", 1},
     [](Setter& s) {
       if (s.Value().empty()) return s.Refuse(s.use.spelling + " needs a value", ArgError::Syntax);
       // -f may be repeated: the inputs pile up in the order given, and Single later refuses more
       // than one without -O.
       s.options.inputFiles.push_back(s.Value());
     }},
    {{'o', "output", "OUT", 1}, [](Setter& s) { s.Text(s.options.outputPath); }},
    {{'O', "output-dir", "DIR", 1}, [](Setter& s) { s.Text(s.options.outputDir); }},
    {{0, "type", "TYPE", 1}, [](Setter& s) { s.Type(s.options.typeOption); }},
    {{0, "srt", "FILE", 1},
     [](Setter& s) { s.use.values.empty() ? s.Flag(s.options.srt) : s.Text(s.options.srtPath); }, true},
    {{0, "lrc", "FILE", 1},
     [](Setter& s) { s.use.values.empty() ? s.Flag(s.options.lrc) : s.Text(s.options.lrcPath); }, true},
    {{0, "title", "TITLE", 1}, [](Setter& s) { s.Text(s.options.title); }},
    {{0, "chapter", "N", 1}, [](Setter& s) { s.Number(s.options.chapter, 1, 100000); }},
    {{0, "repeat", "N", 1}, [](Setter& s) { s.Number(s.options.repeat, kRepeatRange.min, kRepeatRange.max); }},
    {{0, "gap", "PERCENT", 1}, [](Setter& s) { s.Number(s.options.gapPercent, kGapRange.min, kGapRange.max); }},
    {{0, "repeat-rates", "RATES", 1}, [](Setter& s) { s.Rates(s.options.repeatRates); }},
    {{0, "score", "REF RECORDING", 2},
     [](Setter& s) {
       // Testing scoreText is enough, because both paths are set together below.
       if (s.options.scoreText) return s.Refuse(s.use.spelling + " is given twice", ArgError::Combination);
       if (s.use.values[0].empty() || s.use.values[1].empty())
         return s.Refuse(s.use.spelling + " needs a text file and a recording", ArgError::Syntax);
       s.options.scoreText = s.use.values[0];
       s.options.scoreRecording = s.use.values[1];
     }},
    {{0, "library", {}, 0}, [](Setter& s) { s.Flag(s.options.library); }},
    {{'j', "jobs", "N", 1}, [](Setter& s) { s.Number(s.options.jobs, 1, 1024); }},
    {{0, "events", {}, 0}, [](Setter& s) { s.Flag(s.options.events); }},
    {{0, "lexicon", "FILE", 1}, [](Setter& s) { s.Text(s.options.lexiconPath); }},
    {{0, "no-lexicon", {}, 0}, [](Setter& s) { s.Flag(s.options.noLexicon); }},
    {{'l', "list-voices", "LANG", 1, true},
     [](Setter& s) {
       s.Flag(s.options.listVoices);
       // The language is optional: a bare --list-voices leaves voiceLanguage unset, and an empty
       // one is refused by Text.
       if (!s.use.values.empty()) s.Text(s.options.voiceLanguage);
     }},
    {{0, "lookup", "WORD", 1}, [](Setter& s) { s.Text(s.options.lookup); }},
    {{'h', "help", {}, 0}, [](Setter& s) { s.Flag(s.options.help); }},
    {{'V', "version", {}, 0}, [](Setter& s) { s.Flag(s.options.version); }},
};

// Keeps one syntax per row in table order, because OptionUse::option is used as an index into
// kOptions; leaving out or moving a row here would apply the wrong setter.
std::vector<OptionSyntax> Syntaxes(bool withOutputDir) {
  std::vector<OptionSyntax> syntaxes;
  for (const SayOption& option : kOptions) {
    OptionSyntax syntax = option.syntax;
    if (withOutputDir && option.flagWithOutputDir) syntax.values = 0;
    syntaxes.push_back(syntax);
  }
  return syntaxes;
}

// Finds the row by its short name, so --output-dir counts as well as -O; the row must keep that
// letter.
bool UsesOutputDir(const SplitArgs& split) {
  for (const OptionUse& use : split.uses)
    if (kOptions[use.option].syntax.shortName == 'O') return true;
  return false;
}

// -O changes what --srt and --lrc take, wherever it stands.
SplitArgs Split(const std::vector<std::string>& args) {
  // The first split treats --srt and --lrc as flags just to learn whether -O is there. For "--srt
  // a.srt -o a.wav" it is not, so the arguments are split again and a.srt becomes the value of
  // --srt.
  const std::vector<OptionSyntax> batch = Syntaxes(true);
  SplitArgs split = SplitCommandLine(args, batch);
  if (UsesOutputDir(split)) return split;
  const std::vector<OptionSyntax> single = Syntaxes(false);
  return SplitCommandLine(args, single);
}

// The rules for options that go only with others, in one place.
class Combination {
 public:
  // Takes the options by non-const reference, since Output and Practice write derived values back
  // into them.
  explicit Combination(SayOptions& options) : o_(options) {}

  // Help, version and the voice list pass with any other options, though a bad value has been
  // refused before this point. Lookup and score have rules of their own and return before Output,
  // so outputType keeps its default there. The rest run in order, and the first message stands.
  std::string Check() {
    if (o_.help || o_.version || o_.listVoices) return {};
    if (o_.lookup) return Lookup();
    if (o_.Score()) return Score();
    std::string why = Output();
    if (why.empty()) why = Subtitles();
    if (why.empty()) why = Practice();
    if (why.empty()) why = o_.Batch() ? Batch() : Single();
    if (why.empty()) why = Text();
    return why;
  }

 private:
  std::string Lookup() const {
    if (!o_.words.empty() || !o_.inputFiles.empty() || o_.outputPath || o_.outputDir)
      return "--lookup prints the card of one word: it takes no text, -f, -o or -O";
    return {};
  }

  std::string Score() const {
    if (!o_.words.empty() || !o_.inputFiles.empty() || o_.outputPath || o_.outputDir || o_.library)
      return "--score scores a recording against the text of REF: it takes no text, -f, -o, -O or --library";
    if (o_.repeat || o_.gapPercent || o_.repeatRates || o_.title || o_.chapter || o_.srtPath || o_.lrcPath)
      return "--score does not go with the practice, title, chapter or subtitle options";
    return {};
  }

  std::string Output() {
    if (o_.outputPath && o_.outputDir)
      return "give -o for one audio file, or -O for one audio file per input, not both";
    if (o_.typeOption && !o_.outputPath && !o_.outputDir)
      return "--type is the audio type of -o - or -O DIR: give one of them";
    // With -O or standard output there is no file name to take a type from, so --type decides, or
    // WAV without it.
    if (!o_.outputPath || o_.ToStandardOutput()) {
      o_.outputType = o_.typeOption.value_or(AudioFileType::Wav);
      return {};
    }
    // The name and --type may each give the type, but must agree: "a.mp3" with --type ogg is
    // refused, while "a.bin" with --type ogg is written as Ogg.
    const std::optional<AudioFileType> named = speech::AudioFileTypeForPath(*o_.outputPath);
    if (named && o_.typeOption && *named != *o_.typeOption)
      return "-o " + *o_.outputPath + " names a ." + speech::AudioFileExtension(*named) + " file, but --type is " +
             speech::AudioFileExtension(*o_.typeOption);
    if (!named && !o_.typeOption)
      return "-o " + *o_.outputPath +
             ": the file name must end in .wav, .mp3, .ogg, .flac or .opus, which decides its type (or give --type)";
    // One of the two is set here, as the check above has returned when both are missing.
    o_.outputType = named ? *named : *o_.typeOption;
    return {};
  }

  std::string Subtitles() const {
    // With -O the bare options set the srt and lrc flags and leave these paths empty, so this rule
    // concerns single files.
    if ((o_.srtPath || o_.lrcPath) && !o_.outputPath)
      return "--srt and --lrc write the subtitles of an audio file: give -o FILE too";
    return {};
  }

  std::string Practice() {
    const bool practice = o_.repeat || o_.gapPercent || o_.repeatRates;
    if (practice && !o_.outputPath && !o_.outputDir)
      return "--repeat, --gap and --repeat-rates render practice into an audio file: give -o FILE too";
    if (o_.lexiconPath && o_.noLexicon)
      return "--lexicon adds pronunciation rules and --no-lexicon turns every rule off: give one of them";
    if (practice && o_.events)
      return "--events prints the words of one reading; it does not go with --repeat, --gap or --repeat-rates";
    // "--repeat 3 --repeat-rates -3,0" is refused as 2 rates for 3 readings; without --repeat, the
    // same rates set repeat to 2 below.
    if (o_.repeatRates && o_.repeat && int(o_.repeatRates->size()) != *o_.repeat)
      return "--repeat-rates gives " + std::to_string(o_.repeatRates->size()) + " rates for --repeat " +
             std::to_string(*o_.repeat) + ": give one rate per reading";
    // The rates tell how many readings there are.
    if (o_.repeatRates && !o_.repeat) o_.repeat = int(o_.repeatRates->size());
    if (o_.events && o_.ToStandardOutput()) return "--events prints to standard output, where -o - writes the audio";
    if (o_.title && !o_.outputPath) return "--title is the title tag of the file of -o: give -o FILE too";
    return {};
  }

  std::string Batch() const {
    // With -O a name after --srt is split off as a word, so "-O out --srt a.srt" ends up here;
    // hence the hint in the message.
    if (!o_.words.empty())
      return "with -O the inputs are -f FILE or FOLDER and --library, not text (--srt and --lrc take no name with -O)";
    if (o_.inputFiles.empty() && !o_.library) return "-O DIR renders inputs: give -f FILE or FOLDER, or --library";
    for (const std::string& input : o_.inputFiles)
      if (input == "-") return "-f - reads one text from standard input; with -O give files or folders";
    if (o_.events) return "--events prints the words of one text; it does not go with -O";
    if (o_.title) return "--title names one file; with -O each file takes the title of its input";
    return {};
  }

  std::string Single() const {
    if (o_.library) return "--library renders every article into a file of its own: give -O DIR too";
    if (o_.jobs) return "-j runs several renders at once: give -O DIR too";
    if (o_.inputFiles.size() > 1) return "several -f inputs render one audio file each: give -O DIR too";
    // "-f -" counts as an input, so a chapter can be picked from a piped book, but only when -f -
    // is spelled out.
    if (o_.chapter && o_.inputFiles.empty()) return "--chapter picks a chapter of the book of -f FILE: give -f too";
    return {};
  }

  std::string Text() const {
    if (!o_.inputFiles.empty() && !o_.words.empty()) return "give the text either as arguments or with -f, not both";
    return {};
  }

  SayOptions& o_;
};

}  // namespace

// False for "-f -", which is an entry in inputFiles. It looks at the options alone; whether the
// stream is a terminal is for the caller to find out.
bool SayOptions::TextFromStandardInput() const { return !Batch() && !lookup && words.empty() && inputFiles.empty(); }

ParsedArgs ParseSayArgs(const std::vector<std::string>& args) {
  const SplitArgs split = Split(args);
  if (!split.error.empty()) return {std::nullopt, split.error, ArgError::Syntax};
  SayOptions options;
  options.words = split.words;
  // Uses are applied in the order the split lists them, so with several bad values the first one
  // listed is reported.
  for (const OptionUse& use : split.uses) {
    Setter setter{options, use, {}};
    kOptions[use.option].apply(setter);
    if (!setter.error.empty()) return {std::nullopt, setter.error, setter.kind};
  }
  std::string why = Combination(options).Check();
  // Rules about combinations come last, once every value has been stored, so the order of options
  // on the command line does not matter to them.
  if (!why.empty()) return {std::nullopt, why, ArgError::Combination};
  return {std::move(options), {}, ArgError::None};
}

std::string SayVersion() { return SayProgramTag() + "\n"; }

std::string SayProgramTag() { return std::string("tovrin-say ") + TOVRIN_VERSION; }

}  // namespace tovrin::cli
