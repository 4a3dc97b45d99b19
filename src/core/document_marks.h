#pragma once
// A rich text document keeps markers in its raw text where it has pictures
// (U+FFFC), table cells and frames (U+FDD0, U+FDD1), line and paragraph
// breaks (U+2028, U+2029); pasted web text also brings non-breaking spaces
// (U+00A0). Each counts as one position in the document.

namespace tovrin {

// What a voice reads in place of a marker: one space, or one line break
// where the document breaks the text. Any other unit comes back unchanged,
// so a position in the replaced text is the same position in the document.
constexpr char16_t SpokenMarkReplacement(char16_t c) {
  switch (c) {
    case u'\uFFFC':  // picture or other embedded object
    case u'\u00A0':  // non-breaking space
      return u' ';
    case u'\uFDD0':  // table cell or frame begins
    case u'\uFDD1':  // table cell or frame ends
    case u'\u2028':  // line break
    case u'\u2029':  // paragraph break
      return u'\n';
    default:
      return c;
  }
}

}  // namespace tovrin
