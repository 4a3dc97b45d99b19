#pragma once
// CPracticeStrip: one line above the button row that says where practice
// stands: "第 2/3 遍" while the voice reads, "请跟读" with the seconds left
// during the silence after it, the score of the learner's repetition, and
// the score of the whole reading at its end. A child of the workspace laid
// out with the other controls, never a window of its own.

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

namespace tovrin {

class CPracticeStrip : public QLabel {
  Q_OBJECT
 public:
  explicit CPracticeStrip(QWidget* parent);

  // Reading `reading` of `readings` of a sentence.
  void ShowReading(int reading, int readings);
  // The silence after it, `ms` long: the seconds left count down. A pause
  // of the reading holds the count (Hold, then Go on).
  void ShowGap(int reading, int readings, int ms);
  void HoldCount();
  void GoOnCounting();
  // What came of the repetition, after the count ("刚才跟读 85%", "没有听到声音").
  void ShowResult(const QString& result);
  // A line of its own: "请按“下一句”、Alt+→ 或空格继续", the whole reading's score.
  void ShowLine(const QString& line);
  void Clear();

  // The count as shown, for the silence's last moments: none outside one.
  int SecondsLeft() const;

 private:
  void Refresh();

  QString count_;   // "第 2/3 遍"
  QString result_;  // after the count
  int gapMs_ = -1;  // the silence's length; -1 outside one
  int heldMs_ = -1; // time of the silence gone by while held
  QElapsedTimer gapClock_;
  QTimer tick_;
};

}  // namespace tovrin
