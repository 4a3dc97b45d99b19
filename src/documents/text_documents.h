#pragma once
// The formats that are text on the outside: RTF (our reader), and decoded
// text read as HTML, Markdown or plain text. Each gives one chapter titled
// by the document's own title or the file's name.

#include <string_view>

#include "documents/open_document.h"
#include "documents/text_decoding.h"

namespace tovrin {

DocumentResult ReadRtfDocument(std::string_view rtf, std::string_view name);

// Whether decoded text is an HTML page: it begins as one ("<!DOCTYPE html",
// "<html", a block element), or begins with '<' and the name ends in .html.
bool LooksLikeHtml(std::string_view text, std::string_view name);
// Markdown is plain text by its content: the name tells (.md, .markdown).
bool IsMarkdownName(std::string_view name);

// `bytes` are the undecoded file, for a charset the page declares.
DocumentResult ReadHtmlDocument(const DecodedText& text, std::string_view bytes, std::string_view name);
DocumentResult ReadMarkdownDocument(const DecodedText& text, std::string_view name);
DocumentResult ReadPlainTextDocument(DecodedText text, std::string_view name);

}  // namespace tovrin
