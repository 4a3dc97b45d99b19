// The registry of temporary files and the signal handler that removes them.
//
// Slots hold the paths in fixed buffers; a slot's state changes by atomic
// operations only, so the handler, which may interrupt any thread at any
// point, sees each path either whole or not at all.
#include "speech/runtime/temp_files.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "tovrin/user_files.h"

namespace tovrin::speech {
namespace detail {
namespace {

enum SlotState : int { kFree, kBusy, kHeld };

struct Slot {
  std::atomic<int> state{kFree};
  char path[PATH_MAX];
};

// More than the program ever writes at once (a render, its RF64 copy, subtitles).
constexpr int kSlots = 64;
Slot slots[kSlots];

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs lock-free slots");

// False when every slot is taken or the path cannot be a file name anyway:
// such a file is then left behind on a signal, as any file was before.
bool Register(const std::string& path) {
  if (path.size() >= PATH_MAX) return false;
  for (Slot& slot : slots) {
    int expected = kFree;
    if (!slot.state.compare_exchange_strong(expected, kBusy)) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.state.store(kHeld);
    return true;
  }
  return false;
}

void HandleSignal(int signal) {
  RemoveRegisteredTemps();
  _exit(128 + signal);
}

}  // namespace

int CreateTempBeside(const std::string& path, std::string* temp) {
  static std::atomic<unsigned> counter{0};
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temp = folder + "." + name + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // Known before it exists: a signal between the two leaves nothing.
    const bool registered = Register(*temp);
    const int fd = ::open(temp->c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    const int error = errno;
    if (registered) ForgetTemp(*temp);
    errno = error;
    if (error != EEXIST) return -1;
  }
  return -1;
}

void ForgetTemp(const std::string& temp) {
  for (Slot& slot : slots) {
    if (slot.state.load() != kHeld || std::strcmp(slot.path, temp.c_str()) != 0) continue;
    int expected = kHeld;
    if (slot.state.compare_exchange_strong(expected, kBusy)) slot.state.store(kFree);
    return;
  }
}

void RemoveRegisteredTemps() noexcept {
  for (Slot& slot : slots)
    if (slot.state.load() == kHeld) ::unlink(slot.path);
}

}  // namespace detail

void RemoveTempFilesOnSignals(std::initializer_list<int> signalNumbers) {
  struct sigaction action {};
  action.sa_handler = detail::HandleSignal;
  sigfillset(&action.sa_mask);  // one handler at a time
  for (int signal : signalNumbers) ::sigaction(signal, &action, nullptr);
}

}  // namespace tovrin::speech
