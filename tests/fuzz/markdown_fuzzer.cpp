// libFuzzer target for Markdown files: front matter and Qt's importer.
#include <cstdint>
#include <string_view>

#include "documents/open_document.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tovrin::fuzz::CheckResult(tovrin::ReadDocumentBytes(bytes, "notes.md"));
  return 0;
}
