#pragma once
// Collects a chapter's paragraphs in the layout every reader gives (see
// document.h): white space inside a paragraph made one space, line breaks
// kept as "\n", empty paragraphs dropped, paragraphs kParagraphSeparator
// apart. One place for the rule, so all formats look alike in the text box.

#include <QString>
#include <QStringView>
#include <string>

namespace tovrin {

class ParagraphText {
 public:
  // A paragraph as a reader found it: "\n", U+2028 and U+2029 inside it are
  // line breaks, U+FFFC (an embedded object) and U+00AD (a soft hyphen)
  // leave nothing.
  void Add(QStringView paragraph);

  bool empty() const { return text_.isEmpty(); }
  // The first paragraph, for a chapter without a title of its own.
  const QString& first() const { return first_; }
  std::string Utf8() const { return text_.toStdString(); }

 private:
  QString text_;
  QString first_;
};

// Collapses white space in one line of text (no line breaks kept).
QString SimplifiedLine(QStringView text);

}  // namespace tovrin
