/*
 * Turns a page's bytes into UTF-8, and the UTF-8 into a chapter's title and paragraphs. The
 * general text decoder goes first; only when it had to guess is a charset declared in the page
 * tried on the original bytes. Reading then narrows the markup with HtmlMainText() before Qt
 * parses it, which also keeps pages nested too deeply away from the importer.
 */
#include "documents/html_reader.h"

#include <QTextDocument>

#include "core/ascii_case.h"
#include "documents/html_main_text.h"
#include "documents/html_tokens.h"
#include "documents/text_decoding.h"

namespace tovrin {
namespace {

// A declaration of the charset is only honoured in the page's first bytes.
constexpr size_t kDeclarationWindow = 4096;

// Searches a lower-case copy but cuts the value from the original; both have the same length, so
// the offsets agree. In "text/html; charset=UTF-8" the match is at 11, so the value starts at 19
// and is "UTF-8".
std::string CharsetInContentType(std::string_view content) {
  const std::string lower = AsciiLowerCopy(content);
  const size_t at = lower.find("charset=");
  if (at == std::string::npos) return {};
  size_t begin = at + 8, end = begin;
  while (end < content.size() && content[end] != ';' && content[end] != ' ' && content[end] != '"') ++end;
  return std::string(content.substr(begin, end - begin));
}

std::string XmlDeclarationEncoding(std::string_view declaration) {
  const size_t at = declaration.find("encoding=");
  // The value starts ten characters on, after the nine of "encoding=" and the quote. The size test
  // makes sure that there is a character where the quote is read.
  if (at == std::string_view::npos || at + 10 > declaration.size()) return {};
  const char quote = declaration[at + 9];
  const size_t end = declaration.find(quote, at + 10);
  return end == std::string_view::npos ? std::string() : std::string(declaration.substr(at + 10, end - at - 10));
}

std::string MetaCharset(std::string_view attributes) {
  if (const auto charset = HtmlAttribute(attributes, "charset")) return std::string(*charset);
  const auto equiv = HtmlAttribute(attributes, "http-equiv");
  const auto content = HtmlAttribute(attributes, "content");
  if (equiv && content && EqualsIgnoringAsciiCase(*equiv, "content-type")) return CharsetInContentType(*content);
  return {};
}

}  // namespace

std::string DeclaredCharset(std::string_view bytes) {
  const std::string_view head = bytes.substr(0, kDeclarationWindow);
  if (head.starts_with("<?xml")) return XmlDeclarationEncoding(head.substr(0, head.find('>')));
  HtmlTokenizer tokenizer(head);
  HtmlToken token;
  // Going through the tokenizer keeps a <meta> inside a comment or a script from counting.
  while (tokenizer.Next(token)) {
    if (token.kind != HtmlToken::Kind::StartTag || token.name != "meta") continue;
    // A <meta> that names no charset, such as one for the viewport, is passed over and the search
    // goes on.
    if (std::string charset = MetaCharset(token.attributes); !charset.empty()) return charset;
  }
  return {};
}

std::string HtmlWithDeclaredCharset(DecodedText text, std::string_view bytes) {
  const bool guessed = text.source == EncodingSource::Detected || text.source == EncodingSource::Fallback;
  // When the page declares nothing, or DecodeAsCharset() gives nothing for the declared name, the
  // guess stands.
  if (guessed)
    if (const std::string declared = DeclaredCharset(bytes); !declared.empty())
      if (std::optional<std::string> asDeclared = DecodeAsCharset(bytes, declared)) return std::move(*asDeclared);
  return std::move(text.utf8);
}

std::optional<std::string> DecodeHtml(std::string_view bytes) {
  std::optional<DecodedText> decoded = DecodeText(bytes);
  if (!decoded) return std::nullopt;
  return HtmlWithDeclaredCharset(std::move(*decoded), bytes);
}

std::optional<DocumentError> ReadHtmlChapter(std::string_view utf8, RichTextChapter& chapter) {
  const std::optional<std::string> main = HtmlMainText(utf8);
  // Returns before the chapter is touched, so a refused page leaves it as it was.
  if (!main) return DocumentError{DocumentFault::NestedTooDeeply, "HTML nested deeper than " + std::to_string(kMaxHtmlDepth)};
  QTextDocument document;
  // The importer stores the <title> that HtmlMainText() put in front as meta information, where
  // the next step finds it.
  document.setHtml(QString::fromUtf8(main->data(), static_cast<qsizetype>(main->size())));
  chapter.title = SimplifiedLine(document.metaInformation(QTextDocument::DocumentTitle));
  ReadBlocks(document, chapter);
  return std::nullopt;
}

}  // namespace tovrin
