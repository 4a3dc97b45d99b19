#pragma once
// An article's text between the store and the text box. The box keeps its
// own break marks, so the line breaks an article came with are written back
// when it is saved: an article from a Windows database keeps its CR LF.
// Pure logic: no widgets.

#include <string>
#include <string_view>

namespace tovrin {

enum class LineBreak { Lf, CrLf };

// CR LF when the text holds any CR LF, else LF.
LineBreak LineBreakOf(std::string_view text);

// The text box's raw text as an article (UTF-8): paragraph, line and frame
// marks become `lineBreak`; every other character, non-breaking spaces
// included, stays as it is.
std::string ArticleText(std::u16string_view raw, LineBreak lineBreak);

}  // namespace tovrin
