/*
 * Checks writes to standard output and copies rendered audio there. Both end in WriteFailed, which
 * prints a reason unless the pipe's reader has gone. The copy writes straight to the descriptor,
 * past stdio's buffer, so the stream is flushed first to keep the bytes in order.
 */
#include "cli/standard_output.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

#include "cli/say_options.h"

namespace tovrin::cli {

namespace {

// A pipe whose reader has gone reports an error to poll; stdio may have
// lost the EPIPE of the write that failed by the time its error is seen.
bool ReaderGone(int fd) {
  // POLLERR is reported whether or not it is asked for, and the timeout of 0 keeps the call from
  // blocking.
  pollfd watched{fd, POLLOUT, 0};
  return poll(&watched, 1, 0) == 1 && (watched.revents & POLLERR);
}

int WriteFailed(int reason, std::FILE* out, std::FILE* err) {
  if (reason != EPIPE && !ReaderGone(fileno(out)))
    std::fprintf(err, "tovrin-say: cannot write to standard output: %s\n",
                 reason ? std::strerror(reason) : "write error");
  return kExitUnwritableOutput;
}

// A write may take only part of the data: if 4096 of 65536 bytes are taken, the loop goes on with
// 61440.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= size_t(n);
  }
  return true;
}

}  // namespace

int CheckStandardOutput(int result, std::FILE* out, std::FILE* err) {
  // A write that failed just before has left its reason in errno.
  const int before = errno;
  errno = 0;
  const bool flushed = std::fflush(out) == 0;
  if (flushed && !std::ferror(out)) return result;
  // The flush may have had nothing left to write, in which case only the earlier errno can explain
  // the stream's error.
  const int reason = errno ? errno : before;
  WriteFailed(reason, out, err);
  return result == kExitOk ? kExitUnwritableOutput : result;
}

std::string StandardOutputAudioPath(const char* extension) {
  // A TMPDIR that is set but empty counts as unset.
  const char* tmp = std::getenv("TMPDIR");
  std::random_device random;
  char name[64];
  std::snprintf(name, sizeof name, "/.tovrin-say-%d-%08x.%s", int(getpid()), unsigned(random()), extension);
  return std::string(tmp && *tmp ? tmp : "/tmp") + name;
}

int MoveToStandardOutput(const std::string& path, std::FILE* out, std::FILE* err) {
  const int in = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // Saved at once, as unlink may overwrite errno.
  const int openError = errno;
  // The open descriptor keeps the data readable after the name is gone.
  unlink(path.c_str());
  if (in < 0) {
    std::fprintf(err, "tovrin-say: cannot read the audio rendered: %s\n", std::strerror(openError));
    return kExitUnwritableOutput;
  }
  std::fflush(out);
  char buffer[1 << 16];
  ssize_t n = 0;
  int result = kExitOk;
  while (result == kExitOk && (n = read(in, buffer, sizeof buffer)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      std::fprintf(err, "tovrin-say: cannot read the audio rendered: %s\n", std::strerror(errno));
      result = kExitUnwritableOutput;
    } else if (!WriteAll(fileno(out), buffer, size_t(n))) {
      result = WriteFailed(errno, out, err);
    }
  }
  close(in);
  return result;
}

}  // namespace tovrin::cli
