/*
 * Answers yes-or-no questions about HTML elements and roles from fixed lists, keeping no state
 * between calls. Names are compared exactly and the lists are in lower case, so callers must pass
 * lower case. ClosesImplicitly relates two elements, for end tags that HTML allows to be left out;
 * the other public functions test one name for membership in a group.
 */
#include "documents/html_element_rules.h"

#include <algorithm>
#include <initializer_list>

namespace tovrin {
namespace {

bool In(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsBlock(std::string_view name) {
  return In(name, {"address", "article", "aside", "blockquote", "details", "div", "dl", "fieldset", "figure",
                   "footer", "form", "h1", "h2", "h3", "h4", "h5", "h6", "header", "hr", "main", "menu", "nav",
                   "ol", "p", "pre", "section", "table", "ul"});
}

}  // namespace

bool IsVoidElement(std::string_view name) {
  return In(name, {"area", "base", "br", "col", "embed", "hr", "img", "input", "keygen", "link", "meta",
                   "param", "source", "track", "wbr"});
}

// Judges one open element at a time. For a new "tr" inside an open "td", both "td" and the "tr"
// around it give true, each in its own call. A "div" ends an open "p", a "span" does not.
bool ClosesImplicitly(std::string_view opening, std::string_view open) {
  if (open == "p") return IsBlock(opening) || opening == "li" || opening == "dt" || opening == "dd";
  if (open == "li") return opening == "li";
  if (open == "dt" || open == "dd") return opening == "dt" || opening == "dd";
  if (open == "td" || open == "th") return In(opening, {"td", "th", "tr", "tbody", "thead", "tfoot"});
  if (open == "tr") return In(opening, {"tr", "tbody", "thead", "tfoot"});
  if (open == "thead" || open == "tbody") return In(opening, {"tbody", "tfoot"});
  if (open == "option") return opening == "option" || opening == "optgroup";
  // No start tag closes other elements, such as an open "div".
  return false;
}

// "input" and "embed" are void elements as well, so they have no content or end tag to wait for.
bool IsNeverRead(std::string_view name) {
  return In(name, {"script", "style", "noscript", "template", "nav", "aside", "form", "button", "select",
                   "textarea", "input", "iframe", "object", "embed", "svg", "math", "canvas", "audio",
                   "video", "map", "dialog", "head", "title"});
}

// Expects a single role: an attribute value with several, such as "navigation menu", matches
// nothing as a whole.
bool IsChromeRole(std::string_view role) {
  return In(role, {"navigation", "banner", "contentinfo", "complementary", "search", "menu", "menubar",
                   "toolbar", "dialog", "alertdialog"});
}

bool IsSectioning(std::string_view name) { return In(name, {"article", "section", "main"}); }

}  // namespace tovrin
