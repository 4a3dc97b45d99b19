#include "cli/say_command.h"

#include <cerrno>
#include <cstring>

#include "cli/say_session.h"
#include "core/ascii_case.h"
#include "core/program_folder.h"
#include "core/text_codec.h"
#include "settings/settings_file.h"
#include "speech/voice_choice.h"

namespace tovrin::cli {

namespace {

int ListVoices(CText2Speech& speech, std::FILE* out, std::FILE* err) {
  int count = speech.GetVoiceCount();
  if (count < 0) {
    std::fprintf(err, "tovrin-say: %s\n", speech.lastError.c_str());
    return kExitFailure;
  }
  for (int i = 0; i < count; ++i) {
    std::u16string name;
    if (speech::Succeeded(speech.GetVoiceDescription(i, &name)))
      std::fprintf(out, "%s\n", Utf16ToUtf8(name).c_str());
  }
  return kExitOk;
}

bool VoiceIsInstalled(CText2Speech& speech, std::u16string_view name) {
  int count = speech.GetVoiceCount();
  for (int i = 0; i < count; ++i) {
    std::u16string description;
    if (speech::Succeeded(speech.GetVoiceDescription(i, &description)) &&
        EqualsIgnoringAsciiCase(description, name))
      return true;
  }
  return false;
}

// The program's stored choice first, as the window makes it; then the options.
int ApplyVoiceOptions(CText2Speech& speech, const SayOptions& options, std::FILE* err) {
  bool voiceChosen = false;
  const std::string settings = WritableFilePath("Tovrin.ini");
  if (const std::string problem = SettingsFileProblem(settings); !problem.empty())
    std::fprintf(err, "tovrin-say: %s\n", problem.c_str());
  ChooseVoiceAtStart(speech, voiceChosen, settings);
  if (options.voice) {
    std::u16string name = Utf8ToUtf16(*options.voice);
    if (!VoiceIsInstalled(speech, name)) {
      std::fprintf(err, "tovrin-say: no voice is named \"%s\" (see --list-voices)\n",
                   options.voice->c_str());
      return kExitBadVoice;
    }
    if (speech::Failed(speech.SetVoiceByName(name))) {
      std::fprintf(err, "tovrin-say: %s\n", speech.lastError.c_str());
      return kExitBadVoice;
    }
  }
  if (options.rate) speech.voice->SetRate(*options.rate);
  if (options.volume) speech.voice->SetVolume(static_cast<uint16_t>(*options.volume));
  return kExitOk;
}

// Voice names and word events are the program's output: when they cannot
// be written (a full disk, a closed pipe), the run has failed.
int CheckStandardOutput(int result, std::FILE* out, std::FILE* err) {
  errno = 0;
  const bool flushed = std::fflush(out) == 0;
  if (flushed && !std::ferror(out)) return result;
  const int reason = errno;
  std::fprintf(err, "tovrin-say: cannot write to standard output: %s\n",
               reason ? std::strerror(reason) : "write error");
  return result == kExitOk ? kExitUnwritableOutput : result;
}

int Run(const SayOptions& options, const std::string& text, std::FILE* out, std::FILE* err) {
  SaySession session(out, err);
  if (!session.Start()) return kExitFailure;
  if (options.listVoices) return ListVoices(session.speech, out, err);
  int result = ApplyVoiceOptions(session.speech, options, err);
  if (result != kExitOk) return result;
  if (options.outputPath) return session.RenderToFile(text, options);
  return session.SpeakAloud(text, options.events);
}

}  // namespace

int RunSay(const SayOptions& options, const std::string& text, std::FILE* out, std::FILE* err) {
  return CheckStandardOutput(Run(options, text, out, err), out, err);
}

}  // namespace tovrin::cli
