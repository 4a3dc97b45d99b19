// Saving the text box as an audio file, driven as a user drives it: the
// button, the file dialog by keyboard, the progress dialog, the message.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <sndfile.h>

#include <filesystem>
#include <functional>

#include "controls/xp_button.h"
#include "main_window_fixture.h"
#include "say_process.h"
#include "settings/learn_settings.h"
#include "settings/settings_store.h"
#include "temp_dir.h"
#include "wav_reader.h"
#include "workspace/save_audio_dialog.h"

namespace tovrin::test {
namespace {

// What the user does in the file dialog.
struct DialogInput {
  std::string name;         // typed into the name field, then Enter
  // At 0 the file type box is not touched, so the type the dialog opens with holds: the name
  // "plain" then becomes plain.wav.
  int filter = 0;           // index of the file type chosen first
  bool subtitles = false;
  // Also set by Answer after a No, so that the file dialog coming back is closed instead of filled
  // in a second time.
  bool cancelDialog = false;
  bool replace = true;      // the answer to the question about an existing file
  bool cancelRender = false;
};

// What the user saw.
struct Seen {
  bool dialog = false;
  bool question = false;
  bool progress = false;
  std::vector<QString> messages;
  // Starts true and can only turn false, so it is still true when no progress dialog was ever
  // looked at. A test has to check progress along with it.
  bool buttonsRestedDuringRender = true;
};

// Answers each window that opens while the button's command runs.
class UserAtTheKeyboard {
 public:
  // The timer has to run before the button is clicked: the click stays inside the modal windows'
  // event loops until the command ends, and these ticks are the only thing that answers them.
  UserAtTheKeyboard(CMachineReadDlg& work, DialogInput input) : work_(work), input_(std::move(input)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start(10);
  }
  Seen seen;

 private:
  // Runs every 10 ms on whichever modal window is on top. A window in handled_ is left alone, so
  // it is not answered again while it closes or works. A progress dialog is not put there unless
  // it is to be cancelled, so its state is sampled at each tick.
  void Look() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w == handled_) return;
    if (auto* dialog = qobject_cast<CSaveAudioDlg*>(w)) return Fill(dialog);
    if (auto* progress = qobject_cast<QProgressDialog*>(w)) return Watch(progress);
    if (auto* box = qobject_cast<QMessageBox*>(w)) return Answer(box);
  }
  void Fill(CSaveAudioDlg* dialog) {
    handled_ = dialog;
    seen.dialog = true;
    if (input_.cancelDialog) return dialog->reject();
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (types && input_.filter != 0) {
      types->setCurrentIndex(input_.filter);
      // setCurrentIndex alone does not send activated, which Qt keeps for a choice made by the
      // user, so the signal is sent by hand.
      emit types->activated(input_.filter);
    }
    dialog->subtitleBox->setChecked(input_.subtitles);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // Typed whole: key by key, the name field's completer would take the Enter.
    name->setText(QString::fromStdString(input_.name));
    // From a timer of its own: the question it may raise is answered from this one.
    QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
  }
  void Watch(QProgressDialog* progress) {
    seen.progress = true;
    // One tick that finds a button enabled makes the result false for good, whatever later ticks
    // see.
    seen.buttonsRestedDuringRender = seen.buttonsRestedDuringRender && !work_.saveAudioButton->isEnabled() &&
                                     !work_.startButton->isEnabled() && !work_.settingsButton->isEnabled();
    if (input_.cancelRender) {
      // Marked before the cancel, so that a later tick does not cancel the same dialog again.
      handled_ = progress;
      progress->cancel();
    }
  }
  void Answer(QMessageBox* box) {
    handled_ = box;
    // A Yes button tells a question from a plain message. Only plain messages go into
    // seen.messages, so a save refused at the question ends with that list empty.
    if (box->standardButtons() & QMessageBox::Yes) {
      seen.question = true;
      box->button(input_.replace ? QMessageBox::Yes : QMessageBox::No)->click();
      if (!input_.replace) handled_ = nullptr;  // the dialog is back; cancel it next
      // Without this the next tick would type the same name again, raise the same question and go
      // round without end.
      if (!input_.replace) input_.cancelDialog = true;
      return;
    }
    seen.messages.push_back(box->text());
    box->accept();
  }

  CMachineReadDlg& work_;
  DialogInput input_;
  QTimer timer_;
  QWidget* handled_ = nullptr;
};

class SaveAudioTest : public MainWindowTest {
 protected:
  // Returns when the whole command is over, so the tests can look at files and messages at once.
  // Each call has its own user and so starts with fresh flags; several saves in one test do not
  // mix.
  Seen Save(const DialogInput& input) {
    UserAtTheKeyboard user(work(), input);
    QTest::mouseClick(Button(1024), Qt::LeftButton);
    return user.seen;
  }
  std::string Out(const std::string& name) const { return out.File(name); }
  TempDir out;
};

