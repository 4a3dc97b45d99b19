// libFuzzer target for the walk over a DOCX main part: any XML (or not)
// gives paragraphs or a reason, within the nesting and entity limits.
#include <cstdint>
#include <string>

#include "documents/docx_body.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string xml(reinterpret_cast<const char*>(data), size);
  tovrin::DocxBody body;
  if (const auto error = tovrin::ReadDocxBody(xml, body); error && tovrin::DocumentFaultText(error->fault).empty())
    std::abort();
  tovrin::fuzz::CheckText(body.text.Utf8());
  return 0;
}
