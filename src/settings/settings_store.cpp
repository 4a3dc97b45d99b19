#include "settings/settings_store.h"

// The files hold narrow bytes (UTF-8, or code page 936 from the Windows
// program); SimpleIni is to keep them exactly as they are.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION  // Debian's header keeps the template bodies behind this
#include <SimpleIni.h>

#include <algorithm>
#include <climits>

#include "core/text_codec.h"
#include "settings/settings_file.h"

namespace tovrin {
namespace {

constexpr size_t kVoiceNameLimit = 1022;  // bytes, as the fixed reader buffer allowed

struct Ini {
  CSimpleIniA data{false, false, false};  // ASCII case-insensitive names, one value per key
  bool loaded = false;
};

void Load(Ini& ini, const std::string& text) {
  ini.data.SetSpaces(false);
  ini.loaded = ini.data.LoadData(text.data(), text.size()) >= 0;
}

// True when SimpleIni writes the text back byte for byte, so letting it save
// the file changes nothing but the key we set. Anything else (CR LF endings,
// junk lines, duplicate keys, a byte-order mark) goes through the line edit.
bool WritesBackUnchanged(Ini& ini, const std::string& text) {
  std::string again;
  return ini.loaded && ini.data.Save(again) >= 0 && again == text;
}

std::string WithValueSet(const std::string& text, const std::string& section,
                         const std::string& key, const std::string& value) {
  Ini ini;
  Load(ini, text);
  std::string out;
  if (WritesBackUnchanged(ini, text) &&
      ini.data.SetValue(section.c_str(), key.c_str(), value.c_str()) >= 0 &&
      ini.data.Save(out) >= 0)
    return out;
  return SetIniValueInLines(text, section, key, value);
}

bool HasAny(const std::string& s, std::string_view chars) {
  return s.find_first_of(chars) != std::string::npos;
}

// A name or value with a line break or NUL would add lines of its own.
bool CanWrite(const std::string& section, const std::string& key, const std::string& value) {
  static constexpr std::string_view kBreaks{"\r\n\0", 3};
  if (HasAny(section, kBreaks) || HasAny(key, kBreaks) || HasAny(value, kBreaks)) return false;
  if (section.find(']') != std::string::npos || key.find('=') != std::string::npos) return false;
  return !key.empty() && key.find_first_not_of(" \t") != std::string::npos;
}

bool IsSpaceChar(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Leading white space, an optional sign, decimal digits; saturates at the
// int range. "12abc" is 12, "abc" and "0x10" are 0.
int ParseProfileInt(std::string_view s) {
  constexpr long long kCap = static_cast<long long>(INT_MAX) + 1;
  size_t i = 0;
  while (i < s.size() && IsSpaceChar(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  long long magnitude = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
    magnitude = std::min(magnitude * 10 + (s[i] - '0'), kCap);
  return static_cast<int>(negative ? -magnitude : std::min<long long>(magnitude, INT_MAX));
}

// Cuts to at most `limit` bytes without splitting a UTF-8 sequence.
std::string CutAtCharacter(std::string s, size_t limit) {
  if (s.size() <= limit) return s;
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  s.resize(end);
  return s;
}

const char* FindValue(const std::string& path, const std::string& section, const std::string& key,
                      Ini& ini) {
  std::optional<std::string> text = ReadSettingsFile(path);
  if (!text || text->empty()) return nullptr;
  Load(ini, *text);
  return ini.loaded ? ini.data.GetValue(section.c_str(), key.c_str(), nullptr) : nullptr;
}

}  // namespace

std::string& SettingsPath() {
  static std::string path;
  return path;
}

std::string GetProfileString(const std::string& path, const std::string& section,
                             const std::string& key, const std::string& defaultValue) {
  Ini ini;
  const char* found = FindValue(path, section, key, ini);
  if (!found) return defaultValue;
  std::string value(found);
  if (IsValidUtf8(value)) return value;
  // A file written by the Windows program holds code page 936 text.
  return Cp936ToUtf8(value).value_or(value);
}

int GetProfileInt(const std::string& path, const std::string& section, const std::string& key,
                  int defaultValue) {
  Ini ini;
  const char* found = FindValue(path, section, key, ini);
  return found ? ParseProfileInt(found) : defaultValue;
}

bool WriteProfileString(const std::string& path, const std::string& section,
                        const std::string& key, const std::string& value) {
  if (!CanWrite(section, key, value)) return false;
  std::optional<std::string> text = ReadSettingsFile(path);
  if (!text) return false;  // unreadable: never replace what we could not read
  return ReplaceSettingsFile(path, WithValueSet(*text, section, key, value));
}

std::string ReadVoiceName(const std::string& path) {
  return CutAtCharacter(GetProfileString(path, "Voice", "Name", ""), kVoiceNameLimit);
}

void WriteVoiceName(const std::string& path, const std::string& name) {
  WriteProfileString(path, "Voice", "Name", name);
}

void WriteRate(const std::string& path, int rate) {
  WriteProfileString(path, "Voice", "Rate", std::to_string(rate));
}

void WriteVolume(const std::string& path, int volume) {
  WriteProfileString(path, "Voice", "Volume", std::to_string(volume));
}

void WriteColorSentence(const std::string& path, int on) {
  WriteProfileString(path, "Set", "ColorSentence", std::to_string(on));
}

void WriteColorWord(const std::string& path, int on) {
  WriteProfileString(path, "Set", "ColorWord", std::to_string(on));
}

}  // namespace tovrin
