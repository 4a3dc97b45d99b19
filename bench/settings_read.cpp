// One settings read from INI files of several sizes and shapes: time and
// memory. A file past the settings limit is refused at once; one just under
// it is read whole. Prints figures.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "temp_dir.h"

namespace {

long PeakKb() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return ru.ru_maxrss;
}

// "[Voice]" with its name, then `lines` made by `line` until the file holds `bytes`.
std::string Make(const std::string& path, size_t bytes, bool sections) {
  std::ofstream out(path, std::ios::binary);
  std::string text = "[Voice]\nName=Flite English (America) rms\n";
  for (size_t i = 0; text.size() < bytes; ++i)
    text += sections ? "[s" + std::to_string(i) + "]\nk=v\n" : "k" + std::to_string(i) + "=v\n";
  out << text;
  return path;
}

void Time(const char* what, const std::string& path) {
  const long before = PeakKb();
  const auto start = std::chrono::steady_clock::now();
  const std::string name = tovrin::GetProfileString(path, "Voice", "Name", "(default)");
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("%-34s %9.2f ms  peak memory +%6ld KB  name: %s\n", what, ms, PeakKb() - before, name.c_str());
}

}  // namespace

int main() {
  tovrin::test::TempDir dir;
  Time("100 bytes", Make(dir.File("small.ini"), 100, false));
  Time("just under the limit, keys", Make(dir.File("keys-limit.ini"), tovrin::kLargestSettingsFile - 32, false));
  Time("just under the limit, sections", Make(dir.File("sections-limit.ini"), tovrin::kLargestSettingsFile - 32, true));
  Time("45 MB of keys (refused)", Make(dir.File("keys-45mb.ini"), 45'000'000, false));
  Time("45 MB of sections (refused)", Make(dir.File("sections-45mb.ini"), 45'000'000, true));
  return 0;
}
