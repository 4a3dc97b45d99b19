/*
 * Compares the box's text with the snapshot in cleanText_ to decide whether it may be replaced.
 * MarkClean takes that snapshot, so Opened and Saved must be called once the box holds the new
 * text. Restored drops it instead, which leaves no clean state to return to until the next
 * MarkClean.
 */
#include "workspace/edit_guard.h"

#include <QTextDocument>
#include <QTextEdit>

#include "controls/notice_box.h"

namespace tovrin {

const char kUntitledName[] = "无标题";

CEditGuard::CEditGuard(QTextEdit* textBox, QWidget* owner) : textBox_(textBox), owner_(owner) {}

// The document's flag spares comparing the texts while nothing was typed.
bool CEditGuard::HasUnsavedEdits() const {
  const QTextDocument* doc = textBox_->document();
  if (cleanText_ && !doc->isModified()) return false;
  const QString now = doc->toRawText();
  // A letter typed and deleted again sets the modified flag but leaves equal text, so nothing is
  // asked.
  if (cleanText_ && now == *cleanText_) return false;
  return title_ || !now.trimmed().isEmpty();
}

bool CEditGuard::MayReplaceText() {
  if (!HasUnsavedEdits()) return true;
  const QString name = title_ ? *title_ : QString::fromUtf8(kUntitledName);
  switch (AskYesNoCancel(owner_, QStringLiteral("是否保存对“%1”的修改？").arg(name))) {
    case Answer::Yes:
      // Without a save function this is false, and the text stays.
      return save_ && save_(title_);
    case Answer::No:
      MarkClean(title_);  // let go: the draft no longer keeps them
      return true;
    case Answer::Cancel:
      break;
  }
  return false;
}

void CEditGuard::MarkClean(const std::optional<QString>& title) {
  title_ = title;
  cleanText_ = textBox_->document()->toRawText();
  textBox_->document()->setModified(false);
  emit changed();
}

void CEditGuard::Opened(const std::optional<QString>& title) { MarkClean(title); }

void CEditGuard::Saved(const QString& title) { MarkClean(title); }

void CEditGuard::Restored(const std::optional<QString>& title) {
  title_ = title;
  cleanText_.reset();
  textBox_->document()->setModified(true);
  emit changed();
}

void CEditGuard::Deleted(const QString& title) {
  if (title_ != title) return;
  // cleanText_ is kept, so an unedited text still counts as unedited.
  title_.reset();
  emit changed();
}

}  // namespace tovrin
