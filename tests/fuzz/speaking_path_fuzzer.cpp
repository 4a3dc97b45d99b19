// libFuzzer target for the speaking path: any text must go through both
// engines' text preparation, pieces and word mapping, and a short synthesis,
// moving forward and keeping every event in the text. The first byte picks
// how the rest becomes text: UTF-8 (lossy), or raw UTF-16 with lone
// surrogates and all.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/text_codec.h"
#include "speaking_path_check.h"

namespace {

std::u16string TextOf(const uint8_t* data, size_t size) {
  if (size == 0) return {};
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] % 2 == 0) return tovrin::Utf8ToUtf16(rest);
  std::u16string text;
  for (size_t i = 0; i + 1 < rest.size(); i += 2)
    text.push_back(char16_t(uint8_t(rest[i]) | uint8_t(rest[i + 1]) << 8));
  return text;
}

[[noreturn]] void Fail(const std::string& what, const std::u16string& text) {
  std::fprintf(stderr, "speaking path: %s\ntext: %s\n", what.c_str(), tovrin::speech::fuzz::Escaped(text).c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = TextOf(data, size);
  if (auto failed = tovrin::speech::fuzz::CheckTextRules(text)) Fail(*failed, text);
  if (auto failed = tovrin::speech::fuzz::CheckSynthesis(text)) Fail(*failed, text);
  return 0;
}
