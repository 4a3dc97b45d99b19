/*
 * Edits restart a single-shot timer, and its timeout writes the guard's title, with the text if
 * edited, to the store. Open goes the other way: it sets the store's path, loads the draft and
 * announces it by signal. The destructor writes only if the timer is still running.
 */
#include "workspace/draft_keeper.h"

#include <QTextDocument>
#include <QTextEdit>

#include "text/article_text.h"
#include "workspace/edit_guard.h"

namespace tovrin {
namespace {

std::optional<QString> ToQString(const std::optional<std::string>& title) {
  if (!title) return std::nullopt;
  return QString::fromStdString(*title);
}

}  // namespace

CDraftKeeper::CDraftKeeper(QTextEdit* textBox, const CEditGuard& guard) : textBox_(textBox), guard_(guard) {
  quietTimer.setSingleShot(true);
  quietTimer.setInterval(kQuietMs);
  connect(&quietTimer, &QTimer::timeout, this, &CDraftKeeper::WriteNow);
  connect(textBox_->document(), &QTextDocument::contentsChanged, this, &CDraftKeeper::WriteSoon);
}

CDraftKeeper::~CDraftKeeper() {
  if (quietTimer.isActive()) WriteNow();
}

void CDraftKeeper::Open(const std::string& path) {
  store.SetPath(path);
  Restore();
}

void CDraftKeeper::Restore() {
  std::optional<Draft> draft;
  if (!store.LoadDraft(draft) || !draft) return;
  if (draft->edited) {
    // Replacing the text fires contentsChanged and so starts the timer; the stop at the end
    // cancels that needless write.
    textBox_->setPlainText(QString::fromStdString(draft->text));
    emit textRestored(ToQString(draft->title));
  } else if (draft->title) {
    emit articleRestored(QString::fromStdString(*draft->title));
  }
  quietTimer.stop();  // the file holds what the box shows
}

// Starting a running timer begins its interval again: edits at 0 and 2000 ms give one write at
// 5000 ms.
void CDraftKeeper::WriteSoon() { quietTimer.start(); }

// A text of no article that was let go (or never typed) leaves nothing to keep.
bool CDraftKeeper::WriteNow() {
  quietTimer.stop();
  Draft draft;
  if (const std::optional<QString>& title = guard_.title()) draft.title = title->toStdString();
  draft.edited = guard_.HasUnsavedEdits();
  // An unedited article is kept by its title alone.
  if (draft.edited) draft.text = ArticleText(textBox_->document()->toRawText().toStdU16String(), LineBreak::Lf);
  if (!draft.title && !draft.edited) return store.ClearDraft();
  return store.SaveDraft(draft);
}

}  // namespace tovrin
