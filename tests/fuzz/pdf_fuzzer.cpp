// libFuzzer target for PDF files: poppler's text layer and our layout of it.
#include <cstdint>
#include <string_view>

#include "documents/pdf_reader.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tovrin::fuzz::CheckResult(tovrin::ReadPdf(bytes, "a.pdf", {}));
  return 0;
}
