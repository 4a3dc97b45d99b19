/*
 * Copies the blocks of a QTextDocument into a chapter's text and keeps a heading for its title.
 */
#include "documents/rich_text_blocks.h"

#include <QTextBlock>
#include <QTextDocument>

namespace tovrin {

void ReadBlocks(const QTextDocument& document, RichTextChapter& chapter) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    // Level 0 means the block is no heading.
    if (chapter.firstHeading.isEmpty() && block.blockFormat().headingLevel() > 0)
      chapter.firstHeading = SimplifiedLine(text);
    chapter.text.Add(text);
  }
}

}  // namespace tovrin
