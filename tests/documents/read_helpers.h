#pragma once
// What the reader tests compare: a document's text, or the reason it failed.

#include <string>
#include <string_view>

#include "documents/open_document.h"

namespace tovrin::test {

// The first chapter's text, or "error: <English reason>".
inline std::string TextOf(const DocumentResult& result) {
  if (!result) return "error: " + std::string(DocumentFaultReason(result.error.fault));
  return result.document->chapters.front().text;
}

inline std::string ReadText(std::string_view bytes, std::string_view name) {
  return TextOf(ReadDocumentBytes(bytes, name));
}

inline std::string Repeat(std::string_view piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

inline std::string ErrorText(DocumentFault fault) { return "error: " + std::string(DocumentFaultReason(fault)); }

}  // namespace tovrin::test
