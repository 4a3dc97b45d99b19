#pragma once
// The word "朗读单词" reads: the letters around the caret, and where a
// recording of it would be. Pure logic: no widgets.

#include <optional>
#include <string>
#include <string_view>

namespace tovrin {

// The letters (iswalpha) around position p, taking in the one character on
// either side when the caret does not touch a letter there: the range runs
// from the first letter before p (or the character just before p) to the
// last letter from p on (or the character at p), clipped to the text.
// Positions count UTF-16 units.
std::u16string ExtractWord(std::u16string_view text, int p);

// ExtractWord without the white space it took in at either end.
std::u16string WordAtCaret(std::u16string_view text, int p);

// "voice/<first character>/<word>.mp3", the recording of the word as the
// data folders keep it (case as in the text); nothing for a word that could
// name a path outside its folder: one holding "/" or NUL, or "." or "..".
std::optional<std::string> RecordingName(std::u16string_view word);

}  // namespace tovrin
