/*
 * Matches one control word at a time against the words for character or paragraph formats and
 * changes the given state in place. Both functions return false with the state untouched when the
 * word is not theirs, so a caller can try one after the other. Colours are looked up at once, so
 * the colour table has to be read before the words that index it.
 */
#include "rtf/rtf_format_words.h"

#include <algorithm>
#include <array>

namespace tovrin {
namespace {

// A toggle word: on without a parameter or with one other than 0.
bool On(const RtfToken& t) { return !t.hasParam || t.param != 0; }

// Twips a paragraph length may take; beyond this a number is junk.
constexpr int kMaxTwips = 31680;  // 22 inches, the widest page RTF allows

// A missing number counts as 0, and 99999 is cut to 31680.
int Twips(const RtfToken& t) { return t.hasParam ? std::clamp(t.param, -kMaxTwips, kMaxTwips) : 0; }

// Every underline style ends up as the same plain underline, as the format holds a single flag.
bool IsUnderlineWord(std::string_view w) {
  static constexpr std::array<std::string_view, 17> kWords = {
      "ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash",
      "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash",
      "ululdbwave", "ulw", "ulwave"};
  return std::find(kWords.begin(), kWords.end(), w) != kWords.end();
}

// Gives no colour for a missing, negative or too large index. An entry inside the table may be
// empty as well, which gives the same result.
std::optional<RtfColor> ColorAt(const RtfColorTable& colors, const RtfToken& t) {
  if (!t.hasParam || t.param < 0 || static_cast<size_t>(t.param) >= colors.size()) return std::nullopt;
  return colors[t.param];
}

}  // namespace

// A size that is missing or not positive falls back to 24 half points, that is 12 points; larger
// ones are capped at 3276.
bool ApplyCharFormatWord(const RtfToken& t, const RtfColorTable& colors, RtfFormatState& s) {
  const std::string_view w = t.word;
  RtfCharFormat& c = s.chars;
  if (w == "b") c.bold = On(t);
  else if (w == "i") c.italic = On(t);
  else if (w == "strike" || w == "striked") c.strike = On(t);
  else if (IsUnderlineWord(w)) c.underline = On(t);
  else if (w == "ulnone") c.underline = false;
  else if (w == "fs") c.fontSizeHalfPoints = t.hasParam && t.param > 0 ? std::min(t.param, 3276) : 24;
  else if (w == "f") {
    // A font of -1 leaves the choice to the document's default font. After \dbch the same number
    // also becomes the double-byte font, since TextFont() prefers that one for double-byte text.
    s.font = t.hasParam ? t.param : -1;
    if (s.associatedClass == RtfCharClass::DoubleByte) s.doubleByteFont = s.font;
  } else if (w == "af") {
    // For the other classes the word is accepted but changes nothing, so it is not passed on as
    // unknown.
    if (s.associatedClass == RtfCharClass::DoubleByte) s.doubleByteFont = t.hasParam ? t.param : -1;
  } else if (w == "loch") s.charClass = s.associatedClass = RtfCharClass::Low;
  else if (w == "hich") s.charClass = s.associatedClass = RtfCharClass::High;
  else if (w == "dbch") s.charClass = s.associatedClass = RtfCharClass::DoubleByte;
  else if (w == "rtlch") s.associatedClass = RtfCharClass::RightToLeft;
  else if (w == "cf") c.color = ColorAt(colors, t);
  else if (w == "cb" || w == "highlight" || w == "chcbpat") c.background = ColorAt(colors, t);
  else if (w == "super") c.verticalAlign = RtfVerticalAlign::Superscript;
  else if (w == "sub") c.verticalAlign = RtfVerticalAlign::Subscript;
  else if (w == "nosupersub") c.verticalAlign = RtfVerticalAlign::Normal;
  else if (w == "v") s.hidden = On(t);
  else if (w == "plain") {
    // Resets the fonts, the character class and the hidden flag along with the format; a leftover
    // double-byte font would otherwise still win in TextFont(). The paragraph format stays as it
    // is.
    c = RtfCharFormat{};
    s.font = -1;
    s.doubleByteFont = -1;
    s.charClass = s.associatedClass = RtfCharClass::Unset;
    s.hidden = false;
  } else {
    return false;
  }
  return true;
}

// Indents may be negative, as in a hanging first line, but spacing before and after is held at 0
// or more. \pard resets the paragraph format alone and leaves the character format in force.
bool ApplyParaFormatWord(const RtfToken& t, RtfFormatState& s) {
  const std::string_view w = t.word;
  RtfParaFormat& p = s.para;
  if (w == "pard") p = RtfParaFormat{};
  else if (w == "ql") p.alignment = RtfAlignment::Left;
  else if (w == "qc") p.alignment = RtfAlignment::Centre;
  else if (w == "qr") p.alignment = RtfAlignment::Right;
  else if (w == "qj" || w == "qd") p.alignment = RtfAlignment::Justify;
  else if (w == "li" || w == "lin") p.leftIndent = Twips(t);
  else if (w == "ri" || w == "rin") p.rightIndent = Twips(t);
  else if (w == "fi") p.firstLineIndent = Twips(t);
  else if (w == "sb") p.spaceBefore = std::max(0, Twips(t));
  else if (w == "sa") p.spaceAfter = std::max(0, Twips(t));
  else return false;
  return true;
}

}  // namespace tovrin
