#include "cli/standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "cli/say_options.h"

namespace tovrin::cli {

namespace {

int WriteFailed(int reason, std::FILE* err) {
  if (reason != EPIPE)
    std::fprintf(err, "tovrin-say: cannot write to standard output: %s\n",
                 reason ? std::strerror(reason) : "write error");
  return kExitUnwritableOutput;
}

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
  errno = 0;
  const bool flushed = std::fflush(out) == 0;
  if (flushed && !std::ferror(out)) return result;
  const int reason = errno;
  WriteFailed(reason, err);
  return result == kExitOk ? kExitUnwritableOutput : result;
}

int CopyToStandardOutput(const std::string& path, std::FILE* out, std::FILE* err) {
  const int in = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    std::fprintf(err, "tovrin-say: cannot read the audio rendered: %s\n", std::strerror(errno));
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
      result = WriteFailed(errno, err);
    }
  }
  close(in);
  return result;
}

PrivateFolder::PrivateFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tovrin-say-XXXXXX";
  if (mkdtemp(pattern.data())) path_ = pattern;
}

PrivateFolder::~PrivateFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace tovrin::cli
