#pragma once
// One render of a batch, run by a tovrin-say process of its own: the
// engines are one per process (eSpeak NG is a process-wide singleton, and
// Flite runs on one thread), so renders run side by side only as
// processes. The child's messages and its share done come back on pipes
// that are read without blocking.

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace tovrin::cli {

class RenderProcess {
 public:
  // Runs this program with args; its standard input holds `input` (an
  // article's text; nothing when empty). Null, with the reason, when it
  // cannot be started.
  static std::unique_ptr<RenderProcess> Start(const std::vector<std::string>& args, const std::string& input,
                                              std::string* error);
  ~RenderProcess();
  RenderProcess(const RenderProcess&) = delete;
  RenderProcess& operator=(const RenderProcess&) = delete;

  int messagesFd() const { return messages_; }
  int progressFd() const { return progress_; }
  // What waits on the two pipes: whole message lines (without "\n"); the
  // share is updated. At the end, the rest of a last line too.
  std::vector<std::string> ReadPipes(bool toTheEnd);
  double share() const { return share_; }
  // Asks it to end (SIGTERM); it removes its own temporary files.
  void Terminate();
  // True once it has ended; its wait status then.
  bool Ended(int* status);

 private:
  RenderProcess(pid_t pid, int messages, int progress) : pid_(pid), messages_(messages), progress_(progress) {}

  pid_t pid_;
  int messages_, progress_;
  std::string messageText_, progressText_;
  double share_ = 0;
};

}  // namespace tovrin::cli
