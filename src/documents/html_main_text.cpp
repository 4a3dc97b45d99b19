/*
 * Reduces an HTML page to the markup worth reading, in one pass over its tokens. A start tag is
 * judged for dropping, then written, then pushed; an end tag is written before its element is
 * popped, so the depth counters describe what surrounds a token at the moment it is written. Kept
 * tokens are copied from the source into up to three buffers at once (body, main region, newest
 * article), because the winning region is known only at the end. Run() must succeed before
 * Result() is taken.
 */
#include "documents/html_main_text.h"

#include <vector>

#include "core/ascii_case.h"
#include "documents/html_element_rules.h"
#include "documents/html_tokens.h"

namespace tovrin {
namespace {

// The mere presence of `hidden` is enough, whatever its value.
bool IsHidden(std::string_view attributes) {
  if (HtmlAttribute(attributes, "hidden")) return true;
  const auto ariaHidden = HtmlAttribute(attributes, "aria-hidden");
  if (ariaHidden && EqualsIgnoringAsciiCase(*ariaHidden, "true")) return true;
  if (const auto style = HtmlAttribute(attributes, "style")) {
    // Lower case and without blanks, so that "Display: None" is found as "display:none".
    std::string compact;
    for (char c : AsciiLowerCopy(*style))
      if (c != ' ' && c != '\t' && c != '\n') compact += c;
    if (compact.find("display:none") != std::string::npos) return true;
  }
  return false;
}

// An EPUB's cover and title page repeat the book's metadata: no text to read.
bool IsEpubFrontPage(std::string_view attributes) {
  const auto type = HtmlAttribute(attributes, "epub:type");
  if (!type) return false;
  // Spaces around both the list and the word make only whole words match: "frontmatter cover"
  // does, "coverage" does not.
  const std::string types = " " + AsciiLowerCopy(*type) + " ";
  return types.find(" cover ") != std::string::npos || types.find(" titlepage ") != std::string::npos;
}

bool HasRole(std::string_view attributes, std::string_view role) {
  const auto value = HtmlAttribute(attributes, "role");
  return value && EqualsIgnoringAsciiCase(*value, role);
}

// One pass over the page: it keeps open elements on a stack and writes every
// token that is to be read to each region it lies in; the caller then picks
// the region.
class MainTextFilter {
 public:
  MainTextFilter(std::string_view html, int maxDepth) : html_(html), maxDepth_(maxDepth) {}

  bool Run() {
    HtmlTokenizer tokenizer(html_);
    HtmlToken token;
    while (tokenizer.Next(token)) {
      // Comments, declarations and CDATA sections arrive as Other, match no branch and so are left
      // out.
      if (token.kind == HtmlToken::Kind::StartTag) Open(token);
      else if (token.kind == HtmlToken::Kind::EndTag) Close(token);
      else if (token.kind == HtmlToken::Kind::Text) Text(token);
      if (static_cast<int>(stack_.size()) > maxDepth_) return false;
    }
    return true;
  }

  std::string Result() const {
    // Two or more outermost articles, as on a page that lists posts, rule the articles out, and
    // the body is taken.
    const std::string& region = !main_.empty() ? main_ : articles_.size() == 1 ? articles_[0] : body_;
    return "<title>" + title_ + "</title>" + region;
  }

 private:
  struct Element {
    std::string name;
    bool drops = false;    // starts a subtree that is left out
    bool main = false;     // the main region's root
    bool article = false;  // an article's root
  };

  // The order matters. Implied closings come first, so that the tests below see the element's real
  // parents. The tag is written before the push, so a region's own start tag goes to the text
  // around it and not into the region.
  void Open(const HtmlToken& t) {
    while (!stack_.empty() && ClosesImplicitly(t.name, stack_.back().name)) Pop();
    Element e{t.name};
    e.drops = Drops(t);
    // mainSeen_ is set when a main region closes, so another one later in the page adds nothing to
    // main_.
    e.main = !e.drops && !mainSeen_ && (t.name == "main" || HasRole(t.attributes, "main"));
    e.article = !e.drops && t.name == "article" && articleDepth_ == 0;
    const bool leaf = IsVoidElement(t.name) || t.selfClosing;
    if (!e.drops && dropDepth_ == 0) {
      Write(t);
      // "<p/>" becomes "<p/></p>": HTML ignores the slash on such an element and would leave it
      // open.
      if (t.selfClosing && !IsVoidElement(t.name)) WriteText("</" + t.name + ">");
    }
    // A title inside a dropped <head> still counts, one inside any other dropped subtree does not.
    // The first title that has text wins.
    if (t.name == "title" && !t.selfClosing) inTitle_ = title_.empty() && (dropDepth_ == 0 || dropRoot_ == "head");
    if (!leaf) Push(std::move(e));
  }

  bool Drops(const HtmlToken& t) const {
    if (IsNeverRead(t.name) || IsHidden(t.attributes) || IsChromeRoleOf(t.attributes) || IsEpubFrontPage(t.attributes))
      return true;
    return (t.name == "header" || t.name == "footer") && sectioningDepth_ == 0;
  }

  static bool IsChromeRoleOf(std::string_view attributes) {
    const auto role = HtmlAttribute(attributes, "role");
    return role && IsChromeRole(AsciiLowerCopy(*role));
  }

  void Close(const HtmlToken& t) {
    inTitle_ = false;
    // One more than the index of the matching element. With div, b and i open, </b> gives 2, so i
    // and b are popped and div stays.
    size_t match = stack_.size();
    while (match > 0 && stack_[match - 1].name != t.name) --match;
    if (match == 0) return;  // nothing of that name is open
    if (dropDepth_ == 0) Write(t);
    while (stack_.size() >= match) Pop();
  }

  void Text(const HtmlToken& t) {
    if (inTitle_) title_.append(html_.substr(t.begin, t.end - t.begin));
    else if (dropDepth_ == 0) Write(t);
  }

  void Push(Element e) {
    // Only the outermost dropped element sets the root; drops nested in it just raise the count.
    if (e.drops && dropDepth_++ == 0) dropRoot_ = e.name;
    if (e.main) ++mainDepth_;
    if (e.article) articles_.emplace_back(), ++articleDepth_;
    if (IsSectioning(e.name)) ++sectioningDepth_;
    stack_.push_back(std::move(e));
  }

  void Pop() {
    // A reference into the stack, so its flags must be read before pop_back().
    const Element& e = stack_.back();
    if (e.drops) --dropDepth_;
    if (e.main) --mainDepth_, mainSeen_ = true;
    if (e.article) --articleDepth_;
    if (IsSectioning(e.name)) --sectioningDepth_;
    stack_.pop_back();
  }

  void Write(const HtmlToken& t) { WriteText(html_.substr(t.begin, t.end - t.begin)); }

  void WriteText(std::string_view text) {
    body_.append(text);
    if (mainDepth_ > 0) main_.append(text);
    if (articleDepth_ > 0) articles_.back().append(text);
  }

  // A view, so the page's text must outlive the filter.
  std::string_view html_;
  int maxDepth_;
  std::vector<Element> stack_;
  int dropDepth_ = 0;
  std::string dropRoot_;
  int mainDepth_ = 0;
  bool mainSeen_ = false;
  int articleDepth_ = 0;
  int sectioningDepth_ = 0;
  bool inTitle_ = false;
  std::string title_, body_, main_;
  std::vector<std::string> articles_;
};

}  // namespace

std::optional<std::string> HtmlMainText(std::string_view html, int maxDepth) {
  MainTextFilter filter(html, maxDepth);
  if (!filter.Run()) return std::nullopt;
  return filter.Result();
}

}  // namespace tovrin