// Four sentences, which the subtitle tests count as 4 cues, or 8 when each is read twice. The
// speech must stay under ten seconds, because the expected message has room for one digit after
// "0:0".
const char kLesson[] = "Hello there. This is a short lesson! Is it saved? It is saved whole.";

TEST_F(SaveAudioTest, ExtensionDecidesTheTypeEvenWhenTheFilterSaysWav) {
  work().textBox->setPlainText(QString::fromUtf8(kLesson));
  const Seen seen = Save({Out("lesson.mp3")});
  EXPECT_TRUE(seen.dialog && seen.progress);
  EXPECT_TRUE(seen.buttonsRestedDuringRender);
  const WavContent mp3 = ReadWav(Out("lesson.mp3"));
  ASSERT_TRUE(mp3.Opened());
  // The mask drops the encoding bits and leaves the container type alone.
  EXPECT_EQ(mp3.format & SF_FORMAT_TYPEMASK, SF_FORMAT_MPEG);
  const double seconds = double(mp3.Frames()) / mp3.rate;
  EXPECT_GT(seconds, 3.0);
  ASSERT_EQ(seen.messages.size(), 1u);
  // The time is rounded to the nearest second: 5.6 s gives int(6.1), so the message ends in
  // "0:06".
  const QString expected = QStringLiteral("已保存：") + QString::fromStdString(Out("lesson.mp3")) +
                           QStringLiteral("（时长 0:0") + QString::number(int(seconds + 0.5)) + QStringLiteral("）");
  EXPECT_EQ(seen.messages[0], expected);
  EXPECT_TRUE(Button(1024)->isEnabled());
  EXPECT_TRUE(Button(1001)->isEnabled());
}

