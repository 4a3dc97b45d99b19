/*
 * Gives the word tests short names for the codec and the shared file reader, and turns spans over
 * a UTF-16 text into UTF-8 strings.
 */
#include "word_test_text.h"

#include "core/text_codec.h"
#include "temp_dir.h"

namespace tovrin::speech::testing {

std::u16string ToUtf16(const std::string& utf8) { return tovrin::Utf8ToUtf16(utf8); }

std::string ToUtf8(std::u16string_view text) { return tovrin::Utf16ToUtf8(text); }

std::vector<std::string> WordTexts(std::u16string_view text, const std::vector<detail::TextSpan>& spans) {
  std::vector<std::string> words;
  // A span that starts past the end makes substr throw; one that is too long is cut.
  for (const detail::TextSpan& s : spans) words.push_back(ToUtf8(text.substr(s.pos, s.len)));
  return words;
}

std::string ReadFile(const std::string& path) { return tovrin::test::ReadFile(path); }

}  // namespace tovrin::speech::testing
