#pragma once
// Timing helpers shared by the benchmarks: a program run timed from spawn to
// exit with what it cost, and the median of a set of figures.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace tovrin::bench {

// What a program's run to its end cost: wall and CPU seconds, its peak
// resident memory and its context switches, over all its threads.
struct RunCost {
  bool ok = false;  // started and exited with 0
  double seconds = 0;
  double cpuSeconds = 0;
  long maxRssKiB = 0;
  long voluntarySwitches = 0;
};

inline double Seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

// Starts the program with its output thrown away; its pid, or -1.
inline pid_t Spawn(std::vector<std::string> argv) {
  std::vector<char*> pointers;
  for (std::string& a : argv) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

inline RunCost RunToEnd(std::vector<std::string> argv) {
  RunCost cost;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = Spawn(std::move(argv));
  int status = -1;
  rusage usage{};
  if (pid > 0) wait4(pid, &status, 0, &usage);
  cost.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  cost.ok = pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  cost.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  cost.maxRssKiB = usage.ru_maxrss;
  cost.voluntarySwitches = usage.ru_nvcsw;
  return cost;
}

// Seconds the program took with its output thrown away, or a negative
// number when it could not start or did not exit with 0.
inline double TimeRun(std::vector<std::string> argv) {
  const RunCost cost = RunToEnd(std::move(argv));
  return cost.ok ? cost.seconds : -1;
}

// The middle figure (the upper one of an even count); the vector must not be empty.
inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace tovrin::bench
