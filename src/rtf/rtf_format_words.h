#pragma once
// The control words that set character and paragraph formats, applied to
// the format state a group carries.

#include <optional>
#include <string_view>
#include <vector>

#include "rtf/rtf_sink.h"
#include "rtf/rtf_tokenizer.h"

namespace tovrin {

// Which kind of characters follows (\loch, \hich, \dbch). Word gives
// double-byte text the font associated with \dbch (its \af), while \f may
// still name a Latin font. An \af belongs to the class named last, or to
// right-to-left text after \rtlch, which does not change the class of the
// text itself.
enum class RtfCharClass { Unset, Low, High, DoubleByte, RightToLeft };

struct RtfFormatState {
  RtfCharFormat chars;  // fontFamily stays empty: the reader names the font
  int font = -1;        // \f number; -1 until a \f or \plain says otherwise
  int doubleByteFont = -1;  // the \af given after \dbch
  RtfCharClass charClass = RtfCharClass::Unset;  // of the text that follows
  RtfCharClass associatedClass = RtfCharClass::Unset;  // whose font \af sets
  bool hidden = false;  // \v
  RtfParaFormat para;

  // The font the text in this state is set in.
  int TextFont() const {
    return charClass == RtfCharClass::DoubleByte && doubleByteFont >= 0 ? doubleByteFont : font;
  }
  bool SameCharacters(const RtfFormatState& o) const {
    return chars == o.chars && TextFont() == o.TextFont() && hidden == o.hidden;
  }
};

using RtfColorTable = std::vector<std::optional<RtfColor>>;

// True when the word is a character format word (applied to state.chars,
// font, hidden) and applies it.
bool ApplyCharFormatWord(const RtfToken& word, const RtfColorTable& colors, RtfFormatState& state);
// True when the word is a paragraph format word (applied to state.para).
bool ApplyParaFormatWord(const RtfToken& word, RtfFormatState& state);

}  // namespace tovrin
