#pragma once
// HTML pages and EPUB chapters: decoded by their byte-order mark, their
// declared charset or the text decoder's guess; narrowed to their main text
// (html_main_text.h); then read by Qt's HTML importer into paragraphs.

#include <optional>
#include <string>
#include <string_view>

#include "documents/document_fault.h"
#include "documents/rich_text_blocks.h"
#include "documents/text_decoding.h"

namespace tovrin {

// The page's bytes as UTF-8: nothing when they are no text at all.
std::optional<std::string> DecodeHtml(std::string_view bytes);
// The same for a page already decoded: its text, unless the decoding was a
// guess and the page's bytes declare a charset.
std::string HtmlWithDeclaredCharset(DecodedText text, std::string_view bytes);

// The charset a page declares in its first bytes (<meta charset>, the
// http-equiv form, an XML declaration); empty when it declares none.
std::string DeclaredCharset(std::string_view bytes);

// Reads a decoded page; fails only for a page nested too deeply.
std::optional<DocumentError> ReadHtmlChapter(std::string_view utf8, RichTextChapter& chapter);

}  // namespace tovrin
