#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "documents/pdf_layout.h"

namespace tovrin {
namespace {

// Headers and footers lie in this share of the page's height at either end.
constexpr double kEdgeBand = 0.12;
constexpr int kMinRepeats = 3;

bool NearEdge(const PdfLine& line, double pageHeight) {
  return line.box.bottom() <= pageHeight * kEdgeBand || line.box.top() >= pageHeight * (1 - kEdgeBand);
}

// The line with its digits made one '#', so "Page 2" and "Page 10" match.
QString Shape(const PdfLine& line) {
  static const QRegularExpression digits(QStringLiteral("\\d+"));
  return line.text.simplified().toLower().replace(digits, QStringLiteral("#"));
}

// Lines at the same height, to within two points, share a key.
QString Key(const PdfLine& line) { return QString::number(std::lround(line.box.top() / 2)) + u'|' + Shape(line); }

bool IsPageNumber(const QString& text) {
  static const QRegularExpression number(QStringLiteral(
      "^[\\s\\-\u2013\u2014(\\[]*(?:(?:page|p\\.)\\s*)?(?:\\d+|[ivxlcdm]{1,6})(?:\\s*(?:/|of)\\s*\\d+)?[\\s\\-\u2013\u2014)\\]]*$"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression upperRoman(QStringLiteral("^[\\s\\-\u2013\u2014(\\[]*[IVXLCDM]+"));
  return number.match(text).hasMatch() && !upperRoman.match(text).hasMatch();
}

// A print stamp: a time of day or a numeric date, as printing tools put in
// their headers ("Thu Aug 26 12:06:20 1999", "2024-03-01").
bool IsPrintStamp(const QString& text) {
  static const QRegularExpression stamp(
      QStringLiteral("\\b\\d{1,2}:\\d{2}(:\\d{2})?\\b|\\b\\d{4}-\\d{2}-\\d{2}\\b|\\b\\d{1,2}/\\d{1,2}/\\d{2,4}\\b"));
  return stamp.match(text).hasMatch();
}

// The lines at the height of the page's first (or last) line.
std::vector<const PdfLine*> EdgeRow(const PdfPage& page, bool top) {
  std::vector<const PdfLine*> row;
  const PdfLine* edge = nullptr;
  for (const PdfLine& line : page.lines)
    if (!edge || (top ? line.box.top() < edge->box.top() : line.box.top() > edge->box.top())) edge = &line;
  if (!edge || !NearEdge(*edge, page.height)) return row;
  for (const PdfLine& line : page.lines)
    if (std::abs(line.box.top() - edge->box.top()) <= 2) row.push_back(&line);
  return row;
}

// Whether the row stands apart from the rest of the page: the next line is
// more than one and a half of its lines away.
bool StandsApart(const PdfPage& page, const std::vector<const PdfLine*>& row, bool top) {
  const PdfLine& edge = *row.front();
  double gap = page.height;
  for (const PdfLine& line : page.lines) {
    const double distance = top ? line.box.top() - edge.box.top() : edge.box.top() - line.box.top();
    if (distance > 2) gap = std::min(gap, distance);
  }
  return gap >= 1.5 * edge.box.height();
}

// A single page has no repeats to go by: a header or footer row that stands
// apart and carries a print stamp goes whole (with the file name beside it).
void DropStampRows(PdfPage& page) {
  for (const bool top : {true, false}) {
    const std::vector<const PdfLine*> row = EdgeRow(page, top);
    if (row.empty() || !StandsApart(page, row, top)) continue;
    if (std::none_of(row.begin(), row.end(), [](const PdfLine* l) { return IsPrintStamp(l->text); })) continue;
    const std::set<const PdfLine*> drop(row.begin(), row.end());
    std::erase_if(page.lines, [&](const PdfLine& line) { return drop.contains(&line); });
  }
}

}  // namespace

void DropRunningLines(std::vector<PdfPage>& pages) {
  for (PdfPage& page : pages) DropStampRows(page);
  std::map<QString, int> pagesWithKey;
  for (const PdfPage& page : pages) {
    std::set<QString> keys;
    for (const PdfLine& line : page.lines)
      if (NearEdge(line, page.height)) keys.insert(Key(line));
    for (const QString& key : keys) ++pagesWithKey[key];
  }
  const int repeats = pages.size() >= kMinRepeats ? kMinRepeats : static_cast<int>(pages.size());
  for (PdfPage& page : pages) {
    std::erase_if(page.lines, [&](const PdfLine& line) {
      if (!NearEdge(line, page.height)) return false;
      return IsPageNumber(line.text) || (repeats >= 2 && pagesWithKey[Key(line)] >= repeats);
    });
  }
}

}  // namespace tovrin
