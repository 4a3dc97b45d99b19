// tovrin-say: speaks text with the program's engine, or renders it into an audio file.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/say_command.h"
#include "cli/say_files.h"
#include "cli/say_input.h"
#include "cli/say_options.h"
#include "tovrin/user_files.h"

using namespace tovrin::cli;

int main(int argc, char** argv) {
  // Past a file-size limit (ulimit -f) a write must fail and be reported,
  // not end the program with a half-written file.
  std::signal(SIGXFSZ, SIG_IGN);
  // Interrupted, a render leaves no temporary file and the output as it was.
  tovrin::speech::RemoveTempFilesOnSignals({SIGINT, SIGTERM, SIGHUP});
  ParsedArgs parsed = ParseSayArgs(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fprintf(stderr, "tovrin-say: %s\n%s", parsed.error.c_str(), SayUsage().c_str());
    return kExitUsage;
  }
  const SayOptions& options = *parsed.options;
  if (options.help || options.version) {
    const std::string shown = options.help ? SayUsage() : SayVersion();
    if (std::fputs(shown.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
      std::perror("tovrin-say: standard output");
      return kExitUnwritableOutput;
    }
    return kExitOk;
  }
  if (const std::string clash = SameFileClash(options); !clash.empty()) {
    std::fprintf(stderr, "tovrin-say: %s\n", clash.c_str());
    return kExitUsage;
  }
  std::string text;
  if (!options.listVoices) {
    SayText input = ReadSayText(options, stdin);
    if (!input.text) {
      std::fprintf(stderr, "tovrin-say: %s\n", input.error.c_str());
      return kExitUnreadableInput;
    }
    text = std::move(*input.text);
  }
  return RunSay(options, text, stdout, stderr);
}
