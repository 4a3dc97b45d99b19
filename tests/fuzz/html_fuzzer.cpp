// libFuzzer target for HTML pages: decoding, the main-text filter and Qt's
// importer, as for a file named .html.
#include <cstdint>
#include <string_view>

#include "documents/html_main_text.h"
#include "documents/open_document.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The filter alone too: it sees every byte, also where decoding refuses.
  if (const std::optional<std::string> main = tovrin::HtmlMainText(bytes)) (void)main->size();
  tovrin::fuzz::CheckResult(tovrin::ReadDocumentBytes(bytes, "page.html"));
  return 0;
}
