/*
 * Derives two strings from an opened document, a title for saving one chapter and the joined text
 * of all chapters, and leaves the document unchanged.
 */
#include "documents/document.h"

namespace tovrin {

std::string ProposedTitle(const Document& document, std::size_t chapter) {
  // A chapter index past the end gives the document's title alone.
  if (document.chapters.size() < 2 || chapter >= document.chapters.size()) return document.title;
  const std::string& chapterTitle = document.chapters[chapter].title;
  if (chapterTitle == document.title) return document.title;
  return document.title + " \u2013 " + chapterTitle;
}

std::string WholeText(const Document& document) {
  std::string text;
  for (const DocumentChapter& chapter : document.chapters) {
    if (!text.empty()) text += kParagraphSeparator;
    text += chapter.text;
  }
  return text;
}

}  // namespace tovrin
