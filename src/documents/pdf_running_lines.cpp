#include <QRegularExpression>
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

}  // namespace

void DropRunningLines(std::vector<PdfPage>& pages) {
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
