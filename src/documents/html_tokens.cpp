/*
 * Cuts the source into byte ranges, choosing the kind of token by the characters after a '<'. The
 * state is the position and, after the start tag of a raw text element, the end tag to look for;
 * Next() consults that first, so markup inside a script is not taken for tags. Each token ends
 * past its beginning, so a loop over Next() comes to an end, and an unterminated construct runs to
 * the end of the source. Attribute text and values are views into the source, which must outlive
 * them.
 */
#include "documents/html_tokens.h"

#include "core/ascii_case.h"

namespace tovrin {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// A '/' ends a name too, so "<br/>" is named "br".
bool EndsName(char c) { return IsSpace(c) || c == '/' || c == '>'; }

bool IsRawTextElement(std::string_view name) {
  return name == "script" || name == "style" || name == "title" || name == "textarea" || name == "xmp";
}

// Finds `needle` from `from` on, ignoring the case of ASCII letters.
size_t FindIgnoringCase(std::string_view haystack, std::string_view needle, size_t from) {
  // The sum, unlike a subtraction from the size, cannot wrap round when the needle is longer than
  // the haystack.
  for (size_t i = from; i + needle.size() <= haystack.size(); ++i)
    if (EqualsIgnoringAsciiCase(haystack.substr(i, needle.size()), needle)) return i;
  return std::string_view::npos;
}

// The end of a tag beginning at `from`: just past the first '>' outside quotes.
size_t TagEnd(std::string_view s, size_t from) {
  char quote = 0;
  for (size_t i = from; i < s.size(); ++i) {
    if (quote) {
      if (s[i] == quote) quote = 0;
    } else if (s[i] == '"' || s[i] == '\'') {
      // A quote opens only after '=' or white space, so the apostrophe in title=it's does not hide
      // the '>' and swallow the text behind it.
      if (i > 0 && (s[i - 1] == '=' || IsSpace(s[i - 1]))) quote = s[i];
    } else if (s[i] == '>') {
      return i + 1;
    }
  }
  return s.size();
}

// A declaration's end: past its '>', skipping an internal subset in [ ].
size_t DeclarationEnd(std::string_view s, size_t from) {
  // In <!DOCTYPE x [<!ENTITY a "b">]> the first '>' is met at depth 1 and passed; the last one, at
  // depth 0, ends the declaration.
  int brackets = 0;
  for (size_t i = from; i < s.size(); ++i) {
    if (s[i] == '[') ++brackets;
    else if (s[i] == ']' && brackets > 0) --brackets;
    else if (s[i] == '>' && brackets == 0) return i + 1;
  }
  return s.size();
}

size_t PastMarker(std::string_view s, std::string_view marker, size_t from) {
  const size_t found = s.find(marker, from);
  return found == std::string_view::npos ? s.size() : found + marker.size();
}

}  // namespace

bool HtmlTokenizer::Next(HtmlToken& token) {
  if (at_ >= source_.size()) return false;
  // A fresh token is of kind Text, so the text branches below set only its end.
  token = HtmlToken{};
  token.begin = at_;
  if (!rawTextEnd_.empty()) {
    TakeRawText(token);
  } else if (source_[at_] != '<' || at_ + 1 >= source_.size()) {
    const size_t next = source_.find('<', at_ + 1);
    token.end = next == std::string_view::npos ? source_.size() : next;
  } else if (source_[at_ + 1] == '!' || source_[at_ + 1] == '?') {
    TakeOther(token);
  } else if (IsLetter(source_[at_ + 1]) || (source_[at_ + 1] == '/' && at_ + 2 < source_.size() && IsLetter(source_[at_ + 2]))) {
    TakeTag(token);
  } else {  // a lone '<' is text
    // Searching from behind the '<' gets past it: "a < b" gives the two tokens "a " and "< b".
    const size_t next = source_.find('<', at_ + 1);
    token.end = next == std::string_view::npos ? source_.size() : next;
  }
  at_ = token.end;
  return true;
}

