#pragma once
// Splits HTML (or XHTML) source into tags and the text between them, the
// way a browser's tokenizer does in outline: comments, declarations (a
// DOCTYPE with an internal subset included), processing instructions and
// CDATA sections are tokens of their own; the content of script, style,
// title and textarea is raw text up to the element's end tag; a '>' inside
// a quoted attribute value does not end the tag. Tag names are lower case.
// Works on UTF-8 or any ASCII-compatible bytes and never fails: what is
// left at the end is text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin {

struct HtmlToken {
  enum class Kind { Text, StartTag, EndTag, Other };
  Kind kind = Kind::Text;
  size_t begin = 0;              // byte range in the source
  size_t end = 0;
  std::string name;              // tags only
  std::string_view attributes;   // start tags: the raw text after the name
  bool selfClosing = false;      // "<br/>"
};

class HtmlTokenizer {
 public:
  explicit HtmlTokenizer(std::string_view source) : source_(source) {}
  // The next token, or false at the end.
  bool Next(HtmlToken& token);

 private:
  void TakeTag(HtmlToken& token);
  void TakeOther(HtmlToken& token);
  void TakeRawText(HtmlToken& token);

  std::string_view source_;
  size_t at_ = 0;
  std::string rawTextEnd_;  // after <script> and the like: "</script"
};

// The value of an attribute in a start tag's attribute text, without its
// quotes and with its entities left as they are; nothing when absent.
std::optional<std::string_view> HtmlAttribute(std::string_view attributes, std::string_view name);

}  // namespace tovrin
