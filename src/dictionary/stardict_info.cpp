/*
 * Reads the text of an .ifo into a StarDictInfo and decides whether the dictionary can be used.
 * ParseStarDictInfo checks the first line, then feeds each key=value line to TakeValue, which
 * stores it or refuses it. Checks that need several keys together, such as version against offset
 * width, wait until all lines are read, because the keys may come in any order.
 */
#include "dictionary/stardict_info.h"

#include <cctype>
#include <charconv>

namespace tovrin::dictionary {
namespace {

constexpr std::string_view kMagic = "StarDict's dict ifo file";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view NextLine(std::string_view& text) {
  const size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// The whole value must be digits that fit 64 bits: from_chars takes no plus sign or leading space,
// and the end check refuses "12 " or "12x".
bool ParseCount(std::string_view value, uint64_t& out) {
  if (value.empty()) return false;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
  return ec == std::errc() && end == value.data() + value.size();
}

bool AllLetters(std::string_view text) {
  for (const char c : text)
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  return true;
}

// Stores one key's value; false when a value the reader needs is malformed.
bool TakeValue(std::string_view key, std::string_view value, StarDictInfo& info, bool& offsetBitsOk) {
  if (key == "version") info.version = std::string(value);
  else if (key == "bookname") info.bookName = std::string(value);
  else if (key == "wordcount") return ParseCount(value, info.wordCount);
  else if (key == "synwordcount") return ParseCount(value, info.synWordCount);
  else if (key == "idxfilesize") return ParseCount(value, info.idxFileSize);
  else if (key == "idxoffsetbits") {
    // A width other than 32 or 64 is only flagged here, so that an unknown version is reported
    // ahead of it. Keys not named in this chain are accepted and ignored.
    offsetBitsOk = value == "32" || value == "64";
    info.idxOffsetBits = value == "64" ? 64 : 32;
  } else if (key == "sametypesequence") {
    info.sameTypeSequence = std::string(value);
    return AllLetters(value);
  }
  return true;
}

}  // namespace

DictionaryFault ParseStarDictInfo(std::string_view text, StarDictInfo& info) {
  // Starting afresh keeps values of an earlier parse out; after a fault `info` may be partly
  // filled.
  info = StarDictInfo();
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  if (NextLine(text) != kMagic) return DictionaryFault::NotAnInfoFile;
  bool haveCount = false, haveSize = false, offsetBitsOk = true;
  while (!text.empty()) {
    const std::string_view line = NextLine(text);
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, eq);
    // A malformed value ends the parse at once, so it is reported even when the version is unknown
    // too.
    if (!TakeValue(key, line.substr(eq + 1), info, offsetBitsOk)) return DictionaryFault::MissingField;
    haveCount |= key == "wordcount";
    haveSize |= key == "idxfilesize";
  }
  if (info.version != "2.4.2" && info.version != "3.0.0") return DictionaryFault::UnknownVersion;
  if (info.bookName.empty() || !haveCount || !haveSize) return DictionaryFault::MissingField;
  // For example, version 2.4.2 with idxoffsetbits=64 is refused here, while 3.0.0 may use either
  // width.
  if (!offsetBitsOk || (info.version == "2.4.2" && info.idxOffsetBits != 32)) return DictionaryFault::BadOffsetBits;
  return DictionaryFault::None;
}

}  // namespace tovrin::dictionary
