#pragma once
// Keeps what the voice reads in sight: when the spoken sentence leaves the
// upper third of the text box, the view scrolls so that it begins one line
// below the box's top edge (the line before it stays in sight); a sentence
// too tall for the box follows its spoken word instead. Only the view moves:
// the caret and the selection stay where the user put them.
//
// The user comes first: after a scroll, a click, a wheel turn or a key in
// the text box, following rests for kRestMs, then picks up again at the
// next word.
//
// Its narrow view of the workspace: the text box.

#include <QObject>

#include <chrono>
#include <functional>

class QTextEdit;

namespace tovrin {

class CVoiceFollower : public QObject {
  Q_OBJECT
 public:
  static constexpr std::chrono::milliseconds kRestMs{5000};
  // Monotonic time; tests give their own.
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  explicit CVoiceFollower(QTextEdit* textBox, Clock clock = std::chrono::steady_clock::now);

  // The voice reads the word at wordStart of the sentence at sentenceStart
  // (text-box positions).
  void Follow(int sentenceStart, int wordStart);
  bool resting() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UserMovedTheView();

  QTextEdit* textBox_;
  Clock clock_;
  std::chrono::steady_clock::time_point restUntil_{};
};

}  // namespace tovrin