TEST_F(SaveAudioTest, NameWithoutExtensionTakesTheChosenType) {
  work().textBox->setPlainText(QString::fromUtf8(kLesson));
  Save({Out("plain")});
  // The whole format is compared here, so 16-bit samples are required as well as WAV; for FLAC
  // below only the type counts.
  EXPECT_EQ(ReadWav(Out("plain.wav")).format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  Save({Out("chosen"), 3});
  EXPECT_EQ(ReadWav(Out("chosen.flac")).format & SF_FORMAT_TYPEMASK, SF_FORMAT_FLAC);
}

TEST_F(SaveAudioTest, SubtitlesAreWrittenBesideTheAudioWhenAsked) {
  work().textBox->setPlainText(QString::fromUtf8(kLesson));
  Save({Out("without.ogg")});
  EXPECT_FALSE(std::filesystem::exists(Out("without.srt")));
  Save({Out("with.ogg"), 0, true});
  const std::string srt = ReadFile(Out("with.srt")), lrc = ReadFile(Out("with.lrc"));
  // The first cue must begin within the first second; the milliseconds are left open because they
  // depend on the voice.
  EXPECT_NE(srt.find("1\n00:00:00,"), std::string::npos) << srt;
  EXPECT_NE(srt.find("\nIs it saved?\n"), std::string::npos) << srt;
  EXPECT_NE(lrc.find("]It is saved whole.\n"), std::string::npos) << lrc;
}

// What players show: the article's title (the file's name for a text never
// saved), the voice as the artist and the program; an MP3 saved with
// subtitles carries them as its lyrics too.
TEST_F(SaveAudioTest, TheFileIsTaggedWithTheArticleTheVoiceAndTheProgram) {
  TempDir scratch;
  work().textBox->setPlainText(QString::fromUtf8(kLesson));
  Save({Out("untitled.mp3"), 0, true});
  std::map<std::string, std::string> tags = FfprobeTags(Out("untitled.mp3"), scratch.path());
  EXPECT_EQ(tags["title"], "untitled");
  EXPECT_EQ(tags["artist"], CurrentVoiceName(work().speech));
  // A tag that is missing reads as an empty string from the map, so the comparison above would
  // also pass if the voice's name were empty.
  EXPECT_FALSE(tags["artist"].empty());
  EXPECT_EQ(tags["encoder"].rfind("Tovrin ", 0), 0u) << tags["encoder"];
  EXPECT_EQ(tags["lyrics-eng"], ReadFile(Out("untitled.lrc")));

  // From here on the text has a title, which must win over the file name "lesson".
  ASSERT_TRUE(work().library.SaveEdits(QStringLiteral("第一课：问候")));
  Save({Out("lesson.ogg"), 0, true});
  tags = FfprobeTags(Out("lesson.ogg"), scratch.path());
  EXPECT_EQ(tags["title"], "第一课：问候");
  EXPECT_EQ(tags["artist"], CurrentVoiceName(work().speech));
  EXPECT_EQ(tags["lyrics-eng"], "") << "lyrics go into MP3 only";
}

// The text of each cue of an SRT file, in order.
std::vector<std::string> SrtTexts(const std::string& srt) {
  // The line after each timing line is taken as the cue's text. From "1\n00:00:00,000 -->
  // 00:00:01,200\nHello there.\n" it takes "Hello there.", then searches on from there. A second
  // text line in a cue would be left out.
  std::vector<std::string> texts;
  size_t at = 0;
  while ((at = srt.find(" --> ", at)) != std::string::npos) {
    const size_t start = srt.find('\n', at) + 1;
    texts.push_back(srt.substr(start, srt.find('\n', start) - start));
    at = start;
  }
  return texts;
}

// For an opened file only; the practice test asserts Opened() on both files before it divides by
// the rate.
double Seconds(const WavContent& audio) { return double(audio.Frames()) / audio.rate; }

// With "复读" on, the file holds the practice: every sentence read twice
// (Repeat 2), each reading followed by a silence as long (Gap 100).
TEST_F(SaveAudioTest, WithRepeatOnThePracticeIsSavedAndSubtitledPerReading) {
  ASSERT_TRUE(WriteLearnRepeat(SettingsPath(), 2));
  ASSERT_TRUE(WriteLearnGap(SettingsPath(), 100));
  work().textBox->setPlainText(QString::fromUtf8(kLesson));
  // Repeat 2 is already stored, yet this file has each sentence once: the check box turns practice
  // on, not the number.
  Save({Out("once.mp3"), 0, true});
  work().repeatButton->setChecked(true);
  const Seen seen = Save({Out("practice.mp3"), 0, true});
  // Switched off before the checks, since a failed ASSERT leaves the test and would leave the box
  // checked.
  work().repeatButton->setChecked(false);
  EXPECT_TRUE(seen.progress);
  EXPECT_TRUE(seen.buttonsRestedDuringRender);
  const WavContent once = ReadWav(Out("once.mp3")), practice = ReadWav(Out("practice.mp3"));
  ASSERT_TRUE(once.Opened() && practice.Opened());
  EXPECT_EQ(practice.format & SF_FORMAT_TYPEMASK, SF_FORMAT_MPEG);
  // Two readings alone would give about 2, and two readings with equal silences about 4. Pauses
  // already in once.mp3 lower the figure, hence the wide bounds.
  const double ratio = Seconds(practice) / Seconds(once);
  EXPECT_GT(ratio, 2.0);
  EXPECT_LT(ratio, 4.5);
  ASSERT_EQ(seen.messages.size(), 1u);
  EXPECT_TRUE(seen.messages[0].startsWith(QStringLiteral("已保存：") + QString::fromStdString(Out("practice.mp3"))))
      << seen.messages[0].toStdString();
  const std::vector<std::string> expected = {"Hello there.",  "Hello there.",  "This is a short lesson!",
                                             "This is a short lesson!", "Is it saved?", "Is it saved?",
                                             "It is saved whole.", "It is saved whole."};
  EXPECT_EQ(SrtTexts(ReadFile(Out("practice.srt"))), expected);
  EXPECT_EQ(SrtTexts(ReadFile(Out("once.srt"))).size(), 4u) << "without 复读: each sentence once";
}

// The voice pauses after a heading as at a full stop; the subtitles show the
// heading as it stands, and the text's lines as the sentences they make.
TEST_F(SaveAudioTest, SubtitlesShowTheTextAsItStandsInTheTextBox) {
  ASSERT_TRUE(WriteLearnRepeat(SettingsPath(), 2));
  ASSERT_TRUE(WriteLearnGap(SettingsPath(), 0));
  // Four lines with text make three cues: the blank line ends the heading though it has no full
  // stop, the break after "on" becomes a space, and "Dr." and "Mrs." end nothing.
  work().textBox->setPlainText(QStringLiteral(
      "Chapter One\n\nDr. Brown met the guests at the door of the old house on\n"
      "the hill, and Mrs. Brown showed them into the garden.\nThen it rained."));
  const std::vector<std::string> once = {"Chapter One",
                                         "Dr. Brown met the guests at the door of the old house on the hill, and "
                                         "Mrs. Brown showed them into the garden.",
                                         "Then it rained."};
  Save({Out("heading.ogg"), 0, true});
  EXPECT_EQ(SrtTexts(ReadFile(Out("heading.srt"))), once);
  work().repeatButton->setChecked(true);
  Save({Out("heading-practice.ogg"), 0, true});
  work().repeatButton->setChecked(false);
  EXPECT_EQ(SrtTexts(ReadFile(Out("heading-practice.srt"))),
            (std::vector<std::string>{once[0], once[0], once[1], once[1], once[2], once[2]}));
}

TEST_F(SaveAudioTest, AnExistingFileIsReplacedOnlyAfterAYes) {
  work().textBox->setPlainText(QString::fromUtf8(kLesson));
  WriteFile(Out("old.wav"), "keep me");
  Seen seen = Save({Out("old.wav"), 0, false, false, /*replace=*/false});
  EXPECT_TRUE(seen.question);
  EXPECT_TRUE(seen.messages.empty());
  EXPECT_EQ(ReadFile(Out("old.wav")), "keep me");
  seen = Save({Out("old.wav")});
  EXPECT_TRUE(seen.question);
  // More than a second of sound at 44.1 kHz, which the old "keep me" could not be read as.
  EXPECT_GT(ReadWav(Out("old.wav")).Frames(), 44100u);
}

TEST_F(SaveAudioTest, CancelLeavesNoFile) {
  QString longText;
  // Long enough that the render is still going when a tick finds the progress dialog and cancels
  // it.
  for (int i = 0; i < 400; ++i) longText += QStringLiteral("This sentence is one of very many in a long text. ");
  work().textBox->setPlainText(longText);
  const Seen seen = Save({Out("cancelled.mp3"), 0, false, false, true, /*cancelRender=*/true});
  EXPECT_TRUE(seen.progress);
  EXPECT_TRUE(seen.messages.empty());
  // The whole folder is checked, so a leftover temporary file fails the test whatever its name.
  EXPECT_TRUE(std::filesystem::is_empty(out.path())) << "a file or a part of one was left";
  EXPECT_TRUE(Button(1024)->isEnabled());
}

TEST_F(SaveAudioTest, AFailedWriteIsToldWithItsReason) {
  work().textBox->setPlainText(QString::fromUtf8(kLesson));
  const Seen seen = Save({"/nonexistent-folder/lesson.wav"});
  ASSERT_EQ(seen.messages.size(), 1u);
  EXPECT_TRUE(seen.messages[0].startsWith(QStringLiteral("保存音频文件失败："))) << seen.messages[0].toStdString();
  EXPECT_TRUE(seen.messages[0].contains(QStringLiteral("/nonexistent-folder/lesson.wav")));
}

struct RefusalCase {
  const char* name;
  const char* text;
  // True if reading is started before the save is tried.
  bool reading;
  const char* message;
};

TEST_F(SaveAudioTest, RefusesAnEmptyTextAndWhileReading) {
  const RefusalCase cases[] = {
      {"Empty", "", false, "空文章不能保存成音频文件"},
      {"Reading", "Reading goes on while the save is refused.", true, "请先停止播放"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    work().textBox->setPlainText(QString::fromUtf8(c.text));
    if (c.reading) QTest::mouseClick(Button(1001), Qt::LeftButton);
    const Seen seen = Save({Out("refused.wav")});
    // The refusal comes before the file dialog, so no name is asked for in vain.
    EXPECT_FALSE(seen.dialog);
    ASSERT_EQ(seen.messages.size(), 1u);
    EXPECT_EQ(seen.messages[0], QString::fromUtf8(c.message));
    if (c.reading) {
      // The refused save must not stop or pause the voice.
      EXPECT_EQ(work().readState.value(), Reading);
    }
    // Done after both cases, so that nothing is being read when the next save or test begins.
    work().OnStopReading();
  }
  EXPECT_FALSE(std::filesystem::exists(Out("refused.wav")));
}

TEST_F(SaveAudioTest, ATextOfSpacesIsSaved) {
  work().textBox->setPlainText(QStringLiteral("   "));
  Save({Out("spaces.wav")});
  // Spaces do not count as an empty text. The channel count shows that a readable file was
  // written; its length is not checked.
  EXPECT_EQ(ReadWav(Out("spaces.wav")).channels, 2);
}

TEST_F(SaveAudioTest, ReadingPausedThenStoppedDoesNotHoldTheSave) {
  work().textBox->setPlainText(QString::fromUtf8(kLesson));
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  QTest::mouseClick(Button(1004), Qt::LeftButton);
  QTest::mouseClick(Button(1002), Qt::LeftButton);
  // The save is tried only from a stopped state, reached through start, pause and stop.
  ASSERT_EQ(work().readState.value(), Stopped);
  const Seen seen = Save({Out("after-pause.wav")});
  // A refusal would also show exactly one message, so it is the sound in the file that proves the
  // save went through.
  EXPECT_GT(ReadWav(Out("after-pause.wav")).Frames(), 44100u);
  ASSERT_EQ(seen.messages.size(), 1u);
}

}  // namespace
}  // namespace tovrin::test
