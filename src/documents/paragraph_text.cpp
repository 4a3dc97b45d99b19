/*
 * Normalises text character by character, with the end of the output so far as the only state.
 * Each paragraph is cleaned by itself before it is joined on, so one that comes out empty leaves
 * neither text nor a separator.
 */
#include "documents/paragraph_text.h"

#include "documents/document.h"

namespace tovrin {
namespace {

bool IsLineBreak(QChar c) { return c == u'\n' || c == u'\u2028' || c == u'\u2029'; }
bool IsDropped(QChar c) { return c == u'\uFFFC' || c == u'\u00AD' || c == u'\r'; }

// Appends `c` to `out`, turning runs of white space into one space and
// trimming the spaces around a line break.
void AppendNormalised(QChar c, QString& out) {
  if (IsDropped(c)) return;
  // isSpace() is true for line breaks as well, so they must be caught before it. "a  \n b" becomes
  // "a\nb".
  if (IsLineBreak(c)) {
    while (out.endsWith(u' ')) out.chop(1);
    if (!out.isEmpty() && !out.endsWith(u'\n')) out += u'\n';
    return;
  }
  if (c.isSpace()) {
    if (!out.isEmpty() && !out.endsWith(u' ') && !out.endsWith(u'\n')) out += u' ';
    return;
  }
  out += c;
}

}  // namespace

void ParagraphText::Add(QStringView paragraph) {
  QString clean;
  clean.reserve(paragraph.size());
  for (QChar c : paragraph) AppendNormalised(c, clean);
  while (clean.endsWith(u' ') || clean.endsWith(u'\n')) clean.chop(1);
  if (clean.isEmpty()) return;
  if (text_.isEmpty()) first_ = clean;
  else text_ += QLatin1StringView(kParagraphSeparator.data(), kParagraphSeparator.size());
  text_ += clean;
}

QString SimplifiedLine(QStringView text) {
  QString out;
  // Breaks become spaces before normalising, so they merge with the blanks around them.
  for (QChar c : text) AppendNormalised(IsLineBreak(c) ? QChar(u' ') : c, out);
  while (out.endsWith(u' ')) out.chop(1);
  return out;
}

}  // namespace tovrin
