// libFuzzer target for EPUB books: the archive, container, package, table
// of contents and chapters, as for a file named .epub.
#include <cstdint>
#include <string_view>

#include "documents/open_document.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tovrin::fuzz::CheckResult(tovrin::ReadDocumentBytes(bytes, "book.epub"));
  return 0;
}
