#include "library/stored_text.h"

#include "core/text_codec.h"
#include "library/base64.h"

namespace tovrin {

std::string EncodeStored(std::string_view utf8) { return Base64Encode(utf8); }

std::string DecodeStored(std::string_view column) {
  std::string bytes = Base64Decode(column);
  if (IsValidUtf8(bytes)) return bytes;
  return Cp936ToUtf8(bytes).value_or(bytes);
}

// A row whose bytes are valid UTF-8 is read as UTF-8, so it belongs to the
// title those bytes spell: "写邪" in code page 936 is D0 B4 D0 B0, which is
// "да" in UTF-8, and must never reach the row of "да".
std::vector<std::string> StoredTitleKeys(std::string_view utf8Title) {
  std::vector<std::string> keys{Base64Encode(utf8Title)};
  if (std::optional<std::string> legacy = Utf8ToCp936(utf8Title);
      legacy && *legacy != utf8Title && !IsValidUtf8(*legacy))
    keys.push_back(Base64Encode(*legacy));
  return keys;
}

}  // namespace tovrin
