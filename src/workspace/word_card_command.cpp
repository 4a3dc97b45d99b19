// CWordCardCommand: the word picked, its lookup, its card and its addition.
#include "workspace/word_card_command.h"

#include <QEvent>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <ctime>

#include "core/text_codec.h"
#include "text/whole_sentences.h"
#include "tovrin/speech_phonetics.h"
#include "vocabulary/word_card_popup.h"
#include "workspace/read_word.h"

namespace tovrin {

CWordCardCommand::CWordCardCommand(QTextEdit* textBox, dictionary::LookupOptions options)
    : textBox_(textBox), lookup_(std::move(options)), popup_(new CWordCardPopup(textBox)) {
  connect(&lookup_, &CCardLookup::found, this, &CWordCardCommand::OnFound);
  connect(popup_, &CWordCardPopup::speakRequested, this, [this](const QString& word) {
    // Without a say_ callback the request does nothing and no note appears.
    if (say_ && !say_(word)) popup_->SetNote(QString::fromUtf8(kCannotSayWhilePaused));
  });
  connect(popup_, &CWordCardPopup::addRequested, this, &CWordCardCommand::AddShownWord);
}

CWordCardCommand::~CWordCardCommand() = default;

void CWordCardCommand::LookUpAtCaret() {
  QTextCursor cursor = textBox_->textCursor();
  // The cursor is a copy, so selecting the word here leaves the user's own caret and selection
  // alone.
  if (!cursor.hasSelection()) cursor.select(QTextCursor::WordUnderCursor);
  // The IPA takes a word or a short phrase; a longer selection is no word to
  // look up.
  const QString text = cursor.selectedText();
  // Returning here keeps request_ as it was, so an earlier lookup still under way can show its
  // card.
  if (text.trimmed().isEmpty() || text.size() > int(speech::kMaxIpaTextLength)) return;
  start_ = cursor.selectionStart();
  end_ = cursor.selectionEnd();
  request_ = lookup_.Request(text.toStdString());
}

// The text box selects the word at the double-click; the lookup follows once it
// has.
void CWordCardCommand::NoteDoubleClick(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseButtonDblClick || watched != textBox_->viewport()) return;
  QTimer::singleShot(0, this, &CWordCardCommand::LookUpAtCaret);
}

void CWordCardCommand::OnFound(quint64 request, const dictionary::WordCard& card) {
  // Only the answer to the latest request counts; an earlier word's late answer would otherwise be
  // placed at the newer word's range.
  if (request != request_ || card.word.empty()) return;
  QTextCursor from(textBox_->document()), to(textBox_->document());
  // The text may have shrunk during the lookup. characterCount includes the final paragraph
  // separator, so "abc" counts 4 and its last valid position is 3.
  from.setPosition(std::min(start_, textBox_->document()->characterCount() - 1));
  to.setPosition(std::min(end_, textBox_->document()->characterCount() - 1));
  // The two caret rectangles joined span the word. They are in viewport coordinates, hence the
  // mapping through the viewport rather than the text box.
  QRect word = textBox_->cursorRect(from).united(textBox_->cursorRect(to));
  word.moveTopLeft(textBox_->viewport()->mapToGlobal(word.topLeft()));
  // Kept apart from start_, which the next lookup overwrites while this card may still be showing;
  // AddShownWord needs the place of the word on the card.
  shownStart_ = start_;
  popup_->ShowCard(card, word);
}

void CWordCardCommand::AddShownWord() {
  const dictionary::WordCard& card = popup_->card();
  if (card.word.empty() || !add_) return;
  // Taken as UTF-16 because text-box positions count UTF-16 units, so shownStart_ indexes it
  // directly; only the sentence cut out is converted to UTF-8.
  const std::u16string text = textBox_->toPlainText().toStdU16String();
  const TextRange sentence = SentenceAround(text, shownStart_);
  VocabularyAddition addition;
  addition.word = card.word;
  // The first base form is stored, or the word itself when the card lists none.
  addition.baseForm = card.baseForms.empty() ? card.word : card.baseForms.front();
  addition.sentence =
      Utf16ToUtf8(std::u16string_view(text).substr(size_t(sentence.start), size_t(sentence.end - sentence.start)));
  if (const std::optional<QString> title = title_ ? title_() : std::nullopt) addition.title = title->toStdString();
  addition.position = sentence.start;
  addition.added = std::time(nullptr);
  std::string reason;
  const bool added = add_(addition, &reason);
  popup_->SetAdded(added, QStringLiteral("无法加入生词本：") + QString::fromStdString(reason));
}

}  // namespace tovrin
