/*
 * Reads a settings file whole, changes one value within its text, and swaps the new text in for
 * the old file. The edit splits the text into lines, looks for the key and splices around it, so
 * comments, order and unrecognised lines survive byte for byte. Lines and key places are views and
 * pointers into that text and its line list, and hold only while both stay unchanged. Replacement
 * writes a temporary file first and renames it over the target, so a failure on the way leaves the
 * old file as it was.
 */
#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/ascii_case.h"

namespace tovrin {
namespace {

// One line of INI text as SimpleIni's parser sees it.
struct IniLine {
  enum Kind { kOther, kSection, kKey } kind = kOther;
  size_t begin = 0;       // first byte of the line
  // Equals `end` when the text stops without a line ending.
  size_t contentEnd = 0;  // first byte of its line ending
  size_t end = 0;         // first byte after its line ending
  std::string_view name;  // section name or key, trimmed
  size_t valueBegin = 0;  // for keys: where the value starts
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Blank lines, comments, headers without a closing bracket and lines without a key before "=" stay
// kOther, and the edit passes over them.
void Classify(std::string_view text, IniLine& line) {
  std::string_view content = text.substr(line.begin, line.contentEnd - line.begin);
  std::string_view body = Trim(content);
  if (body.empty() || body.front() == ';' || body.front() == '#') return;
  if (body.front() == '[') {
    size_t close = body.find(']');
    if (close == std::string_view::npos) return;
    line.kind = IniLine::kSection;
    line.name = Trim(body.substr(1, close - 1));
    return;
  }
  // Searched in the untrimmed content, so that `eq` counts from line.begin and gives a position in
  // the whole text.
  size_t eq = content.find('=');
  if (eq == std::string_view::npos || Trim(content.substr(0, eq)).empty()) return;
  line.kind = IniLine::kKey;
  line.name = Trim(content.substr(0, eq));
  line.valueBegin = line.begin + eq + 1;
  // Spacing after "=" stays outside the value and so survives an edit: in "Gap = 100" the value
  // starts at offset 6, and writing 150 gives "Gap = 150".
  while (line.valueBegin < line.contentEnd &&
         (text[line.valueBegin] == ' ' || text[line.valueBegin] == '\t'))
    ++line.valueBegin;
}

// Lines end at LF, CR LF or a lone CR, as in SimpleIni.
std::vector<IniLine> SplitLines(std::string_view text) {
  std::vector<IniLine> lines;
  for (size_t pos = 0; pos < text.size();) {
    IniLine line;
    line.begin = pos;
    while (pos < text.size() && text[pos] != '\n' && text[pos] != '\r') ++pos;
    line.contentEnd = pos;
    if (pos < text.size() && text[pos] == '\r') ++pos;
    // "a\r\nb" gives a first line with contentEnd 1 and end 3; in "a\rb" that line ends at 2.
    if (pos < text.size() && text[pos] == '\n' && (pos == line.contentEnd || text[pos - 1] == '\r'))
      ++pos;
    line.end = pos;
    Classify(text, line);
    lines.push_back(line);
  }
  return lines;
}

struct KeyPlace {
  const IniLine* lastKey = nullptr;        // last occurrence of the key
  const IniLine* firstSection = nullptr;   // header of the first matching section
  const IniLine* insertAfter = nullptr;    // last entry of that first section
};

// A section may occur more than once: the key is looked for in all its occurrences, while the
// place for a new entry comes from the first alone.
KeyPlace FindKey(const std::vector<IniLine>& lines, std::string_view section,
                 std::string_view key) {
  KeyPlace place;
  bool inSection = false;
  bool inFirst = false;
  for (const IniLine& line : lines) {
    if (line.kind == IniLine::kSection) {
      inSection = EqualsIgnoringAsciiCase(line.name, section);
      inFirst = inSection && !place.firstSection;
      if (inFirst) place.firstSection = place.insertAfter = &line;
    } else if (line.kind == IniLine::kKey && inSection) {
      // A later duplicate replaces an earlier one here, so the last is the one edited.
      if (EqualsIgnoringAsciiCase(line.name, key)) place.lastKey = &line;
      // Moves on at keys only, so blank lines and comments that close the section stay below a new
      // entry.
      if (inFirst) place.insertAfter = &line;
    }
  }
  return place;
}

std::string InsertAfterLine(std::string_view text, const IniLine& line, std::string_view newLine,
                            std::string_view eol) {
  std::string out(text.substr(0, line.end));
  if (line.end == line.contentEnd) out += eol;  // last line had no line ending
  out += newLine;
  out += eol;
  out += text.substr(line.end);
  return out;
}

std::string AppendSection(std::string_view text, std::string_view section,
                          std::string_view entry, std::string_view eol) {
  std::string out(text);
  if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += eol;
  // A blank line sets the new section off from what precedes it: "A=1" becomes "A=1", an empty
  // line, then the header. Text with nothing but blanks gets none.
  if (!Trim(out).empty()) out += eol;
  out += "[";
  out += section;
  out += "]";
  out += eol;
  out += entry;
  out += eol;
  return out;
}

std::string EditRegion(std::string_view text, std::string_view section, std::string_view key,
                       std::string_view value) {
  // One CR LF anywhere makes added lines end that way; existing endings are not converted.
  const std::string_view eol = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  const std::vector<IniLine> lines = SplitLines(text);
  const KeyPlace place = FindKey(lines, section, key);
  if (place.lastKey) {
    // Everything from the value's start to the line's end is replaced, trailing blanks included;
    // the line ending is kept.
    std::string out(text.substr(0, place.lastKey->valueBegin));
    out += value;
    out += text.substr(place.lastKey->contentEnd);
    return out;
  }
  const std::string entry = std::string(key) + "=" + std::string(value);
  if (place.insertAfter) return InsertAfterLine(text, *place.insertAfter, entry, eol);
  return AppendSection(text, section, entry, eol);
}

// write may take only part of the bytes, so the rest is offered again until none is left.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The process id keeps processes apart and the atomic counter keeps threads apart. The name stays
// in the target's folder because rename cannot cross file systems.
std::string TempNameBeside(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// A settings file that is a link to one kept elsewhere stays a link: the file
// it points to is the one replaced.
std::string FollowLinks(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(path, ec)) return path;
  // rename would replace the link itself, so its target is resolved beforehand.
  std::filesystem::path target = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : target.string();
}

}  // namespace

std::optional<std::string> ReadSettingsFile(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    // A missing file counts as empty settings; nullopt is kept for files that exist but cannot be
    // used, or whose state is unknown, so callers can tell the two apart.
    if (errno == ENOENT) return std::string();
    return std::nullopt;
  }
  // Checked before opening, so a folder, device or oversized file is never loaded; a file of
  // exactly the limit still passes.
  if (!S_ISREG(st.st_mode) || size_t(st.st_size) > kLargestSettingsFile) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  // For an empty file this sets failbit on `bytes`, not on `in`, and the result is rightly an
  // empty string.
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return bytes.str();
}

std::string SettingsFileProblem(const std::string& path) {
  struct stat st;
  // Empty also for a missing or non-regular file: only excess size is reported, by the same limit
  // as in ReadSettingsFile.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || size_t(st.st_size) <= kLargestSettingsFile)
    return {};
  return "\"" + path + "\" holds " + std::to_string(st.st_size / 1024) + " KB, far more than settings (at most " +
         std::to_string(kLargestSettingsFile / 1024) + " KB): it is not read or changed, and the defaults are used";
}

bool ReplaceSettingsFile(const std::string& linkOrPath, std::string_view bytes) {
  const std::string path = FollowLinks(linkOrPath);
  struct stat old;
  const bool exists = ::stat(path.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return false;
  // Only a file we may write is replaced, and the new one is owned and
  // permitted as the old one was (root writing a user's file included).
  if (exists && (!S_ISREG(old.st_mode) || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0))
    return false;
  const std::string temp = TempNameBeside(path);
  // O_EXCL fails on a name already taken instead of writing into that file. A replacement starts
  // as 0600, so nobody else can open it before it has the old owner and mode; a new file gets the
  // usual 0666 less the umask.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
  if (fd < 0) return false;
  bool ok = true;
  if (exists) {
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
      ok = ::fchown(fd, old.st_uid, old.st_gid) == 0;  // refused: the owner could not be kept
    // Follows fchown because a change of owner can clear the set-user-ID and set-group-ID bits.
    ok = ok && ::fchmod(fd, old.st_mode & 07777) == 0;
  }
  // The data must reach the disk before the rename, or a crash could leave the settings' name on
  // an incomplete file.
  ok = ok && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // close stands first so that it runs even after a failure; it can also report a late write
  // error.
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

std::string SetIniValueInLines(std::string_view text, std::string_view section,
                               std::string_view key, std::string_view value) {
  constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
  // A byte order mark is set aside, since it would otherwise cling to the first line and hide a
  // section header there.
  const size_t bom = text.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
  const size_t nul = text.find('\0');
  // Only the text before the first NUL is edited, so a new section lands ahead of it. With a
  // 3-byte mark and a NUL at 10, the region is the 7 bytes from offset 3.
  const std::string_view region = text.substr(bom, nul == std::string_view::npos ? nul : nul - bom);
  std::string out(text.substr(0, bom));
  out += EditRegion(region, section, key, value);
  if (nul != std::string_view::npos) out += text.substr(nul);
  return out;
}

}  // namespace tovrin
