#pragma once
// Markdown through Qt's importer (GitHub dialect): headings, paragraphs,
// list items and table cells become paragraphs, markup leaves nothing.
// A YAML front matter block at the top is left out; its "title:" is the
// document's title. Qt's importer (md4c) copes with any nesting in time
// proportional to the text, so nothing is refused.

#include <string_view>

#include "documents/rich_text_blocks.h"

namespace tovrin {

void ReadMarkdownChapter(std::string_view utf8, RichTextChapter& chapter);

}  // namespace tovrin
