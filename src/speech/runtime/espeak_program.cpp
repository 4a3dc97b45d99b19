/*
 * Spawns espeak-ng with its standard output on a pipe, collects what it prints until end of file
 * or a deadline, and folds that into one line. The calling thread does all of this and blocks
 * meanwhile. A started child is reaped whether it ended by itself or was killed, and its output
 * counts only after a complete read and exit code 0.
 */
#include "speech/runtime/espeak_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace tovrin::speech::detail {
namespace {

// The program's lines (one per clause) as one line.
std::string OneLine(const std::string& output) {
  // Leading blanks are dropped and inner runs shrink to one space: " a\n b\n" gives "a b".
  std::string line;
  for (const char c : output) {
    const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (!space) line += c;
    else if (!line.empty() && line.back() != ' ') line += ' ';
  }
  if (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// Reads the pipe until the program closes it or the time is up.
bool ReadAll(int fd, std::chrono::milliseconds timeout, std::string& out) {
  // A fixed deadline, so many small reads or interrupted polls cannot stretch the total wait.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  char buffer[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, int(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n == 0;
    out.append(buffer, size_t(n));
  }
}

pid_t Spawn(const std::string& text, int outFd, std::string* error) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // The -- keeps a text that starts with a dash from being read as an option. argv points into
  // these strings, so they must stay unchanged until the spawn.
  std::vector<std::string> args = {"espeak-ng", "-q", "--ipa", "-v", "en-us", "--", text};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, "espeak-ng", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    if (error) *error = std::string("cannot run espeak-ng: ") + std::strerror(rc);
    return -1;
  }
  return pid;
}

}  // namespace

std::optional<std::string> EspeakProgramIpa(const std::string& text, std::chrono::milliseconds timeout,
                                            std::string* error) {
  int fds[2];
  // Close-on-exec keeps the pipe's own descriptors out of the program; the copy dup2 makes as its
  // output stays open.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    if (error) *error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return std::nullopt;
  }
  const pid_t pid = Spawn(text, fds[1], error);
  // While this write end stays open, the read would never reach end of file.
  close(fds[1]);
  std::string output;
  const bool complete = pid > 0 && ReadAll(fds[0], timeout, output);
  close(fds[0]);
  if (pid <= 0) return std::nullopt;
  // Must come before the wait below, which has no time limit of its own.
  if (!complete) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!complete || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    if (error) *error = complete ? "espeak-ng failed" : "espeak-ng did not answer in time";
    return std::nullopt;
  }
  return OneLine(output);
}

}  // namespace tovrin::speech::detail
