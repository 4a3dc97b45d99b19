#pragma once
// The part of an HTML page worth reading aloud, as HTML again for Qt's
// importer. The region is the page's <main> (or role="main") when it has
// one, else its only <article>, else all of its body. Within it go the
// things that are not text to read: scripts, styles, navigation, asides,
// forms and their controls, embedded media, hidden elements (hidden,
// aria-hidden, display:none), an EPUB's cover and title page (epub:type),
// and the page's own header and footer - a header or footer inside an
// article, a section or the main region stays.
// The page's <title> is kept in front.
//
// Open elements are tracked with the closing rules browsers use for
// paragraphs, list items and table cells, so sloppy pages nest as deep as
// they look; a page nested deeper than `maxDepth` is refused (Qt's importer
// slows down with the square of the depth).

#include <optional>
#include <string>
#include <string_view>

namespace tovrin {

inline constexpr int kMaxHtmlDepth = 512;

// Nothing when the page is nested deeper than maxDepth.
std::optional<std::string> HtmlMainText(std::string_view html, int maxDepth = kMaxHtmlDepth);

}  // namespace tovrin
