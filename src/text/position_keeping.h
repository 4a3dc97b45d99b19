#pragma once
// Keeping an article's reading position (a sentence start, in text-box
// positions) valid while its text changes. Pure logic.

#include <string_view>

namespace tovrin {

// The position after `removed` units at `at` were replaced by `added` units,
// as a document reports its changes. Text typed exactly at the position
// becomes the beginning of the sentence there: the position stays. A
// position inside the removed text goes to the start of the change.
int FollowEdit(int position, int at, int removed, int added);

// Where a stored position puts the caret in the article's text: the start
// of the sentence that holds it, so an article edited by another copy of
// the program still opens on a sentence start; 0 when the text has no
// sentence or the position is negative.
int ResumePosition(std::u16string_view text, int stored);

}  // namespace tovrin
