/*
 * Runs a pulseaudio process of its own out of a temporary folder, and swaps environment variables
 * for a scope. The constructor makes the folder; Start forks the server with its home and runtime
 * directory pointed there, then polls it with pactl until its socket answers. The child's pid is
 * the state Stop, Continue and Kill share: while it is not positive they do nothing. The
 * destructor ends the child before it removes the folder the child writes in.
 */
#include "pulse_test_daemon.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

extern char** environ;

namespace tovrin::test {

namespace {

std::vector<std::string> DaemonEnvironment(const std::string& folder) {
  std::vector<std::string> env;
  // The old entries are left out, not just followed by new ones, because a lookup may stop at the
  // first of two equal names.
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "HOME=", 5) != 0 && std::strncmp(*e, "XDG_RUNTIME_DIR=", 16) != 0) env.emplace_back(*e);
  env.push_back("HOME=" + folder);
  env.push_back("XDG_RUNTIME_DIR=" + folder + "/run");
  return env;
}

// The pointers lead into the strings, which must stay alive and unchanged until exec; exec finds
// the end by the null.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (auto& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

bool Answers(const std::string& server) {
  ScopedEnv env("PULSE_SERVER", server);
  return std::system("pactl info >/dev/null 2>&1") == 0;
}

}  // namespace

PulseTestDaemon::PulseTestDaemon() {
  char pattern[] = "/tmp/tovrin-pulse-test.XXXXXX";
  if (mkdtemp(pattern)) folder_ = pattern;
}

PulseTestDaemon::~PulseTestDaemon() {
  Kill();
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

bool PulseTestDaemon::Start(std::string* error) {
  if (folder_.empty()) return *error = "no temporary folder", false;
  mkdir((folder_ + "/run").c_str(), 0700);
  std::vector<std::string> args = {
      "pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1", "--system=false", "--disallow-exit", "--disable-shm=yes",
      "--log-target=file:" + folder_ + "/pa.log",
      "--load=module-native-protocol-unix socket=" + folder_ + "/native auth-anonymous=1",
      "--load=module-null-sink sink_name=private_test norewinds=1 rate=44100 channels=2"};
  std::vector<std::string> env = DaemonEnvironment(folder_);
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(env);
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) return pid_ = -1, *error = std::string("cannot start pulseaudio: ") + std::strerror(errno), false;
  if (pid_ == 0) {
    // Dies with the test, even one that crashes; the check closes the race with an early death.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    execvpe("pulseaudio", argv.data(), envp.data());
    _exit(127);
  }
  // 200 tries with 25 ms between them give at least five seconds, plus the time pactl takes.
  for (int i = 0; i < 200; ++i) {
    if (Answers(Server())) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  *error = "the private pulseaudio does not answer at " + Server();
  return false;
}

void PulseTestDaemon::Stop() {
  if (pid_ > 0) kill(pid_, SIGSTOP);
}

void PulseTestDaemon::Continue() {
  if (pid_ > 0) kill(pid_, SIGCONT);
}

void PulseTestDaemon::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  // Reaps the child, so no zombie is left and the pid is free before it is forgotten.
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name) {
  // had_ tells a variable that was unset from one set to an empty value.
  if (const char* old = std::getenv(name)) had_ = true, old_ = old;
  setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
  if (had_)
    setenv(name_.c_str(), old_.c_str(), 1);
  else
    unsetenv(name_.c_str());
}

}  // namespace tovrin::test
