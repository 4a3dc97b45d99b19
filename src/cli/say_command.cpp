#include "cli/say_command.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cli/batch_run.h"
#include "cli/say_input.h"
#include "cli/say_lexicon.h"
#include "cli/say_lookup.h"
#include "cli/say_score.h"
#include "cli/say_session.h"
#include "cli/say_voices.h"
#include "cli/standard_output.h"
#include "core/program_folder.h"
#include "settings/practice_settings.h"

namespace tovrin::cli {

namespace {

// The title tag: --title, else the document's own, else the output's name.
std::string TitleOf(const SayOptions& options, const SayText& text) {
  if (options.title) return *options.title;
  if (!text.title.empty()) return text.title;
  if (options.ToStandardOutput()) return {};
  return std::filesystem::path(*options.outputPath).stem().string();
}

RenderJob JobFor(const SayOptions& options, const SayText& text, const std::string& voiceName) {
  RenderJob job;
  job.path = *options.outputPath;
  job.type = options.outputType;
  job.srtPath = options.srtPath.value_or("");
  job.lrcPath = options.lrcPath.value_or("");
  if (options.repeat || options.gapPercent) {
    const PracticeSettings stored = ReadPracticeSettings(WritableFilePath("Tovrin.ini"));
    job.practice = PracticeSettings{options.repeat.value_or(stored.repeat), options.gapPercent.value_or(stored.gapPercent),
                                    options.repeatRates.value_or(std::vector<int>{})};
  }
  job.events = options.events;
  job.tags = {TitleOf(options, text), voiceName, SayProgramTag()};
  // Phone players show an MP3's lyrics; the other types keep them beside.
  job.lyrics = job.type == speech::AudioFileType::Mp3 && (options.srtPath || options.lrcPath);
  return job;
}

// Audio for standard output is complete before the first byte goes out.
int RenderToStandardOutput(SaySession& session, std::string text, RenderJob job, std::FILE* out,
                           std::FILE* err) {
  job.path = StandardOutputAudioPath(speech::AudioFileExtension(job.type));
  const int result = session.Render(std::move(text), job);
  if (result == kExitOk) return MoveToStandardOutput(job.path, out, err);
  std::remove(job.path.c_str());  // the audio may be there when its subtitles failed
  return result;
}

// The text is handed on, not copied: a long one is held once.
int Speak(const SayOptions& options, SayText text, SaySession& session, std::FILE* out, std::FILE* err) {
  if (!options.outputPath) return session.SpeakAloud(*text.text, options.events);
  const RenderJob job = JobFor(options, text, CurrentVoiceName(session.speech));
  if (options.ToStandardOutput()) return RenderToStandardOutput(session, std::move(*text.text), job, out, err);
  return session.Render(std::move(*text.text), job);
}

// The voice is checked before the text is read: a wrong name is the first
// thing to hear of, also with no text at all.
int Run(const SayOptions& options, std::FILE* in, std::FILE* out, std::FILE* err) {
  if (options.lookup) return LookUpWord(*options.lookup, out, err);
  if (options.Score()) return ScoreRecording(options, in, out, err);
  if (options.Batch()) return RunBatch(options, err);
  // Audio bytes would only garble a terminal.
  if (options.ToStandardOutput() && isatty(fileno(out))) {
    std::fputs("tovrin-say: -o - writes audio, and standard output is a terminal: pipe it into a program, "
               "or give -o FILE\nTry 'tovrin-say --help'.\n", err);
    return kExitUsage;
  }
  SaySession session(out, err);
  if (!session.Start()) return kExitFailure;
  if (options.listVoices) return ListVoices(session.speech, options, out, err);
  const int voice = ApplyVoiceOptions(session.speech, options, err);
  if (voice != kExitOk) return voice;
  SayLexicon lexicon = LoadSayLexicon(options);
  if (!lexicon.error.empty()) {
    std::fprintf(err, "tovrin-say: %s\n", lexicon.error.c_str());
    return lexicon.exitCode;
  }
  session.speech.lexicon = std::move(lexicon.lexicon);
  SayText text = ReadSayText(options, in);
  if (!text.text) {
    std::fprintf(err, "tovrin-say: %s\n", text.error.c_str());
    if (text.exitCode == kExitUsage) std::fputs("Try 'tovrin-say --help'.\n", err);
    return text.exitCode;
  }
  return Speak(options, std::move(text), session, out, err);
}

}  // namespace

int RunSay(const SayOptions& options, std::FILE* in, std::FILE* out, std::FILE* err) {
  const int result = Run(options, in, out, err);
  // An output that failed has said so already.
  return result == kExitUnwritableOutput ? result : CheckStandardOutput(result, out, err);
}

}  // namespace tovrin::cli
