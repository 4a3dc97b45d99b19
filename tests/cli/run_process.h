#pragma once
// Runs a program to its end with given arguments, extra environment and
// standard input; collects its exit code and output.

#include <map>
#include <string>
#include <vector>

namespace tovrin::test {

struct ProcessResult {
  int exitCode = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env, const std::string& input,
                         const std::string& scratchDir);

// The same in two steps, for tests that act on a running program: starts it
// with standard input from the file scratchDir/stdin (empty when absent) and
// returns its process id (or -1); Finish waits for its end.
int StartProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::map<std::string, std::string>& env, const std::string& scratchDir);
ProcessResult FinishProcess(int pid, const std::string& scratchDir);

// The same with standard input, output and error on a new terminal; out
// holds everything the program wrote to that terminal.
ProcessResult RunInTerminal(const std::string& program, const std::vector<std::string>& args,
                            const std::map<std::string, std::string>& env);

}  // namespace tovrin::test
