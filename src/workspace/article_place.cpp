/*
 * Moves one caret offset between the position store and the text box. Opened loads it, Read and
 * OnContentsChange update it, and Save writes it. While title_ is empty, reads, edits and saves
 * are ignored.
 */
#include "workspace/article_place.h"

#include <QTextDocument>
#include <QTextEdit>

#include "text/position_keeping.h"

namespace tovrin {

CArticlePlace::CArticlePlace(QTextEdit* textBox, CReadingPositionStore& positions)
    : textBox_(textBox), positions_(positions) {
  connect(textBox_->document(), &QTextDocument::contentsChange, this, &CArticlePlace::OnContentsChange);
}

bool CArticlePlace::Opened(const std::string& title) {
  title_ = title;
  edited_ = unsaved_ = false;
  int stored = -1;
  positions_.LoadPosition(title, stored);  // a file that cannot be read keeps nothing
  const std::u16string text = textBox_->document()->toRawText().toStdU16String();
  position_ = ResumePosition(text, stored);
  QTextCursor caret(textBox_->document());
  caret.setPosition(position_);
  textBox_->setTextCursor(caret);
  textBox_->ensureCursorVisible();
  return stored >= 0;
}

void CArticlePlace::Leaving() {
  Save();
  // With no title, the change signals from loading the next text cannot shift this position.
  title_.reset();
}

void CArticlePlace::Read(int position) {
  if (!title_ || position == position_) return;
  position_ = position;
  unsaved_ = true;
}

void CArticlePlace::Save() {
  if (!title_ || edited_ || !unsaved_) return;
  // A failed write leaves unsaved_ set, so the next Save tries again.
  if (positions_.SavePosition(*title_, position_)) unsaved_ = false;
}

void CArticlePlace::Saved(const std::string& title) {
  title_ = title;
  edited_ = false;
  // Set by hand because OnContentsChange moves position_ without setting unsaved_; otherwise Save
  // could return without writing the shifted position.
  unsaved_ = true;
  Save();
}

void CArticlePlace::Deleted(const std::string& title) {
  positions_.DeletePosition(title);
  if (title_ == title) title_.reset();
}

void CArticlePlace::OnContentsChange(int at, int removed, int added) {
  if (!title_ || (removed == 0 && added == 0)) return;
  position_ = FollowEdit(position_, at, removed, added);
  edited_ = true;
}

}  // namespace tovrin
