// CShadowingCoach: the strip, the learner's recordings, their marks and playing them back.
#include "workspace/shadowing_coach.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QTextEdit>

#include "controls/notice_box.h"
#include "core/text_codec.h"
#include "scoring/recording_file.h"
#include "settings/practice_settings.h"
#include "settings/settings_store.h"
#include "workspace/practice_strip.h"
#include "workspace/reading_state.h"
#include "workspace/sentence_reader.h"
#include "workspace/take_files.h"

namespace tovrin {

using scoring::MicProblem;
using scoring::ScoreOutcome;

// The reader, state and engine are kept by reference and must outlive the coach. With no take
// recorded yet, UpdateButtons leaves the play and save buttons disabled from the start.
CShadowingCoach::CShadowingCoach(QTextEdit* textBox, const CSentenceReader& reader, const CReadingState& state,
                                 CText2Speech& speech, CoachControls controls, QWidget* messageOwner,
                                 std::string micSource)
    : marks(textBox),
      textBox_(textBox),
      reader_(reader),
      state_(state),
      speech_(speech),
      controls_(controls),
      messageOwner_(messageOwner),
      micSource_(std::move(micSource)) {
  textBox_->installEventFilter(this);
  UpdateButtons();
}

// The scorer goes before the recogniser whose results it would still post.
CShadowingCoach::~CShadowingCoach() {
  scorer_.reset();
  recogniser_.reset();
}

// Creates both objects on first use, so a learner who never records does not pay for them. The
// recogniser has to come first, because the scorer is built on a reference to it.
scoring::RepetitionScorer& CShadowingCoach::Scorer() {
  if (!recogniser_) recogniser_ = std::make_unique<scoring::Recogniser>();
  if (!scorer_) scorer_ = std::make_unique<scoring::RepetitionScorer>(*recogniser_, micSource_);
  return *scorer_;
}

// Read from the settings on each call, so a changed repeat count shows at the next reading or
// silence.
int CShadowingCoach::Readings() const { return ReadPracticeSettings(SettingsPath()).repeat; }

std::u16string CShadowingCoach::SentenceText(int index) const {
  // An index outside the present sentence list gives an empty text, and SentenceStart gives 0 for
  // it, so neither reaches past the list.
  if (index < 0 || index >= reader_.sentences().size()) return {};
  const TextRange r = reader_.sentences()[index];
  return reader_.text().substr(size_t(r.start), size_t(r.end - r.start));
}

int CShadowingCoach::SentenceStart(int index) const {
  return index >= 0 && index < reader_.sentences().size() ? reader_.sentences()[index].start : 0;
}

void CShadowingCoach::ReadingStarted(int index, int reading) {
  controls_.strip->ShowReading(reading, Readings());
  // lastSentence_ is the sentence last scored, so its marks stay visible while it is read again
  // and go when another sentence begins.
  if (index != lastSentence_) marks.Clear();
  // The recogniser leans towards the sentence while the voice reads it.
  if (controls_.recordButton->isChecked() && !micOff_) Scorer().Prepare(SentenceText(index), SentenceStart(index));
  UpdateButtons();
}

// Records one take per silence. The strip counts the silence down in any case; recording also
// needs the button checked, a working microphone and a silence longer than 0 ms.
void CShadowingCoach::GapStarted(int index, int reading, int ms) {
  controls_.strip->ShowGap(reading, Readings(), ms);
  if (!controls_.recordButton->isChecked() || micOff_ || ms <= 0) return;
  // Kept in a member because Scored later stores it beside the recording, and PlayVoice speaks
  // that stored text.
  takeText_ = SentenceText(index);
  // Scored comes on the recogniser's thread: the take goes on to ours.
  Scorer().Start(index, takeText_, SentenceStart(index), [this](scoring::Take take) {
    // The shared pointer lets the posted function be copied without copying the recording. Passing
    // this as the context makes Qt run it on the coach's thread, and drop it if the coach is gone
    // by then.
    auto shared = std::make_shared<scoring::Take>(std::move(take));
    QMetaObject::invokeMethod(this, [this, shared] { Scored(std::move(*shared)); }, Qt::QueuedConnection);
  });
  recording_ = true;
  UpdateButtons();
}

void CShadowingCoach::GapOver(bool ranOut) {
  // Silences without a recording end here as well, and there may be no scorer then.
  if (!recording_) return;
  recording_ = false;
  // Only a silence that ran its length gives a take to be scored; a jump or a stop cuts the
  // learner off, so the take is cancelled. The clock started here lets Scored measure how long the
  // result took.
  if (ranOut) {
    sinceGapEnd_.start();
    scorer_->Stop();
  } else {
    scorer_->Cancel();
  }
  UpdateButtons();
}

void CShadowingCoach::Scored(scoring::Take take) {
  // Milliseconds from the end of the silence to this call, including the wait in the event queue;
  // -1 when no silence has run out yet.
  lastDelayMs_ = sinceGapEnd_.isValid() ? double(sinceGapEnd_.nsecsElapsed()) / 1e6 : -1;
  // Handled before takes_ and lastSentence_ are touched, so an earlier take can still be played.
  // With micOff_ set, GapStarted records no more.
  if (take.mic.problem != MicProblem::None) {
    micOff_ = true;
    TellMicProblem(take.mic);
    controls_.strip->ShowResult(QStringLiteral("未录音"));
    return;
  }
  // A reference into take, which is why only the recording is moved out below and the score stays
  // usable.
  const scoring::RepetitionScore& score = take.score;
  // A silent repetition does not replace one the learner said something in.
  if (score.outcome != ScoreOutcome::NoSpeech || !takes_.count(take.sentence))
    takes_[take.sentence] = {takeText_, std::move(take.recording)};
  // Set for a silent repetition too. By now takes_ has an entry for this sentence in every case,
  // either the new one or an earlier one that was kept.
  lastSentence_ = take.sentence;
  lastPercent_.reset();
  switch (score.outcome) {
    case ScoreOutcome::Scored:
      marks.Show(score.match.marks);
      lastPercent_ = score.match.Percent();
      // The totals add up repetitions, not sentences: 10 words heard as 6 and then 9 count as 15
      // of 20.
      heard_ += score.match.heard;
      scored_ += score.match.scored;
      controls_.strip->ShowResult(QStringLiteral("刚才跟读 %1%").arg(lastPercent_.value_or(0)));
      break;
    case ScoreOutcome::NoSpeech:
      marks.Clear();
      controls_.strip->ShowResult(QStringLiteral("没有听到声音"));
      break;
    case ScoreOutcome::NothingToScore:
      marks.Clear();
      controls_.strip->ShowResult(QStringLiteral("这句没有可评分的词"));
      break;
    case ScoreOutcome::Failed:
      marks.Clear();
      controls_.strip->ShowResult(QStringLiteral("无法评分"));
      // The flag is tested before it is set below, so further failed takes do not open the notice
      // again. It is cleared when the reading stops or recording is switched on, and then scoring
      // is tried afresh.
      if (!micOff_)
        OpenNotice(messageOwner_,
                   QStringLiteral("无法识别录音：%1\n跟读练习照常进行，但不再评分。").arg(QString::fromStdString(score.error)),
                   QMessageBox::Warning, QStringLiteral("recognitionNotice"));
      micOff_ = true;
      break;
  }
  UpdateButtons();
  emit takeShown(lastSentence_);
}

// Once per run of the program: practice goes on without recording.
void CShadowingCoach::TellMicProblem(const scoring::MicStatus& status) {
  // Unlike micOff_, this flag is not reset by a stop or by the record button, so later problems
  // show only on the strip.
  if (micTold_) return;
  micTold_ = true;
  QString what;
  switch (status.problem) {
    case MicProblem::Muted:
      what = QStringLiteral("麦克风已静音");
      break;
    case MicProblem::NoServer:
    case MicProblem::NoSource:
      what = QStringLiteral("没有找到麦克风");
      break;
    // Scored has already sorted out None, so what arrives here is a problem without a wording of
    // its own, explained by the detail.
    default:
      what = QStringLiteral("无法从麦克风录音（%1）").arg(QString::fromStdString(status.detail));
      break;
  }
  OpenNotice(messageOwner_, what + QStringLiteral("，跟读练习照常进行，但不录音。"), QMessageBox::Information,
             QStringLiteral("microphoneNotice"));
}

void CShadowingCoach::WaitingForLearner(int) {
  controls_.strip->ShowLine(QStringLiteral("请按“下一句”、Alt+→ 或空格继续"));
  // The reader now counts as waiting, which is one of the two conditions for playback in MayPlay,
  // so the buttons have to be refreshed.
  UpdateButtons();
}

// The same state may be announced twice in a row, so each branch has to bear repetition. Takes and
// lastSentence_ survive a stop, which is what lets the learner play them afterwards.
void CShadowingCoach::StateChanged(ReadState state) {
  if (state == Stopped) {
    if (recording_ && scorer_) scorer_->Cancel();
    recording_ = false;
    ShowTotal();
    micOff_ = false;
  } else if (state == Paused) {
    controls_.strip->HoldCount();
  } else {
    // wasStopped_ tells a fresh start from a resume: Stopped to reading sets the totals to zero,
    // Paused to reading keeps them.
    if (wasStopped_) heard_ = scored_ = 0;  // a fresh reading: a total of its own
    controls_.strip->GoOnCounting();
  }
  wasStopped_ = state == Stopped;
  UpdateButtons();
}

void CShadowingCoach::ShowTotal() {
  // Also guards the division below against zero.
  if (scored_ == 0) {
    controls_.strip->Clear();
    return;
  }
  // Integer arithmetic that rounds to the nearest percent: 2 of 3 gives (400 + 3) / 6 = 67, and 1
  // of 8 gives (200 + 8) / 16 = 13.
  const int percent = (heard_ * 200 + scored_) / (scored_ * 2);
  controls_.strip->ShowLine(QStringLiteral("全文跟读 %1%（%2 个词听到 %3 个）").arg(percent).arg(scored_).arg(heard_));
}

void CShadowingCoach::RecordToggled(bool on) {
  if (on) {
    // Called for its side effect: it makes sure recogniser_ exists before the next line uses it.
    Scorer();
    recogniser_->Preload();  // the model loads meanwhile, off this thread
    micOff_ = false;
  } else if (recording_) {
    scorer_->Cancel();
    recording_ = false;
  }
  UpdateButtons();
}

// The voice is free: the reading stopped, or waits for the learner.
bool CShadowingCoach::MayPlay() const {
  // After ArticleChanged lastSentence_ is -1 and takes_ is empty, so nothing can be played until a
  // new take is scored.
  return takes_.count(lastSentence_) && !recording_ && (state_.stopped() || reader_.WaitsForLearner());
}

void CShadowingCoach::PlayVoice() {
  // Checked again although the button is disabled, because the key 1 comes here straight from
  // eventFilter.
  if (!MayPlay() || !speech_.voice) return;
  speech_.voice->Resume();  // a reading paused and then stopped leaves the voice paused
  // The flags cut off a playback still running, so repeated presses do not queue up, and make
  // characters such as "<" in the sentence plain text.
  speech_.voice->Speak(takes_.at(lastSentence_).sentence,
                       speech::SPF_ASYNC | speech::SPF_PURGEBEFORESPEAK | speech::SPF_IS_NOT_XML, nullptr);
}

void CShadowingCoach::PlayMine() {
  if (!MayPlay() || !speech_.voice || !playDir_.isValid()) return;
  const std::string path = playDir_.filePath(QStringLiteral("mine.wav")).toStdString();
  std::string error;
  std::shared_ptr<speech::ISpStream> stream;
  // The steps depend on each other and stop at the first failure: write the recording, create a
  // stream, bind it to the file. Each playback reuses the same file name.
  if (!scoring::WriteRecordingFile(takes_.at(lastSentence_).recording, path, &error) ||
      speech::Failed(speech::CreateFileStream(&stream)) ||
      speech::Failed(stream->BindToFile(path, speech::SPFM_OPEN_READONLY, speech::SPDFID_WaveFormatEx, nullptr, 0))) {
    ShowNotice(messageOwner_, QStringLiteral("无法播放录音。%1").arg(QString::fromStdString(error)));
    return;
  }
  speech_.voice->Resume();
  speech_.voice->SpeakStream(stream, speech::SPF_ASYNC | speech::SPF_PURGEBEFORESPEAK, nullptr);
}

void CShadowingCoach::SaveRecordings() {
  if (takes_.empty()) return;
  const QString folder = QFileDialog::getExistingDirectory(messageOwner_, QStringLiteral("保存录音"), QDir::homePath());
  // An empty name means that the folder dialog was cancelled.
  if (folder.isEmpty()) return;
  std::string error;
  if (!SaveRecordingsTo(folder.toStdString(), &error)) {
    ShowNotice(messageOwner_, QString::fromStdString(error), QMessageBox::Warning);
    return;
  }
  controls_.strip->ShowLine(QStringLiteral("已保存 %1 句录音到 %2").arg(takes_.size()).arg(folder));
}

bool CShadowingCoach::SaveRecordingsTo(const std::string& folder, std::string* error) {
  std::vector<SavedTake> saved;
  // takes_ keeps one take per sentence, so earlier repetitions that were replaced are not written.
  for (const auto& [index, take] : takes_) saved.push_back({Utf16ToUtf8(take.sentence), take.recording});
  return WriteTakeFiles(saved, folder, error);
}

// Takes are keyed by sentence index, and in another text the same index would name a different
// sentence. So they are dropped together with the marks and totals.
void CShadowingCoach::ArticleChanged() {
  if (recording_ && scorer_) scorer_->Cancel();
  recording_ = false;
  takes_.clear();
  lastSentence_ = -1;
  lastPercent_.reset();
  heard_ = scored_ = 0;
  marks.Clear();
  UpdateButtons();
}

void CShadowingCoach::UpdateButtons() {
  const bool mayPlay = MayPlay();
  controls_.voiceButton->setEnabled(mayPlay);
  controls_.mineButton->setEnabled(mayPlay);
  // Saving does not need the voice, so it is allowed during a reading too, as soon as one take
  // exists.
  controls_.saveButton->setEnabled(!takes_.empty());
}

// While practice waits for the learner the text box is not being typed in:
// Space goes on, 1 and 2 play the voice and the learner.
bool CShadowingCoach::eventFilter(QObject* watched, QEvent* event) {
  if (watched != textBox_ || event->type() != QEvent::KeyPress || !reader_.WaitsForLearner() || state_.stopped())
    return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // The keypad modifier is masked out so that 1 and 2 on the number pad work as well. With Ctrl,
  // Shift or Alt held, the key goes on to the text box.
  if ((key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) != Qt::NoModifier)
    return QObject::eventFilter(watched, event);
  switch (key->key()) {
    case Qt::Key_Space:
      emit nextRequested();
      // Returning true keeps the key from the text box, so no space is typed. The same holds for 1
      // and 2, even when there is nothing to play.
      return true;
    case Qt::Key_1:
      PlayVoice();
      return true;
    case Qt::Key_2:
      PlayMine();
      return true;
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace tovrin
