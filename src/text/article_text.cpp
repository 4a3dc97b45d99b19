#include "text/article_text.h"

#include "core/text_codec.h"

namespace tovrin {
namespace {

// The document's marks that stand for a line break in its plain text.
bool IsBreakMark(char16_t c) {
  return c == u'\n' || c == u'\u2028' || c == u'\u2029' || c == u'\uFDD0' || c == u'\uFDD1';
}

}  // namespace

LineBreak LineBreakOf(std::string_view text) {
  return text.find("\r\n") != std::string_view::npos ? LineBreak::CrLf : LineBreak::Lf;
}

std::string ArticleText(std::u16string_view raw, LineBreak lineBreak) {
  const std::u16string_view breakText = lineBreak == LineBreak::CrLf ? u"\r\n" : u"\n";
  std::u16string text;
  text.reserve(raw.size());
  for (const char16_t c : raw) {
    if (IsBreakMark(c))
      text += breakText;
    else
      text += c;
  }
  return Utf16ToUtf8(text);
}

}  // namespace tovrin
