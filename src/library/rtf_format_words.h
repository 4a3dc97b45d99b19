#pragma once
// The control words that set character and paragraph formats, applied to
// the format state a group carries.

#include <optional>
#include <string_view>
#include <vector>

#include "library/rtf_sink.h"
#include "library/rtf_tokenizer.h"

namespace tovrin {

struct RtfFormatState {
  RtfCharFormat chars;  // fontFamily stays empty: the reader names the font
  int font = -1;        // \f number; -1 until a \f or \plain says otherwise
  bool hidden = false;  // \v
  RtfParaFormat para;
};

using RtfColorTable = std::vector<std::optional<RtfColor>>;

// True when the word is a character format word (applied to state.chars,
// font, hidden) and applies it.
bool ApplyCharFormatWord(const RtfToken& word, const RtfColorTable& colors, RtfFormatState& state);
// True when the word is a paragraph format word (applied to state.para).
bool ApplyParaFormatWord(const RtfToken& word, RtfFormatState& state);

}  // namespace tovrin
