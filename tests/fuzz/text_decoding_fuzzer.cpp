// libFuzzer target for the text decoder: any bytes give valid UTF-8 or are
// called binary, without a crash or undefined behaviour.
#include <cstdint>
#include <string_view>

#include "documents/text_decoding.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const std::optional<tovrin::DecodedText> text = tovrin::DecodeText(bytes)) tovrin::fuzz::CheckText(text->utf8);
  return 0;
}
