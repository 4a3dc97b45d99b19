/*
 * Lays out the voices as aligned text in two passes: the first finds the widest name and language
 * among the heading and the listed voices, the second pads each line to those widths. Voices that
 * are not listed do not widen the columns.
 */
#include "cli/voice_table.h"

#include <algorithm>

namespace tovrin::cli {

namespace {

// Characters, not bytes: "Bokmål" takes six columns.
size_t Columns(const std::string& utf8) {
  // Counts all bytes except UTF-8 continuation bytes (binary 10xxxxxx).
  return size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The comparison guards the subtraction, which is unsigned and would wrap around for text wider
// than the column.
std::string Padded(const std::string& text, size_t width) {
  return text + std::string(width > Columns(text) ? width - Columns(text) : 0, ' ');
}

std::string Line(const char* mark, const VoiceInfo& voice, size_t nameWidth, size_t languageWidth) {
  std::string line = std::string(mark) + Padded(voice.name, nameWidth) + "  " +
                     Padded(voice.language, languageWidth) + "  " + voice.engine;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line + "\n";
}

}  // namespace

std::string VoiceTable(const std::vector<VoiceInfo>& voices, const std::vector<size_t>& listed,
                       std::optional<size_t> defaultVoice) {
  const VoiceInfo heading{"NAME", "LANGUAGE", "ENGINE"};
  size_t nameWidth = Columns(heading.name), languageWidth = Columns(heading.language);
  for (size_t i : listed) {
    nameWidth = std::max(nameWidth, Columns(voices[i].name));
    languageWidth = std::max(languageWidth, Columns(voices[i].language));
  }
  std::string table = Line("  ", heading, nameWidth, languageWidth);
  // An empty defaultVoice equals no index, so then no line is marked.
  for (size_t i : listed) table += Line(defaultVoice == i ? "* " : "  ", voices[i], nameWidth, languageWidth);
  return table;
}

}  // namespace tovrin::cli
