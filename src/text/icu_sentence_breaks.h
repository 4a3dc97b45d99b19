#pragma once
// ICU's sentence boundaries for English: its plain rules (locale "en"), or
// those with its abbreviation filter ("en@ss=standard"), which suppresses a
// break after the abbreviations it knows. Pure logic.

#include <string_view>
#include <vector>

namespace tovrin {

enum class IcuSentenceRules { Plain, AbbreviationFilter };

// Where ICU starts each sentence after the first, in UTF-16 positions of the
// text, in order: 0 and the text's end are left out. A break follows the
// sentence's closing punctuation, closing quotes and trailing white space.
// Should ICU's data be missing, every line break ends a sentence and nothing
// else does.
std::vector<int> IcuSentenceBreaks(std::u16string_view text, IcuSentenceRules rules);

}  // namespace tovrin
