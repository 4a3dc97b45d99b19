#include "pulse_test_daemon.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "HOME=", 5) != 0 && std::strncmp(*e, "XDG_RUNTIME_DIR=", 16) != 0) env.emplace_back(*e);
  env.push_back("HOME=" + folder);
  env.push_back("XDG_RUNTIME_DIR=" + folder + "/run");
  return env;
}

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
      "pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1", "--system=false", "--disallow-exit",
      "--log-target=file:" + folder_ + "/pa.log",
      "--load=module-native-protocol-unix socket=" + folder_ + "/native auth-anonymous=1",
      "--load=module-null-sink sink_name=private_test norewinds=1 rate=44100 channels=2"};
  std::vector<std::string> env = DaemonEnvironment(folder_);
  const int rc = posix_spawnp(&pid_, "pulseaudio", nullptr, nullptr, Pointers(args).data(), Pointers(env).data());
  if (rc != 0) return pid_ = -1, *error = std::string("cannot start pulseaudio: ") + std::strerror(rc), false;
  for (int i = 0; i < 200; ++i) {
    if (Answers(Server())) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  *error = "the private pulseaudio does not answer at " + Server();
  return false;
}

void PulseTestDaemon::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name) {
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
