#pragma once
// CShadowingCoach: the learner's side of repeat-and-shadow practice. The
// strip tells which reading of a sentence is playing and, in the silence
// after it, how long is left to repeat it. With "录音跟读" checked the
// default microphone is recorded during each silence; once it is over, the
// repetition is recognised off the window's thread and each word of the
// sentence is marked heard or missed under the text, with a percentage for
// the sentence, and for the whole reading when it ends. "原声" and "我的"
// (and the keys 1 and 2 while practice waits for the learner) play the
// voice's sentence and the learner's latest recording of it (a silent one
// does not replace one with speech). Recordings are
// kept in memory until the article changes; "保存录音" writes them into a
// folder, one sentence a file with its subtitles.
//
// No microphone, or a muted one: a message says so once, and practice goes
// on without recording. A silent repetition is "没有听到声音", never 0 %.
//
// Its narrow view: the text box it marks (and whose keys it watches), the
// sentence reader it follows, the reading state, the voice for playing, and
// its own row of controls.

#include <QElapsedTimer>
#include <QObject>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "scoring/repetition_scorer.h"
#include "speech/text2speech.h"
#include "workspace/hearing_marks.h"
#include "workspace/read_state.h"

class QAbstractButton;
class QCheckBox;
class QTextEdit;

namespace tovrin {

class CPracticeStrip;
class CReadingState;
class CSentenceReader;

struct CoachControls {
  CPracticeStrip* strip;
  QCheckBox* recordButton;     // "录音跟读"
  QAbstractButton* voiceButton;  // "原声"
  QAbstractButton* mineButton;   // "我的"
  QAbstractButton* saveButton;   // "保存录音"
};

class CShadowingCoach : public QObject {
  Q_OBJECT
 public:
  // `micSource` empty: the default microphone.
  CShadowingCoach(QTextEdit* textBox, const CSentenceReader& reader, const CReadingState& state,
                  CText2Speech& speech, CoachControls controls, QWidget* messageOwner, std::string micSource = {});
  ~CShadowingCoach() override;

  // The reader's progress.
  void ReadingStarted(int index, int reading);
  void GapStarted(int index, int reading, int ms);
  void GapOver(bool ranOut);
  void WaitingForLearner(int index);
  void StateChanged(ReadState state);

  void RecordToggled(bool on);
  void PlayVoice();
  void PlayMine();
  // Asks for a folder, then SaveRecordingsTo.
  void SaveRecordings();
  // False with the reason (Chinese) when the files could not be written.
  bool SaveRecordingsTo(const std::string& folder, std::string* error);
  // Another article: the recordings and marks go.
  void ArticleChanged();

  CHearingMarks marks;

  // For the window's tests and benchmark: the latest repetition's percent
  // (none for no speech), and how long after its silence ended its marks
  // were shown.
  std::optional<int> lastPercent() const { return lastPercent_; }
  double lastMarksDelayMs() const { return lastDelayMs_; }
  size_t takeCount() const { return takes_.size(); }

 signals:
  // Space while practice waits for the learner: on to the next sentence.
  void nextRequested();
  // A repetition's verdict is shown (marks and strip).
  void takeShown(int sentence);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct KeptTake {
    std::u16string sentence;
    scoring::Recording recording;
  };
  void Scored(scoring::Take take);
  void TellMicProblem(const scoring::MicStatus& status);
  void ShowTotal();
  void UpdateButtons();
  bool MayPlay() const;
  int Readings() const;
  std::u16string SentenceText(int index) const;
  int SentenceStart(int index) const;
  scoring::RepetitionScorer& Scorer();

  QTextEdit* textBox_;
  const CSentenceReader& reader_;
  const CReadingState& state_;
  CText2Speech& speech_;
  CoachControls controls_;
  QWidget* messageOwner_;
  const std::string micSource_;
  std::unique_ptr<scoring::Recogniser> recogniser_;
  std::unique_ptr<scoring::RepetitionScorer> scorer_;  // after the recogniser it uses
  bool recording_ = false;  // a take is being recorded
  bool micOff_ = false;     // the microphone failed during this reading
  bool micTold_ = false;    // its message was shown
  bool wasStopped_ = true;
  std::u16string takeText_;  // the sentence of the take being recorded
  std::map<int, KeptTake> takes_;  // the latest take of each sentence with speech, if any
  int lastSentence_ = -1;          // of the latest take
  int heard_ = 0, scored_ = 0;     // over the reading's repetitions
  std::optional<int> lastPercent_;
  QElapsedTimer sinceGapEnd_;
  double lastDelayMs_ = -1;
  QTemporaryDir playDir_;
};

}  // namespace tovrin
