/*
 * Turns the lines of PDF pages into paragraphs by their position and punctuation. Measure first
 * takes the usual line height and spacing of the whole document; JoinParagraphs then walks the
 * lines in order and hands each to ParagraphJoiner with the lines before it. The joiner asks
 * BreaksBetween whether the line opens a paragraph, flushes the gathered text if so, and appends
 * the line, mending words split by a hyphen. The last paragraph has no line after it to push it
 * out, so the walk ends with a Flush.
 */
#include <QRegularExpression>
#include <algorithm>
#include <set>

#include "documents/pdf_layout.h"

namespace tovrin {
namespace {

// The value a share of the way up the sorted values.
double Quantile(std::vector<double> values, double share, double fallback) {
  if (values.empty()) return fallback;
  // The index is rounded down: five values and a share of 0.25 give 0.25 * 4 = 1, the second
  // smallest. nth_element reorders the values, so the vector is taken by copy.
  const auto at = values.begin() + static_cast<std::ptrdiff_t>(share * double(values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

// The usual type size and line spacing of the document.
struct Metrics {
  double lineHeight = 10;
  double lineStep = 12;
};

Metrics Measure(const std::vector<PdfPage>& pages) {
  std::vector<double> heights, steps;
  for (const PdfPage& page : pages)
    for (const PdfLine& line : page.lines) heights.push_back(line.box.height());
  Metrics m;
  m.lineHeight = Quantile(heights, 0.5, m.lineHeight);
  for (const PdfPage& page : pages)
    for (size_t i = 1; i < page.lines.size(); ++i) {
      const double step = page.lines[i].box.top() - page.lines[i - 1].box.top();
      // A step of zero or less comes from lines side by side or a jump up to another column, and a
      // very large one from blank space; neither tells the line spacing.
      if (step > 0 && step < 3 * m.lineHeight) steps.push_back(step);
    }
  // Gaps between paragraphs are the larger steps: the lower quartile is the
  // spacing inside a paragraph.
  m.lineStep = Quantile(steps, 0.25, 1.2 * m.lineHeight);
  return m;
}

// Closing quotes and brackets are skipped first, so a full stop inside them still counts. Text
// that is empty or holds nothing but such marks gives false.
bool EndsSentence(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && QStringView(u"\"')]\u201D\u2019\u300D\uFF09").contains(text[end - 1])) --end;
  return end > 0 && QStringView(u".!?:\u3002\uFF01\uFF1F\uFF1A").contains(text[end - 1]);
}

struct Neighbours {
  const PdfLine* before = nullptr;  // the line before prev, if on its page
  const PdfLine& prev;
  const PdfLine& cur;
  bool newFlow = false;  // cur is on a new page, or in a new column
};

bool BreaksBetween(const Neighbours& n, const Metrics& m) {
  // Positions on two pages or columns cannot be compared, so punctuation alone decides.
  if (n.newFlow) return EndsSentence(n.prev.text);
  // With a usual step of 12, a line more than 19.2 below the last one opens a paragraph.
  if (n.cur.box.top() - n.prev.box.top() > 1.6 * m.lineStep) return true;
  if (std::abs(n.cur.box.height() - n.prev.box.height()) > 0.2 * m.lineHeight) return true;
  if (n.cur.box.left() > n.prev.box.left() + 0.8 * m.lineHeight) return true;
  // When cur is the short last line of a paragraph, the line before prev still shows the full
  // width. With prev starting at 100 and a right edge of 500 the width is 400, so prev is short if
  // it ends before 420.
  const double fullRight = std::max(n.cur.box.right(), n.before ? n.before->box.right() : 0.0);
  const double width = fullRight - n.prev.box.left();
  return n.prev.box.right() < fullRight - 0.2 * width && EndsSentence(n.prev.text);
}

// Words spelt with a hyphen inside a line, lower case: "well-known".
std::set<QString> HyphenatedWords(const std::vector<PdfPage>& pages) {
  static const QRegularExpression compound(QStringLiteral("\\b\\p{L}+-\\p{L}+\\b"));
  std::set<QString> words;
  for (const PdfPage& page : pages)
    for (const PdfLine& line : page.lines)
      for (const QRegularExpressionMatch& m : compound.globalMatch(line.text)) words.insert(m.captured().toLower());
  return words;
}

QString LeadingLetters(const QString& text) {
  qsizetype n = 0;
  while (n < text.size() && text[n].isLetter()) ++n;
  return text.left(n);
}

QString TrailingLetters(QStringView text) {
  qsizetype n = text.size();
  while (n > 0 && text[n - 1].isLetter()) --n;
  return text.mid(n).toString();
}

class ParagraphJoiner {
 public:
  ParagraphJoiner(const std::vector<PdfPage>& pages, ParagraphText& out)
      : metrics_(Measure(pages)), hyphenated_(HyphenatedWords(pages)), out_(out) {}

  void Line(const PdfLine* before, const PdfLine* prev, const PdfLine& cur, bool newFlow) {
    if (prev && BreaksBetween({before, *prev, cur, newFlow}, metrics_)) Flush();
    Append(cur.text);
  }
  void Flush() {
    out_.Add(paragraph_);
    paragraph_.clear();
  }

 private:
  void Append(const QString& text) {
    if (text.isEmpty()) return;
    if (paragraph_.isEmpty()) {
      paragraph_ = text;
    } else if (paragraph_.endsWith(u'\u00AD')) {
      // A soft hyphen only marks where a word was split, so it goes and the halves meet.
      paragraph_.chop(1);
      paragraph_ += text;
    } else if (paragraph_.endsWith(u'\u2014') || paragraph_.endsWith(u'\u2013')) {
      paragraph_ += text;
    } else if (EndsWithLetterAndHyphen() && text[0].isLetter()) {
      // "infor-" "mation" was one word; "Anglo-" "Saxon" keeps its hyphen.
      const QString whole = TrailingLetters(QStringView(paragraph_).chopped(1)) + u'-' + LeadingLetters(text);
      // With "well-known" in the set, "well-" and "known" keep the hyphen. A capital after the
      // hyphen keeps it too.
      if (text[0].isLower() && !hyphenated_.contains(whole.toLower())) paragraph_.chop(1);
      paragraph_ += text;
    } else {
      paragraph_ += u' ';
      paragraph_ += text;
    }
  }

  bool EndsWithLetterAndHyphen() const {
    const qsizetype n = paragraph_.size();
    return n >= 2 && paragraph_[n - 1] == u'-' && paragraph_[n - 2].isLetter();
  }

  Metrics metrics_;
  std::set<QString> hyphenated_;
  ParagraphText& out_;
  QString paragraph_;
};

}  // namespace

void JoinParagraphs(const std::vector<PdfPage>& pages, ParagraphText& out) {
  ParagraphJoiner joiner(pages, out);
  const PdfLine* prev = nullptr;
  for (const PdfPage& page : pages) {
    const PdfLine* before = nullptr;
    bool newPage = true;
    for (const PdfLine& line : page.lines) {
      // Tops grow down the page. After a line with top 700 and height 10, one with a top under 695
      // starts a column; smaller rises, as with raised text, stay in the flow.
      const bool newColumn = prev && !newPage && line.box.top() < prev->box.top() - 0.5 * prev->box.height();
      joiner.Line(newPage || newColumn ? nullptr : before, prev, line, newPage || newColumn);
      // This must run before prev moves on. At the start of a flow prev belongs to the old one, so
      // the next line gets no before either.
      before = newPage || newColumn ? nullptr : prev;
      prev = &line;
      newPage = false;
    }
  }
  joiner.Flush();
}

}  // namespace tovrin
