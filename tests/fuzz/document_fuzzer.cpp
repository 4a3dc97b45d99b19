// libFuzzer target for the entry point: format detection and every reader
// behind it, the ZIP of DOCX files included. The first byte picks the
// name, so extensions play their part too.
#include <cstdint>
#include <string_view>

#include "documents/open_document.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static constexpr const char* kNames[] = {"a.txt", "a.html", "a.md", "a.docx", "a.epub", "a.pdf", "a.rtf", "a"};
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  tovrin::fuzz::CheckResult(tovrin::ReadDocumentBytes(bytes, kNames[data[0] % std::size(kNames)]));
  return 0;
}
