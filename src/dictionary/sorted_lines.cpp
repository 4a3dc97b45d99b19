/*
 * Finds a line by its first field with a binary search over byte offsets, and splits lines into
 * fields; both return views into the caller's or the file's bytes.
 */
#include "dictionary/sorted_lines.h"

#include <algorithm>

namespace tovrin::dictionary {

std::string_view CSortedLines::Find(std::string_view key) const {
  const std::string_view text = file_.bytes();
  // [low, high) holds whole lines: low is a line start, high one or the end.
  size_t low = 0, high = text.size();
  while (low < high) {
    const size_t mid = low + (high - low) / 2;
    // Searching back from mid - 1 assigns a mid that falls on a line break to the line it ends.
    const size_t prev = mid == 0 ? std::string_view::npos : text.rfind('\n', mid - 1);
    const size_t start = prev == std::string_view::npos || prev < low ? low : prev + 1;
    size_t end = text.find('\n', mid);
    if (end == std::string_view::npos || end >= high) end = high;
    const std::string_view line = text.substr(start, end - start);
    const std::string_view field = line.substr(0, line.find(' '));
    const int order = key.compare(field);
    if (order == 0) return line;
    // Either branch drops the whole line, so the range shrinks each round. In "ant 1\nbee 2\ncat
    // 3\n", looking for "cat" tests "bee" at 6, moves low to 12 and finds it.
    if (order < 0) high = start;
    else low = end + 1 > high ? high : end + 1;
  }
  return {};
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (size_t pos = 0; pos < line.size();) {
    const size_t start = line.find_first_not_of(' ', pos);
    if (start == std::string_view::npos) break;
    // min turns "no further space" into the end of the line.
    const size_t end = std::min(line.find(' ', start), line.size());
    fields.push_back(line.substr(start, end - start));
    pos = end;
  }
  return fields;
}

}  // namespace tovrin::dictionary
