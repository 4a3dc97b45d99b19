// WriteUserFile, SameFile, FindSameFile and the rule of what they replace.
#include "tovrin/user_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "speech/runtime/temp_files.h"
#include "speech/runtime/user_files.h"

namespace tovrin::speech {
namespace detail {

std::optional<std::string> WhyNotReplace(const std::string& path, int* keptMode) {
  *keptMode = -1;
  // lstat looks at the name itself and does not follow a link. A link to a folder therefore counts
  // as a link and may be replaced, while a real folder is refused.
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;  // a new name
  if (S_ISLNK(st.st_mode)) return std::nullopt;
  if (S_ISDIR(st.st_mode)) return std::string("it is a folder");
  // Renaming over a file needs write access only to its folder, so without this check a read-only
  // file would be replaced all the same.
  if (::access(path.c_str(), W_OK) != 0) return std::string(std::strerror(errno));
  *keptMode = int(st.st_mode & 07777);
  return std::nullopt;
}

}  // namespace detail

namespace {

// A single write may take only part of the bytes, so the loop goes on with the rest. On false,
// errno holds the reason, which WriteUserFile turns into text.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, and the caller would report a stale one.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

// The folder entry a path names, with the folder's spelling and links resolved.
std::filesystem::path EntryOf(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path p(path);
  const std::filesystem::path name = p.filename();
  // Such a path has no last name of its own to keep apart, so all of it is resolved.
  if (name.empty() || name == "." || name == "..") return std::filesystem::weakly_canonical(p, ec);
  const std::filesystem::path folder = p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(folder, ec);
  // The last name is joined unresolved, so the entry need not exist and a link stays distinct from
  // its target. "out.wav" and "./out.wav" both become the current folder plus "out.wav".
  return (ec ? std::filesystem::absolute(folder, ec) : resolved) / name;
}

}  // namespace

// The bytes go into a temporary file that is renamed over the path as the last step, so a failure
// before that leaves the old file as it was. reason may be null; it is set only on failure.
bool WriteUserFile(const std::string& path, std::string_view bytes, std::string* reason) {
  int mode = -1;
  if (std::optional<std::string> why = detail::WhyNotReplace(path, &mode)) {
    if (reason) *reason = *why;
    return false;
  }
  std::string temp;
  const int fd = detail::CreateTempBeside(path, &temp);
  if (fd < 0) {
    if (reason) *reason = std::strerror(errno);
    return false;
  }
  // The first step that fails skips the others, so errno is still its own. The fsync comes before
  // the rename so that the name does not come to stand for data that is not yet on disk.
  bool ok = (mode < 0 || ::fchmod(fd, mode_t(mode)) == 0) && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // Saved here because close and unlink below may change errno.
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) ok = false, error = errno;
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false, error = errno;
  if (!ok) ::unlink(temp.c_str());
  detail::ForgetTemp(temp);
  if (!ok && reason) *reason = std::strerror(error);
  return ok;
}

// Comparing entries also works for files that do not exist yet. Device and inode then catch what
// differs in name only, such as hard links or a link and its target.
bool SameFile(const std::string& a, const std::string& b) {
  if (EntryOf(a) == EntryOf(b)) return true;
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// The first `outputs` paths are the ones to be written, and a pair counts only if its first member
// is among them. With outputs = 1 and the paths a, b, b nothing is found, since the two equal ones
// are both inputs.
std::optional<std::pair<size_t, size_t>> FindSameFile(const std::vector<std::string>& paths, size_t outputs) {
  for (size_t j = 1; j < paths.size(); ++j) {
    if (paths[j].empty()) continue;
    for (size_t i = 0; i < std::min(j, outputs); ++i)
      if (!paths[i].empty() && SameFile(paths[i], paths[j])) return std::make_pair(i, j);
  }
  return std::nullopt;
}

}  // namespace tovrin::speech
