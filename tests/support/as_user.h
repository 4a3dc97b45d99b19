#pragma once
// Runs a call as another user, in a child process that has become that uid
// (and group); its answer comes back as the exit code. Tests run as root
// here, and root reads and writes any file whatever its mode: a file
// another user may not write is tried as that user.

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace tovrin::test {

inline bool AnswerAs(uid_t uid, const std::function<bool()>& call) {
  const pid_t child = fork();
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0) _exit(2);
    _exit(call() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "could not become uid " << uid;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace tovrin::test
