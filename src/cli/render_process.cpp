/*
 * Runs this program again as a child and listens to it without blocking. Start gives the child its
 * standard input, one pipe as standard error and another as descriptor 3, and keeps the read ends.
 * ReadPipes gathers what has arrived in two buffers that last between calls, while Ended tells
 * when the child is gone.
 */
#include "cli/render_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include "cli/batch_progress.h"

extern char** environ;

namespace tovrin::cli {

namespace {

constexpr int kProgressFd = 3;  // in the child

std::string ThisProgram() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, size_t(n)) : std::string("tovrin-say");
}

// The parent's end reads without blocking; the child's end blocks as usual.
bool MakePipe(int ends[2]) {
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  // Set on this end alone: O_NONBLOCK passed to pipe2 would reach the child's end too.
  fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
  return true;
}

// A file in memory that holds the input, read from its start.
int InputFile(const std::string& input) {
  const int fd = memfd_create("tovrin-say-input", MFD_CLOEXEC);
  if (fd < 0) return -1;
  for (size_t done = 0; done < input.size();) {
    const ssize_t n = write(fd, input.data() + done, input.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd);
      return -1;
    }
    done += size_t(n);
  }
  // The child's descriptor shares this file offset, so without the rewind it would start at the
  // end and read nothing.
  lseek(fd, 0, SEEK_SET);
  return fd;
}

// An inherited value of the variable is dropped, so the child finds one entry, naming its own
// descriptor.
std::vector<std::string> ChildEnvironment() {
  std::vector<std::string> env;
  const std::string name = std::string(kProgressFdVariable) + "=";
  for (char** e = environ; *e; ++e)
    if (!std::string_view(*e).starts_with(name)) env.push_back(*e);
  env.push_back(name + std::to_string(kProgressFd));
  return env;
}

// The pointers lead into texts, which must outlive them unchanged; the null marks the end for
// posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& t : texts) pointers.push_back(t.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Appends what the descriptor holds now; false once it has reached its end.
bool ReadWaiting(int fd, std::string& into) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) into.append(buffer, size_t(n));
    else if (n < 0 && errno == EINTR) continue;
    else return n < 0 && errno == EAGAIN;
  }
}

void CloseAll(std::initializer_list<int> fds) {
  for (int fd : fds)
    if (fd >= 0) close(fd);
}

}  // namespace

std::unique_ptr<RenderProcess> RenderProcess::Start(const std::vector<std::string>& args, const std::string& input,
                                                    std::string* error) {
  int messages[2] = {-1, -1}, progress[2] = {-1, -1};
  const int in = input.empty() ? open("/dev/null", O_RDONLY | O_CLOEXEC) : InputFile(input);
  if (in < 0 || !MakePipe(messages) || !MakePipe(progress)) {
    *error = std::strerror(errno);
    CloseAll({in, messages[0], messages[1], progress[0], progress[1]});
    return nullptr;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copies dup2 makes lose close-on-exec, while the originals close by themselves when the
  // child's program starts.
  posix_spawn_file_actions_adddup2(&actions, in, 0);
  posix_spawn_file_actions_adddup2(&actions, messages[1], 2);
  posix_spawn_file_actions_adddup2(&actions, progress[1], kProgressFd);
  std::vector<std::string> argv = {ThisProgram()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> envp = ChildEnvironment();
  std::vector<char*> argvPointers = Pointers(argv), envPointers = Pointers(envp);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argvPointers.data(), envPointers.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write ends, or its reads would never reach an end after the child
  // exits.
  CloseAll({in, messages[1], progress[1]});
  if (spawned != 0) {
    *error = std::strerror(spawned);
    CloseAll({messages[0], progress[0]});
    return nullptr;
  }
  return std::unique_ptr<RenderProcess>(new RenderProcess(pid, messages[0], progress[0]));
}

RenderProcess::~RenderProcess() { CloseAll({messages_, progress_}); }

std::vector<std::string> RenderProcess::ReadPipes(bool toTheEnd) {
  ReadWaiting(progress_, progressText_);
  // Shares come in thousandths, so 250 becomes 0.25; with no new one the last share stands.
  if (const std::optional<int> latest = TakeLatestShare(progressText_)) share_ = *latest / 1000.0;
  ReadWaiting(messages_, messageText_);
  std::vector<std::string> lines;
  // From "a\nb" this returns "a" and keeps "b" until its line end arrives or toTheEnd is set.
  for (size_t end; (end = messageText_.find('\n')) != std::string::npos; messageText_.erase(0, end + 1))
    lines.push_back(messageText_.substr(0, end));
  if (toTheEnd && !messageText_.empty()) lines.push_back(std::exchange(messageText_, {}));
  return lines;
}

// Call this only before Ended has returned true: a reaped pid may be given to another process.
void RenderProcess::Terminate() { kill(pid_, SIGTERM); }

// While the child runs waitpid gives 0, so this is false. It is true just once: that call reaps
// the child, and status is not filled again.
bool RenderProcess::Ended(int* status) { return waitpid(pid_, status, WNOHANG) == pid_; }

}  // namespace tovrin::cli
