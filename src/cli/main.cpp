// tovrin-say: speaks text with the program's engine, or renders it into audio files.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/say_command.h"
#include "cli/say_files.h"
#include "cli/say_options.h"
#include "cli/standard_output.h"
#include "tovrin/user_files.h"

using namespace tovrin::cli;

int main(int argc, char** argv) {
  // Past a file-size limit (ulimit -f) a write must fail and be reported,
  // not end the program with a half-written file; a closed pipe likewise.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  // Interrupted, a render leaves no temporary file and the output as it was;
  // a batch puts handlers of its own in place.
  tovrin::speech::RemoveTempFilesOnSignals({SIGINT, SIGTERM, SIGHUP});
  ParsedArgs parsed = ParseSayArgs(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fprintf(stderr, "tovrin-say: %s\nTry 'tovrin-say --help'.\n", parsed.error.c_str());
    return kExitUsage;
  }
  const SayOptions& options = *parsed.options;
  if (options.help || options.version) {
    errno = 0;
    std::fputs((options.help ? SayUsage() : SayVersion()).c_str(), stdout);
    return CheckStandardOutput(kExitOk, stdout, stderr);
  }
  if (const std::string clash = SameFileClash(options); !clash.empty()) {
    std::fprintf(stderr, "tovrin-say: %s\n", clash.c_str());
    return kExitUsage;
  }
  return RunSay(options, stdin, stdout, stderr);
}
