#pragma once
// Nothing typed is lost when the text box's text is about to go: before
// another article or an opened file is shown, an article is deleted or the
// window closes, a box with unsaved edits asks "是否保存对“<title>”的修改？" with 是(&Y),
// 否(&N) and 取消. 是 saves the edits under that title; for a text that was
// never saved the question names "无标题" and 是 asks for a title first.
// 否 lets the edits go; 取消 keeps everything as it was.
//
// It also knows, for the draft, which article the text came from and
// whether it was edited since it was opened or saved.
//
// Its narrow view of the workspace: the text box, how the library saves
// the box's text (set by the workspace), and the window that owns the
// question.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QTextEdit;
class QWidget;

namespace tovrin {

// "无标题": the name a text that was never saved goes by.
extern const char kUntitledName[];

class CEditGuard : public QObject {
  Q_OBJECT
 public:
  // Stores the box's text under the title, or under one the user gives
  // when there is none; true once it is stored.
  using Save = std::function<bool(const std::optional<QString>& title)>;

  CEditGuard(QTextEdit* textBox, QWidget* owner);
  void SetSave(Save save) { save_ = std::move(save); }

  // The article the text came from; nothing for a text of no article.
  const std::optional<QString>& title() const { return title_; }
  // Edited since it was opened or saved; a text of no article only when
  // it holds more than white space.
  bool HasUnsavedEdits() const;
  // Asks about unsaved edits: true when the text may go (saved, or let go).
  bool MayReplaceText();

  // What the box holds now: an article as stored (nothing: the empty text
  // of no article), the article just saved, a kept draft still edited.
  void Opened(const std::optional<QString>& title);
  void Saved(const QString& title);
  void Restored(const std::optional<QString>& title);
  // The article is gone from the library: the box's text is of no article.
  void Deleted(const QString& title);

 signals:
  // The article or the edited state changed otherwise than by an edit.
  void changed();

 private:
  void MarkClean(const std::optional<QString>& title);

  QTextEdit* textBox_;
  QWidget* owner_;
  Save save_;
  std::optional<QString> title_;
  // The text as it was opened or saved; nothing for a restored draft, which
  // counts as edited until it is saved.
  std::optional<QString> cleanText_ = QString();
};

}  // namespace tovrin
