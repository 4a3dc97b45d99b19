/*
 * Builds the name filters from one table, so a pattern added to a row reaches both that format's
 * own filter and the combined one.
 */
#include "workspace/document_file_types.h"

namespace tovrin {
namespace {

struct DocumentType {
  const char* caption;
  const char* patterns;
};

constexpr DocumentType kTypes[] = {
    {"文本文件", "*.txt *.text"},
    {"Word 文档", "*.docx"},
    {"EPUB 电子书", "*.epub"},
    {"PDF 文档", "*.pdf"},
    {"网页", "*.html *.htm *.xhtml"},
    {"Markdown 文档", "*.md *.markdown"},
    {"RTF 文档", "*.rtf"},
};

QString Filter(const QString& caption, const QString& patterns) {
  return caption + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

}  // namespace

QStringList DocumentNameFilters() {
  QStringList every, filters;
  for (const DocumentType& type : kTypes) {
    // The patterns are plain ASCII, so Latin-1 is enough; the Chinese captions need UTF-8.
    every << QString::fromLatin1(type.patterns);
    filters << Filter(QString::fromUtf8(type.caption), QString::fromLatin1(type.patterns));
  }
  // Put in front only after the loop, once the patterns of all rows are collected.
  filters.prepend(Filter(QStringLiteral("所有支持的文件"), every.join(QLatin1Char(' '))));
  filters << Filter(QStringLiteral("所有文件"), QStringLiteral("*"));
  return filters;
}

}  // namespace tovrin
