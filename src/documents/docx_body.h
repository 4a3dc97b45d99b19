#pragma once
// The walk over a DOCX main part (word/document.xml), kept apart from the
// archive so it can be tested on XML alone.

#include <QString>
#include <optional>
#include <string>

#include "documents/document_fault.h"
#include "documents/paragraph_text.h"

namespace tovrin {

struct DocxBody {
  ParagraphText text;
  QString firstHeading;  // the first paragraph in a Title or Heading 1 style
};

std::optional<DocumentError> ReadDocxBody(const std::string& xml, DocxBody& body);

}  // namespace tovrin
