// FindLineBreaks: lines are measured in UTF-16 units against one width for
// the whole text (that of each paragraph would not do: a paragraph of two or
// three lines ended on purpose would look wrapped). A list runs from its
// first item to the next blank line or table marker.
#include "text/line_breaks.h"

#include <algorithm>
#include <cstddef>

namespace tovrin {
namespace {

// Lines narrower than this are no wrapped prose (a list of words, a poem);
// lines wider were not wrapped by hand (paragraphs of the text box).
constexpr int kNarrowestWrap = 30;
constexpr int kWidestWrap = 120;

bool IsTableMark(char16_t c) { return c == u'\uFDD0' || c == u'\uFDD1'; }

// The length of the line break at i, 0 when there is none.
int BreakLengthAt(std::u16string_view text, size_t i) {
  const char16_t c = text[i];
  if (c == u'\r') return i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
  return c == u'\n' || c == u'\u2028' || c == u'\u2029' || IsTableMark(c) ? 1 : 0;
}

struct Line {
  std::u16string_view text;  // without its break
  LineBreak after;           // the break that ends it; length 0 for the last line
  bool tableMark = false;    // that break is a table cell boundary
};

std::vector<Line> SplitLines(std::u16string_view text) {
  std::vector<Line> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size();) {
    const int length = BreakLengthAt(text, i);
    if (length == 0) {
      ++i;
      continue;
    }
    lines.push_back({text.substr(start, i - start), {int(i), length, true}, IsTableMark(text[i])});
    i += size_t(length);
    start = i;
  }
  lines.push_back({text.substr(start), {int(text.size()), 0, true}});
  return lines;
}

// The line's width: its units up to the last one that is not blank.
int Width(std::u16string_view line) {
  size_t end = line.size();
  while (end > 0 && IsBlankInLine(line[end - 1])) --end;
  return int(end);
}

bool IsBlankLine(std::u16string_view line) { return Width(line) == 0; }

int FirstWordWidth(std::u16string_view line) {
  size_t i = 0;
  while (i < line.size() && IsBlankInLine(line[i])) ++i;
  size_t end = i;
  while (end < line.size() && !IsBlankInLine(line[end])) ++end;
  return int(end - i);
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool IsBullet(char16_t c) {
  switch (c) {
    case u'-': case u'*': case u'+': case u'\u2022': case u'\u00B7': case u'\u2023':
    case u'\u25E6': case u'\u25AA': case u'\u25CF':
      return true;
    default:
      return false;
  }
}

// The item's mark without its blank: "3.", "12)", "b)", "(iv)"; empty when
// the line does not start with one.
std::u16string_view ItemMark(std::u16string_view line) {
  size_t i = 0;
  while (i < line.size() && IsBlankInLine(line[i])) ++i;
  const std::u16string_view rest = line.substr(i);
  size_t end = 0;
  if (!rest.empty() && rest[0] == u'(') {
    end = rest.find(u')');
    if (end == std::u16string_view::npos || end < 2 || end > 5) return {};
    ++end;
  } else {
    while (end < rest.size() && end < 3 && IsDigit(rest[end])) ++end;
    const bool number = end > 0;
    if (!number && !rest.empty() && IsAsciiLetter(rest[0])) end = 1;
    if (end == 0 || end >= rest.size()) return {};
    // "K." opens many a wrapped line ("J. K. Rowling"): letters need a bracket.
    if (!(rest[end] == u')' || (number && rest[end] == u'.'))) return {};
    ++end;
  }
  return end < rest.size() && IsBlankInLine(rest[end]) ? rest.substr(0, end) : std::u16string_view{};
}

bool StartsBulletItem(std::u16string_view line) {
  size_t i = 0;
  while (i < line.size() && IsBlankInLine(line[i])) ++i;
  return i + 1 < line.size() && IsBullet(line[i]) && IsBlankInLine(line[i + 1]);
}

// A numbered item ends the line before it when it opens a list ("1.", "a)")
// or follows an item of the same block: "15." on its own may well be the
// end of a wrapped sentence.
bool OpensList(std::u16string_view mark) {
  return mark == u"1." || mark == u"1)" || mark == u"a)" || mark == u"A)" || mark == u"(1)" ||
         mark == u"(a)" || mark == u"(i)";
}

// The width the text was wrapped at: most wrapped lines come close to it, a
// few go past it (a long word, two blanks after a full stop). The width four
// in five lines within a paragraph keep to stands for it; the widest line
// would not, since one long line would make every other line look short.
int WrapWidth(const std::vector<Line>& lines) {
  std::vector<int> widths;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const int width = Width(lines[i].text);
    if (width > 0 && width <= kWidestWrap && !IsBlankLine(lines[i + 1].text) && !lines[i].tableMark)
      widths.push_back(width);
  }
  if (widths.empty()) return 0;
  const size_t rank = (4 * widths.size() + 4) / 5;  // the nearest rank of four in five, from 1
  const auto share = widths.begin() + std::ptrdiff_t(rank - 1);
  std::nth_element(widths.begin(), share, widths.end());
  return *share;
}

// Whether the break after `line` is soft, in a text wrapped `width` wide.
bool FlowsOn(const Line& line, const Line& next, int width, bool inList) {
  if (IsBlankLine(line.text) || IsBlankLine(next.text)) return false;
  if (StartsBulletItem(next.text)) return false;
  const std::u16string_view mark = ItemMark(next.text);
  if (!mark.empty() && (inList || OpensList(mark))) return false;
  const int lineWidth = Width(line.text);
  if (width < kNarrowestWrap || lineWidth > kWidestWrap) return false;
  // Room left for the next word: the line was ended on purpose. A few units
  // of room are allowed, as wrapping programs count blanks after a full stop
  // and indentation each their own way.
  return lineWidth + 1 + FirstWordWidth(next.text) > width - width / 20;
}

}  // namespace

bool IsBlankInLine(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == u'\u00A0' || c == u'\u3000' ||
         c == u'\uFEFF';
}

std::vector<LineBreak> FindLineBreaks(std::u16string_view text) {
  const std::vector<Line> lines = SplitLines(text);
  const int width = WrapWidth(lines);
  std::vector<LineBreak> breaks;
  breaks.reserve(lines.size());
  bool inList = false;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    inList = (inList && !IsBlankLine(lines[i].text)) || StartsListItem(lines[i].text);
    LineBreak b = lines[i].after;
    b.hard = lines[i].tableMark || !FlowsOn(lines[i], lines[i + 1], width, inList);
    breaks.push_back(b);
    if (lines[i].tableMark) inList = false;
  }
  return breaks;
}

std::u16string FlowWrappedLines(std::u16string_view text) {
  std::u16string flowing(text);
  FlowWrappedLinesInPlace(flowing);
  return flowing;
}

void FlowWrappedLinesInPlace(std::u16string& text) {
  for (const LineBreak& b : FindLineBreaks(text)) {
    if (!b.hard) std::fill_n(text.begin() + b.pos, b.length, u' ');
  }
}

bool StartsListItem(std::u16string_view line) {
  return StartsBulletItem(line) || !ItemMark(line).empty();
}

}  // namespace tovrin
