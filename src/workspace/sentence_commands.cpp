// Reading for learners: read from the caret, step to the previous or next
// sentence at once, and repeat each sentence with a silence to shadow it.
#include <QCheckBox>
#include <QKeySequence>
#include <QMessageBox>
#include <QShortcut>
#include <QTextEdit>

#include "controls/xp_button.h"
#include "workspace/machine_read_dlg.h"
#include "workspace/read_failure.h"

namespace tovrin {

void CMachineReadDlg::ConnectLearnerCommands() {
  connect(previousButton, &QPushButton::clicked, this, &CMachineReadDlg::OnPreviousSentence);
  connect(nextButton, &QPushButton::clicked, this, &CMachineReadDlg::OnNextSentence);
  connect(repeatButton, &QCheckBox::toggled, this, &CMachineReadDlg::OnRepeatToggled);
  connect(&reader, &CSentenceReader::finished, this, &CMachineReadDlg::OnStopReading);
  connect(&reader, &CSentenceReader::failed, this, &CMachineReadDlg::OnReadingFailed);
  connect(&reader, &CSentenceReader::sentenceStarted, this, &CMachineReadDlg::ShowSentence);
  auto addShortcut = [this](QWidget* owner, const QKeySequence& keys, Qt::ShortcutContext context,
                            void (CMachineReadDlg::*command)()) {
    auto* shortcut = new QShortcut(keys, owner);
    shortcut->setContext(context);
    connect(shortcut, &QShortcut::activated, this, command);
  };
  addShortcut(this, QKeySequence(Qt::ALT | Qt::Key_Left), Qt::WidgetWithChildrenShortcut,
              &CMachineReadDlg::OnPreviousSentence);
  addShortcut(this, QKeySequence(Qt::ALT | Qt::Key_Right), Qt::WidgetWithChildrenShortcut,
              &CMachineReadDlg::OnNextSentence);
  addShortcut(textBox, QKeySequence(Qt::CTRL | Qt::Key_Return), Qt::WidgetShortcut,
              &CMachineReadDlg::OnReadFromHere);
  addShortcut(textBox, QKeySequence(Qt::CTRL | Qt::Key_Enter), Qt::WidgetShortcut,
              &CMachineReadDlg::OnReadFromHere);
}

void CMachineReadDlg::OnReadFromHere() { StartReading(textBox->textCursor().position()); }

void CMachineReadDlg::OnPreviousSentence() { StepSentence(-1); }
void CMachineReadDlg::OnNextSentence() { StepSentence(+1); }

// Only while reading or paused; at the first or last sentence nothing happens.
void CMachineReadDlg::StepSentence(int direction) {
  if (readState == Stopped) return;
  if (const std::optional<int> target = reader.Neighbour(direction)) JumpToSentence(*target);
}

void CMachineReadDlg::JumpToSentence(int index) {
  const speech::HRESULT hr = reader.JumpTo(index);
  if (speech::Failed(hr)) {
    OnReadingFailed(hr);
    return;
  }
  ShowSentence(index);
}

void CMachineReadDlg::ShowSentence(int index) {
  if (readState == Stopped || index < 0 || index >= reader.sentences().size()) return;
  const int start = reader.sentences()[index].start;
  HighlightSpoken(start, start);
}

// Switched on while the whole text is read: the sentence being read starts
// over as practice. Switched off: the present reading ends, then on.
void CMachineReadDlg::OnRepeatToggled(bool on) {
  const bool wholeText = reader.ReadsWholeText();
  reader.SetPractice(on);
  if (on && wholeText && readState != Stopped && reader.current() >= 0)
    JumpToSentence(reader.current());
}

void CMachineReadDlg::OnWordBoundary(uint32_t stream, int start, int end) {
  if (const std::optional<int> at = reader.WordHeard(stream, start))
    HighlightSpoken(*at, *at + (end - start));
}

void CMachineReadDlg::OnStreamEnd(uint32_t stream, uint64_t audioBytes) {
  reader.StreamEnded(stream, audioBytes);
}

void CMachineReadDlg::OnSoundOutputLost(speech::HRESULT hr) {
  OnStopReading();
  ShowReadFailure(SoundLostFailure(hr));
}

void CMachineReadDlg::OnReadingFailed(speech::HRESULT hr) {
  OnStopReading();
  ShowReadFailure(SpeakFailure(hr));
}

}  // namespace tovrin