void HtmlTokenizer::TakeTag(HtmlToken& token) {
  const bool endTag = source_[at_ + 1] == '/';
  token.kind = endTag ? HtmlToken::Kind::EndTag : HtmlToken::Kind::StartTag;
  size_t i = at_ + (endTag ? 2 : 1);
  const size_t nameStart = i;
  while (i < source_.size() && !EndsName(source_[i])) ++i;
  token.name = AsciiLowerCopy(source_.substr(nameStart, i - nameStart));
  token.end = TagEnd(source_, i);
  // Where the attribute text stops: at the '>', or at the end of the source when the tag is cut
  // off. For "<br/>" at offset 0, i is 3, token.end 5 and close 4; the '/' at 3 makes it
  // self-closing and leaves the attribute text empty.
  const size_t close = source_[token.end - 1] == '>' ? token.end - 1 : token.end;
  token.selfClosing = close > i && source_[close - 1] == '/';
  token.attributes = source_.substr(i, close - i - (token.selfClosing ? 1 : 0));
  // Stored without the '>', since white space may come before it. A self-closing "<script/>" has
  // no content to skip, so what follows is read as usual.
  if (!endTag && !token.selfClosing && IsRawTextElement(token.name)) rawTextEnd_ = "</" + token.name;
}

void HtmlTokenizer::TakeOther(HtmlToken& token) {
  token.kind = HtmlToken::Kind::Other;
  const std::string_view rest = source_.substr(at_);
  // The longer openers are tested first, because the last branch takes whatever else starts with
  // "<!".
  if (rest.starts_with("<!--")) token.end = PastMarker(source_, "-->", at_ + 4);
  else if (rest.starts_with("<![CDATA[")) token.end = PastMarker(source_, "]]>", at_ + 9);
  else if (rest.starts_with("<?")) token.end = PastMarker(source_, ">", at_ + 2);
  else token.end = DeclarationEnd(source_, at_ + 2);
}

void HtmlTokenizer::TakeRawText(HtmlToken& token) {
  size_t found = at_;
  // The end tag's name must end there: "</scripts" does not close <script>.
  while ((found = FindIgnoringCase(source_, rawTextEnd_, found)) != std::string_view::npos) {
    const size_t after = found + rawTextEnd_.size();
    // An end tag cut off by the end of the source still ends the content.
    if (after >= source_.size() || EndsName(source_[after])) break;
    found = after;
  }
  token.end = found == std::string_view::npos ? source_.size() : found;
  rawTextEnd_.clear();
  // rawTextEnd_ is already cleared, so this call reads the end tag and cannot come back here. The
  // outer Next() then sets at_ to the same end once more.
  if (token.end == at_) Next(token);  // empty content: go straight to the end tag
}

// Walks the attributes from left to right and returns at the first match, so the first of several
// duplicates counts, as in browsers. An attribute without a value gives an empty view rather than
// nothing, which lets callers test for its presence.
std::optional<std::string_view> HtmlAttribute(std::string_view a, std::string_view name) {
  size_t i = 0;
  while (i < a.size()) {
    while (i < a.size() && (IsSpace(a[i]) || a[i] == '/')) ++i;
    const size_t nameStart = i;
    while (i < a.size() && !IsSpace(a[i]) && a[i] != '=' && a[i] != '/') ++i;
    const std::string_view attribute = a.substr(nameStart, i - nameStart);
    while (i < a.size() && IsSpace(a[i])) ++i;
    std::string_view value;
    if (i < a.size() && a[i] == '=') {
      ++i;
      while (i < a.size() && IsSpace(a[i])) ++i;
      if (i < a.size() && (a[i] == '"' || a[i] == '\'')) {
        const size_t close = a.find(a[i], i + 1);
        // Without a closing quote the value runs to the end of the attribute text.
        const size_t valueEnd = close == std::string_view::npos ? a.size() : close;
        value = a.substr(i + 1, valueEnd - i - 1);
        // This may be one past the size; the loops test with '<', so the walk simply ends.
        i = valueEnd + 1;
      } else {
        const size_t valueStart = i;
        while (i < a.size() && !IsSpace(a[i])) ++i;
        value = a.substr(valueStart, i - valueStart);
      }
    }
    if (!attribute.empty() && EqualsIgnoringAsciiCase(attribute, name)) return value;
    if (attribute.empty() && i == nameStart) ++i;  // a stray character: step over it
  }
  return std::nullopt;
}

}  // namespace tovrin
