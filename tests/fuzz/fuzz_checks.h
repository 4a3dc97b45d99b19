#pragma once
// What every document fuzzer asks of a reader's answer: valid UTF-8 text,
// chapters with a title and a word, a reason with its texts on failure.
#include <cstdlib>

#include "core/text_codec.h"
#include "documents/open_document.h"

namespace tovrin::fuzz {

inline void CheckText(const std::string& text) {
  if (!IsValidUtf8(text)) std::abort();
}

inline void CheckResult(const DocumentResult& result) {
  if (!result) {
    if (DocumentFaultText(result.error.fault).empty()) std::abort();
    return;
  }
  if (result.document->chapters.empty() || result.document->title.empty()) std::abort();
  CheckText(result.document->title);
  for (const DocumentChapter& chapter : result.document->chapters) {
    if (chapter.title.empty() || chapter.text.empty()) std::abort();
    CheckText(chapter.title);
    CheckText(chapter.text);
  }
}

}  // namespace tovrin::fuzz
