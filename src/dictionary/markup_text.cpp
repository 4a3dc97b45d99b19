#include "dictionary/markup_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "core/ascii_case.h"
#include "core/text_codec.h"

namespace tovrin::dictionary {
namespace {

// Tags that end a line. XDXF's <tr> is a transcription, HTML's a table row.
constexpr std::array<std::string_view, 21> kHtmlBlockTags = {
    "br", "p", "div", "li", "tr", "ul", "ol", "table", "blockquote", "h1", "h2",
    "h3", "h4", "h5", "h6", "dd", "dt", "dl", "hr", "pre", "section"};
constexpr std::array<std::string_view, 6> kXmlBlockTags = {"br", "p", "div", "li", "def", "blockquote"};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string TagName(std::string_view tag) {  // tag: the text between < and >
  size_t i = tag.empty() || tag[0] != '/' ? 0 : 1;
  size_t end = i;
  while (end < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[end])) || tag[end] == ':')) ++end;
  return AsciiLowerCopy(tag.substr(i, end - i));
}

bool IsBlockTag(const std::string& name, Markup kind) {
  if (kind == Markup::Html) return std::find(kHtmlBlockTags.begin(), kHtmlBlockTags.end(), name) != kHtmlBlockTags.end();
  return std::find(kXmlBlockTags.begin(), kXmlBlockTags.end(), name) != kXmlBlockTags.end();
}

// One pass over the markup. Every search runs forward from where the last
// one ended, so no input makes the pass slower than linear.
class MarkupScanner {
 public:
  MarkupScanner(std::string_view markup, Markup kind) : markup_(markup), kind_(kind) {}

  std::string Text() {
    out_.reserve(markup_.size());
    for (size_t i = 0; i < markup_.size();) {
      const char c = markup_[i];
      size_t next = std::string_view::npos;
      if (c == '<') next = SkipTag(i);
      else if (c == '&') next = DecodeReference(i);
      else if (kind_ == Markup::Html && IsSpace(c)) next = CollapseSpace(i);
      if (next == std::string_view::npos) {
        out_ += c;
        next = i + 1;
      }
      i = next;
    }
    return TidyLines(out_);
  }

 private:
  // Where the text resumes after the tag that starts at `lt`; npos when the
  // '<' opens no tag and is text.
  size_t SkipTag(size_t lt) {
    if (markup_.substr(lt, 4) == "<!--") return After(markup_.find("-->", lt + 4), 3);
    if (nextGt_ != std::string_view::npos && nextGt_ <= lt) nextGt_ = markup_.find('>', lt + 1);
    const size_t gt = nextGt_;
    if (gt == std::string_view::npos) return std::string_view::npos;
    const std::string_view tag = markup_.substr(lt + 1, gt - lt - 1);
    const std::string name = TagName(tag);
    const bool closing = tag.starts_with('/');
    if (name.empty() && !closing && !tag.starts_with('!') && !tag.starts_with('?'))
      return std::string_view::npos;  // "a < b" in running text
    if ((name == "script" || name == "style") && !closing) return SkipElement(name, gt);
    if (IsBlockTag(name, kind_)) out_ += '\n';
    return gt + 1;
  }

  // Past the tag that closes a script or style element opened before `from`.
  size_t SkipElement(const std::string& name, size_t from) {
    if (lower_.empty()) lower_ = AsciiLowerCopy(markup_);
    const size_t close = lower_.find("</" + name, from);
    return close == std::string::npos ? markup_.size() : After(markup_.find('>', close), 1);
  }

  size_t After(size_t found, size_t length) const {
    return found == std::string_view::npos ? markup_.size() : found + length;
  }

  // Where the text resumes after the reference that starts at `amp`; npos
  // when the '&' starts none and is text.
  size_t DecodeReference(size_t amp) {
    const size_t semi = markup_.substr(amp, 12).find(';');
    if (semi == std::string_view::npos) return std::string_view::npos;
    const std::string text = DecodeCharacterReference(markup_.substr(amp + 1, semi - 1));
    if (text.empty()) return std::string_view::npos;
    out_ += text;
    return amp + semi + 1;
  }

  size_t CollapseSpace(size_t i) {
    if (!out_.empty() && !IsSpace(out_.back())) out_ += ' ';
    return i + 1;
  }

  std::string_view markup_;
  Markup kind_;
  std::string out_;
  std::string lower_;  // made for the first script or style element
  size_t nextGt_ = 0;  // the first '>' past the latest '<' looked at
};

}  // namespace

std::string DecodeCharacterReference(std::string_view name) {
  if (name == "lt") return "<";
  if (name == "gt") return ">";
  if (name == "amp") return "&";
  if (name == "quot") return "\"";
  if (name == "apos") return "'";
  if (name == "nbsp") return " ";
  if (name.size() < 2 || name[0] != '#') return {};
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  uint32_t code = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
  if (ec != std::errc() || end != digits.data() + digits.size() || code == 0 || code > 0x10FFFF ||
      (code >= 0xD800 && code < 0xE000))
    return {};
  std::string text;
  AppendUtf8(text, code);
  return text;
}

std::string MarkupToText(std::string_view markup, Markup kind) {
  return MarkupScanner(markup, kind).Text();
}

std::string TidyLines(std::string_view text) {
  std::string out;
  bool blankPending = false;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    while (!line.empty() && IsSpace(line.front())) line.remove_prefix(1);
    while (!line.empty() && IsSpace(line.back())) line.remove_suffix(1);
    if (line.empty()) {
      blankPending = !out.empty();
    } else {
      if (!out.empty()) out += blankPending ? "\n\n" : "\n";
      out += line;
      blankPending = false;
    }
    start = end + 1;
  }
  return out;
}

}  // namespace tovrin::dictionary
