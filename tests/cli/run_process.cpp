/*
 * Runs a program as a child process and gathers its output and exit code. For the file-based way,
 * StartProcess ties the three standard streams to files in a scratch folder, and FinishProcess
 * waits and reads those files back, so two programs running at once need separate folders.
 * RunInTerminal uses a pseudo-terminal instead and reads it directly, with errors and output mixed
 * in one text.
 */
#include "run_process.h"

#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "temp_dir.h"

extern char** environ;

namespace tovrin::test {

namespace {

std::vector<std::string> Environment(const std::map<std::string, std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    // An inherited variable that the caller sets anew is left out, so no name from extra appears
    // twice.
    if (!extra.contains(entry.substr(0, entry.find('=')))) env.push_back(entry);
  }
  for (const auto& [name, value] : extra) env.push_back(name + "=" + value);
  return env;
}

// The pointers lead into the strings of texts, which must outlive them and stay unchanged. The
// null at the end is how exec and spawn find the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& t : texts) pointers.push_back(t.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

int StartProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::map<std::string, std::string>& env, const std::string& scratchDir) {
  const std::string in = scratchDir + "/stdin", out = scratchDir + "/stdout",
                    err = scratchDir + "/stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // O_CREAT turns a missing stdin file into an empty one instead of a failed start.
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> envp = Environment(env);
  std::vector<char*> argvPointers = Pointers(argv), envPointers = Pointers(envp);
  pid_t pid = 0;
  const bool started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argvPointers.data(),
                                   envPointers.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  return started ? pid : -1;
}

ProcessResult FinishProcess(int pid, const std::string& scratchDir) {
  ProcessResult result;
  int status = 0;
  // The check on pid matters because waitpid(-1) would wait for any child. A program ended by a
  // signal keeps the -1 that exitCode starts with.
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.out = ReadFile(scratchDir + "/stdout");
  result.err = ReadFile(scratchDir + "/stderr");
  return result;
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env, const std::string& input,
                         const std::string& scratchDir) {
  // Must come before the start, since the child opens this file as it is spawned.
  WriteFile(scratchDir + "/stdin", input);
  return FinishProcess(StartProcess(program, args, env, scratchDir), scratchDir);
}

ProcessResult RunInTerminal(const std::string& program, const std::vector<std::string>& args,
                            const std::map<std::string, std::string>& env) {
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> envp = Environment(env);
  std::vector<char*> argvPointers = Pointers(argv), envPointers = Pointers(envp);
  ProcessResult result;
  int terminal = -1;
  pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid < 0) return result;
  if (pid == 0) {
    execve(program.c_str(), argvPointers.data(), envPointers.data());
    // Reached only when execve fails. _exit skips the exit handlers and buffered output copied
    // from the parent; 127 is the shell's code for a command not found.
    _exit(127);
  }
  char buffer[4096];
  ssize_t n = 0;
  // Reading ends with EIO once the program has closed its side.
  while ((n = read(terminal, buffer, sizeof buffer)) > 0) result.out.append(buffer, n);
  close(terminal);
  int status = 0;
  // The wait follows the reading, because a program that filled the terminal's buffer would block
  // and never end.
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

}  // namespace tovrin::test
