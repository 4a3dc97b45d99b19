// CNotebookCommand: the store, the window, the jump and the export.
#include "workspace/notebook_command.h"

#include <QLabel>
#include <QTextCursor>
#include <QTextEdit>

#include "controls/notice_box.h"
#include "workspace/read_word.h"
#include "vocabulary/notebook_window.h"

namespace tovrin {

// Joins the vocabulary store, its window and the text box. Words come in through AddWord, while
// the window's signals lead to speech, the export or JumpTo. The window is made on demand, so
// AddWord and JumpTo must work without one.
CNotebookCommand::CNotebookCommand(QTextEdit* textBox, CAnkiExporter& exporter, QWidget* owner)
    : textBox_(textBox), exporter_(exporter), owner_(owner) {}

void CNotebookCommand::ShowWindow() {
  // The QPointer becomes null if the window is destroyed, and a new one is then made.
  if (!window_) {
    window_ = new CNotebookWindow(store, owner_);
    window_->setWindowFlag(Qt::Window);
    connect(window_, &CNotebookWindow::playRequested, this, [this](const QString& text) {
      if (say_ && !say_(text))
        window_->status->setText(QString::fromUtf8(kCannotSayWhilePaused));
    });
    connect(window_, &CNotebookWindow::jumpRequested, this, &CNotebookCommand::JumpTo);
    connect(window_, &CNotebookWindow::exportRequested, this, [this] { exporter_.OnExport(window_->entries()); });
  }
  window_->Refresh();
  window_->show();
  window_->raise();
  window_->activateWindow();
}

bool CNotebookCommand::AddWord(const VocabularyAddition& addition, std::string* reason) {
  if (!store.AddWord(addition)) {
    if (reason) *reason = store.lastError();
    return false;
  }
  // A hidden window can wait, since ShowWindow refreshes it.
  if (window_ && window_->isVisible()) window_->Refresh();
  return true;
}

bool CNotebookCommand::JumpTo(const QString& title, int position, const QString& sentence) {
  // With an empty title the search runs in the text shown now.
  if (!title.isEmpty() && openArticle_ && !openArticle_(title)) return false;
  const QString text = textBox_->toPlainText();
  // If a sentence stored at 40 now starts at 47, the text at 40 differs and indexOf finds 47.
  const int at = position >= 0 && text.mid(position, sentence.size()) == sentence ? position : text.indexOf(sentence);
  // An empty sentence would match at any position, so it is refused explicitly.
  if (at < 0 || sentence.isEmpty()) {
    ShowNotice(window_ ? static_cast<QWidget*>(window_) : owner_,
               QStringLiteral("这个例句已不在文章中：\n") + sentence);
    return false;
  }
  QTextCursor cursor(textBox_->document());
  cursor.setPosition(at);
  cursor.setPosition(at + int(sentence.size()), QTextCursor::KeepAnchor);
  textBox_->setTextCursor(cursor);
  textBox_->ensureCursorVisible();
  textBox_->window()->activateWindow();
  textBox_->setFocus();
  return true;
}

}  // namespace tovrin
