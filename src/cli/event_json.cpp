/*
 * Builds each event as one JSON object by joining strings, without a line end. Numbers go in as
 * they are, and text passes through JsonEscape so that no word can break the object.
 */
#include "cli/event_json.h"

#include <cstdio>

#include "core/text_codec.h"

namespace tovrin::cli {

std::string JsonEscape(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char code[8];
          std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned char>(c));
          out += code;
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::string WordEventJson(uint64_t ms, uint32_t pos, uint32_t len, std::u16string_view text) {
  // substr throws when pos is past the end, hence the test; a len too long is cut. With 5 units,
  // pos 3 and len 10 give the last two.
  std::u16string_view word = pos < text.size() ? text.substr(pos, len) : std::u16string_view();
  return "{\"ms\":" + std::to_string(ms) + ",\"pos\":" + std::to_string(pos) +
         ",\"len\":" + std::to_string(len) + ",\"word\":\"" + JsonEscape(Utf16ToUtf8(word)) +
         "\"}";
}

std::string ScoreEventJson(const scoring::WordMark& mark, std::string_view word, std::string_view result) {
  return "{\"pos\":" + std::to_string(mark.start) + ",\"len\":" + std::to_string(mark.end - mark.start) +
         ",\"word\":\"" + JsonEscape(word) + "\",\"result\":\"" + JsonEscape(result) + "\"}";
}

}  // namespace tovrin::cli
