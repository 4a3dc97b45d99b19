/*
 * Carries a render's progress over a pipe as text: the child checks the descriptor named in its
 * environment and formats its share, and the batch takes the newest number out of what it has
 * read.
 */
#include "cli/batch_progress.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace tovrin::cli {

std::optional<int> ProgressPipeOfBatch() {
  const char* value = std::getenv(kProgressFdVariable);
  if (!value || !*value) return std::nullopt;
  int fd = -1;
  const std::string_view text(value);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), fd);
  struct stat info {};
  // The standard streams (0 to 2) are refused, as is a number that names no open pipe.
  if (ec != std::errc() || end != text.data() + text.size() || fd < 3 || fstat(fd, &info) != 0 ||
      !S_ISFIFO(info.st_mode))
    return std::nullopt;
  return fd;
}

std::string ProgressLine(double share) {
  return std::to_string(static_cast<int>(std::clamp(share, 0.0, 1.0) * 1000)) + "\n";
}

std::optional<int> TakeLatestShare(std::string& received) {
  const size_t lastEnd = received.rfind('\n');
  if (lastEnd == std::string::npos) return std::nullopt;
  const size_t before = lastEnd == 0 ? std::string::npos : received.rfind('\n', lastEnd - 1);
  // With "12\n340\n56" received, the line taken is "340" and "56" stays for the next read.
  const size_t from = before == std::string::npos ? 0 : before + 1;
  int value = 0;
  auto [end, ec] = std::from_chars(received.data() + from, received.data() + lastEnd, value);
  const bool whole = ec == std::errc() && end == received.data() + lastEnd && from < lastEnd;
  received.erase(0, lastEnd + 1);
  if (!whole) return std::nullopt;
  return std::clamp(value, 0, 1000);
}

}  // namespace tovrin::cli
