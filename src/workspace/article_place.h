#pragma once
// Where the user is in the article open in the text box: the start of the
// sentence last read, following the user's edits of the text, kept in the
// article database for the next time the article is opened.
//
// A position is written only while the box holds the article as stored:
// after an edit it waits for the article to be saved, so a stored position
// always fits the stored text.

#include <QObject>
#include <optional>
#include <string>

#include "library/reading_position_store.h"

class QTextEdit;

namespace tovrin {

class CArticlePlace : public QObject {
  Q_OBJECT
 public:
  CArticlePlace(QTextEdit* textBox, CReadingPositionStore& positions);

  // The article's text is in the box now: the caret goes to the start of
  // the sentence last read. True when a position was kept for it.
  bool Opened(const std::string& title);
  // The box is about to get another text: the position goes to the store.
  void Leaving();
  // The sentence being read starts at `position` (a text-box position).
  void Read(int position);
  // Writes the position when it changed since the last write.
  void Save();
  // The box's text was stored under `title`: it is that article now.
  void Saved(const std::string& title);
  void Deleted(const std::string& title);

  const std::optional<std::string>& title() const { return title_; }
  int position() const { return position_; }

 private:
  void OnContentsChange(int at, int removed, int added);

  QTextEdit* textBox_;
  CReadingPositionStore& positions_;
  std::optional<std::string> title_;
  int position_ = 0;
  bool edited_ = false;  // since it was opened or saved
  bool unsaved_ = false;  // the position changed since the last write
};

}  // namespace tovrin
