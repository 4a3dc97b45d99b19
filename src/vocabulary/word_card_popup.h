#pragma once
// CWordCardPopup: the word card, a small pop-up beside a word: the word and
// its base forms, the US IPA, "朗读", WordNet's first senses by part of
// speech, each StarDict dictionary's entry under its name, "加入生词本", and
// the dictionaries skipped in its footer. A word found nowhere shows its
// IPA and "词典中没有找到". Esc or a click elsewhere closes it. It takes the
// keyboard only while it is open, so reading goes on underneath.
//
// It shows a card and says which button was pressed; what the buttons do is
// its owner's.

#include <QFrame>

#include "dictionary/word_card.h"

class QLabel;
class QPushButton;
class QTextBrowser;

namespace tovrin {

class CWordCardPopup : public QFrame {
  Q_OBJECT
 public:
  explicit CWordCardPopup(QWidget* parent);

  // Shows the card below the word's rectangle (global coordinates), or
  // above it when there is no room below, kept on the screen.
  void ShowCard(const dictionary::WordCard& card, const QRect& wordRect);
  const dictionary::WordCard& card() const { return card_; }
  // "加入生词本" becomes "已加入生词本" and rests, or the reason it failed
  // shows in the footer.
  void SetAdded(bool added, const QString& failure = QString());
  // A line for the footer, below the notes of the lookup.
  void SetNote(const QString& note);

  QLabel* wordLabel;
  QLabel* ipaLabel;
  QPushButton* speakButton;
  QTextBrowser* body;
  QPushButton* addButton;
  QLabel* footer;

 signals:
  void speakRequested(const QString& word);
  void addRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void PlaceBeside(const QRect& wordRect);

  dictionary::WordCard card_;
  QString notes_;  // the lookup's, in the footer
};

// The card's senses and dictionary entries as the HTML of its body.
QString CardBodyHtml(const dictionary::WordCard& card);

}  // namespace tovrin
