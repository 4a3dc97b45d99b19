/*
 * Drives the sound server by running pactl and paplay through the shell. The constructor keeps the
 * index that pactl prints, and the destructor unloads by it, so an empty index means that there is
 * nothing to remove.
 */
#include "pulse_sinks.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace tovrin::test {

namespace {

// Gives what the command printed, less trailing newlines and spaces; empty when the pipe does not
// open or nothing was printed.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 256> buffer;
    while (fgets(buffer.data(), int(buffer.size()), pipe)) out += buffer.data();
    pclose(pipe);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

}  // namespace

bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

ScopedNullSink::ScopedNullSink(const std::string& purpose)
    : name_("tovrin_" + purpose + "_" + std::to_string(getpid())) {
  module_ = Output("pactl load-module module-null-sink sink_name=" + name_ + " norewinds=1 2>/dev/null");
}

ScopedNullSink::~ScopedNullSink() {
  if (loaded()) Run("pactl unload-module " + module_);
}

bool PlayInto(const std::string& sink, const std::string& file) {
  return Run("paplay --device=" + sink + " '" + file + "'");
}

}  // namespace tovrin::test
