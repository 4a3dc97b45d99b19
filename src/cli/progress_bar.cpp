/*
 * Draws a progress line that overwrites itself by its leading carriage return.
 */
#include "cli/progress_bar.h"

#include <algorithm>
#include <cstdio>

namespace tovrin::cli {

std::string ProgressBarLine(size_t done, size_t total, int width) {
  // A total of zero counts as finished; 3 of 8 at width 10 gives 3 marks and 37%.
  double fraction = total == 0 ? 1.0 : static_cast<double>(std::min(done, total)) / total;
  int marks = static_cast<int>(fraction * width);
  char percent[8];
  std::snprintf(percent, sizeof percent, "%4d%%", static_cast<int>(fraction * 100));
  return "\r[" + std::string(marks, '#') + std::string(width - marks, '.') + "]" + percent;
}

}  // namespace tovrin::cli
