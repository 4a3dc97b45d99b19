#pragma once
// The text Flite reads: plain ASCII, since Flite's lexicon and tokenizer know
// nothing else. Accented Latin letters lose their accents, typographic quotes
// and dashes become their ASCII forms, and characters Flite cannot say (Chinese
// among them) become blanks: their words are passed over, and the word events
// give them times between their neighbours. Markup tags become one blank and
// entities their character. Pure logic. Private to the runtime.

#include <cstddef>
#include <string_view>

#include "speech/runtime/word_events.h"

namespace tovrin::speech::detail {

// EngineText::utf8 is ASCII; codePointToUtf16 maps each of its bytes (and the
// end) to the UTF-16 unit it comes from.
EngineText PrepareFliteText(std::u16string_view text, bool isMarkup);

// Where a piece of text for Flite ends: after the sentence that starts at
// start, as one utterance. A very long sentence is cut at a clause break or
// between words; the first piece of a Speak call to the sound output is cut
// after a few words, so its sound starts at once.
size_t FlitePieceEnd(std::u16string_view text, size_t start, bool isMarkup, bool first);

}  // namespace tovrin::speech::detail
