// The voice settings dialog as the user meets it: its window and controls,
// the voice list, the preview heard at the test sink, OK and Cancel with the
// settings file and the engine, and the failures it must survive.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <functional>
#include <ostream>

#include "controls/sx_group_box.h"
#include "core/text_codec.h"
#include "monitor_recorder.h"
#include "settings/settings_store.h"
#include "speech/voice_choice.h"
#include "speech/voice_engine_set_layout.h"
#include "voice_settings_fixture.h"

namespace tovrin::test {
namespace {

using namespace std::chrono_literals;

// OK and Cancel are the dialog's own; the other controls lie on its page.
template <typename T>
T* Control(CVoiceEngineSetDlg& d, int id) {
  // The object name of a control is its id in decimal. The search goes down through the page as
  // well, and it yields null both for an unknown id and for a control of another class, so a null
  // check on the result also tests the control's kind.
  return d.findChild<T*>(QString::number(id));
}

QSlider* RateBar(CVoiceEngineSetDlg& d) { return Control<QSlider>(d, 1010); }
QSlider* VolumeBar(CVoiceEngineSetDlg& d) { return Control<QSlider>(d, 1015); }

// A key as the user types it: to the widget holding the focus.
void Type(CVoiceEngineSetDlg& d, Qt::Key key) {
  // No widget has the focus while no window of the application is active; the key then goes to the
  // dialog itself. Tests that depend on a certain target call activateWindow and setFocus first.
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &d;
  QTest::keyClick(target, key);
}

// Clicks the centre of the widget. The pointer type chooses the overload, so a check box has to be
// fetched as a QCheckBox to get the click on its box.
void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

// A check box takes clicks on its box and caption only, not on the rest of its width.
void Click(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

// Opens the list and clicks the entry, as the user picks a voice.
void PickEntry(QComboBox* list, const QString& text) {
  list->showPopup();
  QAbstractItemView* view = list->view();
  // The entry's rectangle is of use only once the popup is really on screen. An ASSERT here leaves
  // this helper, not the test that called it.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
  // findText gives -1 for an unknown text, which makes the index invalid and is caught on the next
  // line.
  const QModelIndex index = list->model()->index(list->findText(text), 0);
  ASSERT_TRUE(index.isValid()) << text.toStdString();
  // An entry further down a long list lies outside the viewport, where a click would miss it.
  view->scrollTo(index);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
  // Waits for the popup to close, so that the next key or click meets the dialog and not the list.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !view->window()->isVisible(); }));
}

bool LessIgnoringAsciiCase(const std::string& a, const std::string& b) {
  // The parameter is unsigned so that UTF-8 bytes from 0x80 up compare as large values and not as
  // negative ones. Just A to Z are folded; other bytes keep their order by value.
  auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; };
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [&](char x, char y) { return lower(x) < lower(y); });
}

// ---- The window -----------------------------------------------------------

TEST_F(VoiceSettingsTest, OpensCentredAt800x650WithTheLayoutTable) {
  auto d = Open();
  EXPECT_EQ(d->windowTitle(), QStringLiteral("语音引擎设置"));
  EXPECT_EQ(d->objectName(), QStringLiteral("130"));
  EXPECT_TRUE(d->isModal());
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(d->size(), QSize(800, 650));
  // Integer halves of what the screen leaves over: a screen of 1920 by 1080 gives (560, 215).
  EXPECT_EQ(d->pos(), QPoint((screen.width() - 800) / 2, (screen.height() - 650) / 2));

  // The list's height is an input to the layout table, as the combo box sets it by its own style
  // and font. It is checked against the size hint further down, so the table cannot simply confirm
  // a wrong height.
  const int h = VoiceList(*d)->height();
  for (const DialogControlRect& r : VoiceEngineSetLayout(800, 650, h)) {
    // Asked for as plain QWidget, since the table mixes all kinds of controls.
    QWidget* control = Control<QWidget>(*d, r.id);
    ASSERT_NE(control, nullptr) << r.id;
    // In the dialog's client coordinates: the page fills the dialog above OK and Cancel.
    EXPECT_EQ(QRect(control->mapTo(d.get(), QPoint(0, 0)), control->size()),
              QRect(r.left, r.top, r.right - r.left, r.bottom - r.top))
        << r.id;
    EXPECT_TRUE(control->isVisible()) << r.id;
  }
  EXPECT_EQ(h, VoiceList(*d)->sizeHint().height()) << "the list keeps its own height";
  // The whole page is in sight: nothing scrolls on a screen that holds the dialog.
  EXPECT_FALSE(d->scrollArea->verticalScrollBar()->isVisible());
  EXPECT_FALSE(d->scrollArea->horizontalScrollBar()->isVisible());
}

struct CaptionCase {
  int id;
  const char* caption;
};

// Each control is looked up by its exact Qt class, so the null checks test the kind and the lines
// after them the caption.
TEST_F(VoiceSettingsTest, EveryControlHasItsKindAndCaption) {
  auto d = Open();
  const CaptionCase buttons[] = {{1, "确定"}, {2, "取消"}, {1008, "预听语音"}, {1029, "下载语音引擎"}};
  for (const CaptionCase& c : buttons) {
    ASSERT_NE(Control<QPushButton>(*d, c.id), nullptr) << c.id;
    EXPECT_EQ(Control<QPushButton>(*d, c.id)->text(), QString::fromUtf8(c.caption));
  }
  const CaptionCase groups[] = {{1005, "语音选择"}, {1009, "语音速度"}, {1014, "语音音量"}};
  for (const CaptionCase& c : groups) {
    ASSERT_NE(Control<CSxGroupBox>(*d, c.id), nullptr) << c.id;
    EXPECT_EQ(Control<CSxGroupBox>(*d, c.id)->caption, QString::fromUtf8(c.caption));
  }
  const CaptionCase labels[] = {{1011, "慢"}, {1012, "正常"}, {1013, "快"}, {1016, "低"}, {1017, "高"}};
  for (const CaptionCase& c : labels) {
    ASSERT_NE(Control<QLabel>(*d, c.id), nullptr) << c.id;
    EXPECT_EQ(Control<QLabel>(*d, c.id)->text(), QString::fromUtf8(c.caption));
  }
  const CaptionCase checks[] = {{1018, "正在朗读的单词所在的句子使用蓝色字体"},
                                {1019, "正在朗读的单词使用红色字体"}};
  for (const CaptionCase& c : checks) {
    ASSERT_NE(Control<QCheckBox>(*d, c.id), nullptr) << c.id;
    EXPECT_EQ(Control<QCheckBox>(*d, c.id)->text(), QString::fromUtf8(c.caption));
  }
  EXPECT_EQ(Control<QLineEdit>(*d, 1007)->text(),
            QStringLiteral("The quick brown fox jumps over the lazy dog"));
  EXPECT_TRUE(Control<QPushButton>(*d, 1)->isDefault()) << "Enter means OK";

  // The rate runs from -10 to 10 with a tick at each step, the volume from 0 to 100 with a tick at
  // each ten.
  struct BarCase {
    QSlider* bar;
    int minimum, maximum, tick;
  } bars[] = {{RateBar(*d), -10, 10, 1}, {VolumeBar(*d), 0, 100, 10}};
  for (const BarCase& b : bars) {
    EXPECT_EQ(b.bar->orientation(), Qt::Horizontal);
    EXPECT_EQ(b.bar->minimum(), b.minimum);
    EXPECT_EQ(b.bar->maximum(), b.maximum);
    EXPECT_EQ(b.bar->tickInterval(), b.tick);
    EXPECT_EQ(b.bar->tickPosition(), QSlider::TicksBothSides);
  }
}

TEST_F(VoiceSettingsTest, DescriptionNamesTheVoicesAndFitsItsBox) {
  auto d = Open();
  QLabel* description = Control<QLabel>(*d, 1028);
  const QString text = description->text();
  EXPECT_TRUE(text.contains(QStringLiteral("eSpeak NG")));
  EXPECT_TRUE(text.contains(QStringLiteral("Flite")));
  EXPECT_TRUE(text.contains(QStringLiteral("espeak-ng-data")));
  EXPECT_FALSE(text.contains(QStringLiteral("Microsoft"))) << "no voices of another system";
  // Wraps the text at the label's own width inside a box far taller than needed, so the height
  // that comes back is what the text takes and not a clipped one.
  const QRect needed = QFontMetrics(description->font())
                           .boundingRect(QRect(0, 0, description->width(), 10000),
                                         Qt::TextWordWrap, text);
  EXPECT_LE(needed.height(), description->height()) << "every line is visible";
}

// ---- Stored values --------------------------------------------------------

struct StoredCase {
  const char* name;
  // Null means that no settings file is written before the dialog opens.
  const char* ini;
  int rate, volume;
  bool sentence, word;
};

void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

// The second case also shows how values are read: the section is found as "[voice]" although other
// tests write "[Voice]", and a check box setting of 7 counts as checked like any other nonzero
// number.
const StoredCase kStored[] = {
    {"no_file_gives_the_defaults", nullptr, 0, 100, true, false},
    {"stored_values", "[voice]\nRate=-3\nVolume=40\n[Set]\nColorSentence=0\nColorWord=7\n", -3, 40,
     false, true},
};

class StoredValuesTest : public VoiceSettingsTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredValuesTest, ControlsOpenOnTheStoredValues) {
  // Written before Open, because the controls take their values from the file as the dialog opens.
  if (GetParam().ini) WriteIni(GetParam().ini);
  auto d = Open();
  EXPECT_EQ(RateBar(*d)->value(), GetParam().rate);
  EXPECT_EQ(VolumeBar(*d)->value(), GetParam().volume);
  EXPECT_EQ(Control<QCheckBox>(*d, 1018)->isChecked(), GetParam().sentence);
  EXPECT_EQ(Control<QCheckBox>(*d, 1019)->isChecked(), GetParam().word);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredValuesTest, ::testing::ValuesIn(kStored),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The voice list -------------------------------------------------------

struct ListCase {
  const char* name;
  // The name in the settings file, which may be shorter than the entry it selects or differ from
  // it in case.
  const char* stored;
  const char* expected;  // nullptr: the list's entry 1
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

// A stored name selects an entry that begins with it. The search starts at entry 1 and comes to
// entry 0 last, so "eSpeak NG A" opens on entry 1.
const ListCase kLists[] = {
    {"whole_name", "eSpeak NG English (Great Britain)", "eSpeak NG English (Great Britain)"},
    {"prefix_selects_the_longer_entry", "eSpeak NG English", "eSpeak NG English (America)"},
    {"entry_zero_is_taken_last", "eSpeak NG A", nullptr},
    {"case_ignored", "ESPEAK NG AFRIKAANS", "eSpeak NG Afrikaans"},
};

class VoiceListTest : public VoiceSettingsTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(VoiceListTest, SortedListOpensOnTheStoredVoiceAndTheEngineSpeaksWithIt) {
  WriteIni(std::string("[Voice]\nName=") + GetParam().stored + "\n");
  auto d = Open();
  const std::vector<std::string> entries = Entries(*d);
  // One entry for each voice of the engine: none dropped, none listed twice.
  EXPECT_EQ(static_cast<int>(entries.size()), speech().GetVoiceCount());
  EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), LessIgnoringAsciiCase));
  const std::string expected = GetParam().expected ? GetParam().expected : entries.at(1);
  EXPECT_EQ(VoiceList(*d)->currentText().toStdString(), expected);
  // List and engine must agree on the full name of the entry, even where the file holds a prefix
  // or other capitals; the last check of this test shows that the file keeps its own spelling.
  EXPECT_EQ(EngineVoiceName(), expected);
  EXPECT_TRUE(voiceChosen) << "the stored voice was chosen before the list was filled";
  EXPECT_EQ(ReadVoiceName(SettingsPath()), GetParam().stored) << "opening stores nothing new";
}

INSTANTIATE_TEST_SUITE_P(Cases, VoiceListTest, ::testing::ValuesIn(kLists),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VoiceSettingsTest, UnknownStoredNameOpensOnThePreferredVoiceOrEntryZero) {
  WriteIni("[Voice]\nName=Microsoft Anna\n");
  auto d = Open();
  std::vector<std::string> candidates;
  // The names are gathered from the engine on the machine at hand, so the expectation holds
  // whatever voices are installed.
  for (int i = 0; i < speech().GetVoiceCount(); ++i) {
    std::u16string name;
    speech().GetVoiceDescription(i, &name);
    candidates.push_back(Utf16ToUtf8(name));
  }
  const std::string preferred = PickPreferredVoice(candidates);
  // An empty result means that no voice is preferred, and the list then opens on its first entry.
  const std::string expected = preferred.empty() ? Entries(*d).at(0) : preferred;
  EXPECT_EQ(VoiceList(*d)->currentText().toStdString(), expected);
  EXPECT_EQ(EngineVoiceName(), expected);
}

TEST_F(VoiceSettingsTest, PickingAVoiceAppliesItAtOnceAndWritesNothing) {
  WriteIni("[Voice]\nName=eSpeak NG English (America)\n");
  const std::string before = Ini();
  auto d = Open();
  // With the focus on the closed list, the Down key moves to the next entry without a popup.
  VoiceList(*d)->setFocus();
  Type(*d, Qt::Key_Down);
  const std::string picked = VoiceList(*d)->currentText().toStdString();
  EXPECT_NE(picked, "eSpeak NG English (America)");
  EXPECT_EQ(EngineVoiceName(), picked);
  // Compares the whole file, so a changed spacing or an added key would fail too.
  EXPECT_EQ(Ini(), before);
  EXPECT_TRUE(answerer.seen().empty());
}

// ---- Preview --------------------------------------------------------------

struct PreviewCase {
  const char* name;
  bool pausedThenStopped;  // as the workspace leaves the voice after pause, stop
};

void PrintTo(const PreviewCase& c, std::ostream* os) { *os << c.name; }

const PreviewCase kPreviews[] = {{"fresh", false}, {"after_pause_and_stop", true}};

class PreviewTest : public VoiceSettingsTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(PreviewTest, HeardAtOnceWithTheTrackBarsRateAndVolume) {
  auto d = Open();
  if (GetParam().pausedThenStopped) {
    // Asynchronous, so the call returns while the article is still to be read and Pause has
    // something to hold.
    speech().voice->Speak(u"An article that was being read aloud.", speech::SPF_ASYNC, nullptr);
    speech().voice->Pause();
    // The empty text with the purge flag drops the article. Nothing resumes the voice here, so the
    // preview has to make itself heard from a voice that was last told to pause.
    speech().voice->Speak(std::u16string_view(), speech::SPF_PURGEBEFORESPEAK, nullptr);
  }
  RateBar(*d)->setValue(4);
  VolumeBar(*d)->setValue(70);
  // Recording starts before the click, or the beginning of the preview could be missed.
  MonitorRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.Start(&error)) << error;
  Click(Control<QPushButton>(*d, 1008));
  // Moving the bars is not enough to change the engine; the click on the preview button brings
  // both values to it.
  EXPECT_EQ(EngineRate(), 4);
  EXPECT_EQ(EngineVolume(), 70);
  // Waits up to 20 seconds; kRate / 4 is a quarter of a second in frames.
  EXPECT_TRUE(recorder.WaitForSoundThenSilence(MonitorRecorder::kRate / 4, 20s));
  EXPECT_TRUE(recorder.FirstSoundFrame(500).has_value()) << "the preview reached the sink";
  EXPECT_TRUE(answerer.seen().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PreviewTest, ::testing::ValuesIn(kPreviews),
                         [](const auto& info) { return std::string(info.param.name); });

int PreviewPeak(CVoiceEngineSetDlg& d, int volume) {
  // The engine takes the volume at the click below, so the bar is set first. Each call has a
  // recorder of its own, which keeps the peak of an earlier preview out of the result.
  VolumeBar(d)->setValue(volume);
  MonitorRecorder recorder;
  std::string error;
  EXPECT_TRUE(recorder.Start(&error)) << error;
  Click(Control<QPushButton>(d, 1008));
  EXPECT_TRUE(recorder.WaitForSoundThenSilence(MonitorRecorder::kRate / 4, 20s));
  int peak = 0;
  // Widened to int before abs, because -32768 has no positive counterpart in 16 bits.
  for (int16_t s : recorder.Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

TEST_F(VoiceSettingsTest, PreviewLoudnessFollowsTheVolumeTrackBar) {
  auto d = Open();
  const int loud = PreviewPeak(*d, 100);
  const int quiet = PreviewPeak(*d, 25);
  // The first two limits prove that both previews were heard. The last one leaves room for a scale
  // that is not linear: volume 25 needs to give less than half of the peak at 100, not exactly a
  // quarter.
  EXPECT_GT(loud, 5000);
  EXPECT_GT(quiet, 0);
  EXPECT_LT(quiet, loud / 2);
}

TEST_F(VoiceSettingsTest, EmptySampleDoesNothing) {
  auto d = Open();
  // Set on the engine directly and unlike the bar's -6, so a preview that applied the rate before
  // looking at the text would show.
  speech().voice->SetRate(3);
  RateBar(*d)->setValue(-6);
  Control<QLineEdit>(*d, 1007)->clear();
  Click(Control<QPushButton>(*d, 1008));
  EXPECT_EQ(EngineRate(), 3) << "not even the rate is applied";
  speech::SPVOICESTATUS status;
  speech().voice->GetStatus(&status, nullptr);
  EXPECT_EQ(status.dwRunningState, speech::SPRS_DONE);
}

// The sound heard from one preview, in frames, with the dialog closed
// (destroyed) as soon as the first sound arrives, or left open.
size_t HeardFrames(std::unique_ptr<CVoiceEngineSetDlg> d, bool destroyAtFirstSound) {
  // This function owns the dialog, which lets it destroy the dialog in the middle of a preview.
  // When left open, the dialog lives until the sound has ended, so its closing cannot shorten the
  // full measurement.
  MonitorRecorder recorder;
  std::string error;
  EXPECT_TRUE(recorder.Start(&error)) << error;
  Click(Control<QPushButton>(*d, 1008));
  if (destroyAtFirstSound) {
    // The dialog may go only after sound has arrived; otherwise a preview that had not begun would
    // pass for one cut off.
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.FirstSoundFrame(500).has_value(); }, 20000));
    d.reset();
  }
  EXPECT_TRUE(recorder.WaitForSoundThenSilence(MonitorRecorder::kRate / 4, 20s));
  const auto first = recorder.FirstSoundFrame(500);
  const auto last = recorder.LastSoundFrame(500);
  // The distance between the first and last loud frame, so the silence around the preview does not
  // count; 0 when nothing was heard.
  return first && last ? *last - *first : 0;
}

TEST_F(VoiceSettingsTest, ClosingTheDialogCutsOffThePreview) {
  const size_t whole = HeardFrames(Open(), false);
  const size_t cut = HeardFrames(Open(), true);
  EXPECT_GT(whole, size_t(MonitorRecorder::kRate)) << "the sample takes over a second";
  // Not zero, since the sound must have started before the dialog is destroyed. The check on the
  // whole length above keeps this comparison from resting on a sample too short to cut.
  EXPECT_LT(cut, whole / 2);
}

// ---- OK -------------------------------------------------------------------

struct OkCase {
  const char* name;
  const char* ini;                       // before; nullptr: no file
  // A plain function, so that the table can hold it; it gets the open dialog and may move the
  // focus.
  void (*act)(CVoiceEngineSetDlg&);      // what the user does before OK
  const char* name_after;                // "Name" afterwards
  // Kept as text, because it is compared with the raw value in the file; the engine checks convert
  // it to a number.
  const char* rate_after;
  const char* volume_after;
  const char* sentence_after;
  const char* word_after;
};

void PrintTo(const OkCase& c, std::ostream* os) { *os << c.name; }

void NoChange(CVoiceEngineSetDlg&) {}

// The rate moves relative to the value the dialog opened on, four steps down: 0 becomes -4 and -2
// becomes -6. The volume is set outright, and the two check boxes are toggled, so the defaults 1
// and 0 end as 0 and 1.
void ChangeEverything(CVoiceEngineSetDlg& d) {
  // Type sends its key to the focused widget, so the bar needs the focus before the arrow keys.
  RateBar(d)->setFocus();
  for (int i = 0; i < 4; ++i) Type(d, Qt::Key_Left);
  VolumeBar(d)->setValue(30);
  Click(Control<QCheckBox>(d, 1018));
  Click(Control<QCheckBox>(d, 1019));
  PickEntry(Control<QComboBox>(d, 1006), QStringLiteral("eSpeak NG English (Scotland)"));
}

// The second case matches its entry apart from the capitals, and OK then stores the list's
// spelling. Having no other keys, it also shows the defaults being written: rate 0, volume 100,
// sentence colour on, word colour off.
const OkCase kOks[] = {
    {"no_change_rewrites_the_values_not_the_name",
     "[Voice]\nName=eSpeak NG English (America)\nRate=2\nVolume=80\n[Set]\nColorSentence=0\nColorWord=1\n",
     NoChange, "eSpeak NG English (America)", "2", "80", "0", "1"},
    {"name_differing_in_case_is_rewritten", "[Voice]\nName=espeak ng english (america)\n", NoChange,
     "eSpeak NG English (America)", "0", "100", "1", "0"},
    {"changes_are_stored", "[Voice]\nName=eSpeak NG English (America)\n", ChangeEverything,
     "eSpeak NG English (Scotland)", "-4", "30", "0", "1"},
};

class OkTest : public VoiceSettingsTest, public ::testing::WithParamInterface<OkCase> {};

TEST_P(OkTest, EnterStoresAndAppliesTheValues) {
  const OkCase& c = GetParam();
  if (c.ini) WriteIni(c.ini);
  const std::string before = Ini();
  auto d = Open();
  c.act(*d);
  EXPECT_EQ(Ini(), before) << "nothing is written before OK";
  // The popup of the voice list may have taken the activation, and the button receives the focus
  // for the Return key only in an active window.
  d->activateWindow();
  Control<QPushButton>(*d, 1)->setFocus();
  Type(*d, Qt::Key_Return);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(d->result(), QDialog::Accepted);
  const std::string& ini = SettingsPath();
  // "?" stands for a missing key, which an empty default could not tell from a key with an empty
  // value.
  EXPECT_EQ(GetProfileString(ini, "Voice", "Name", "?"), c.name_after);
  EXPECT_EQ(GetProfileString(ini, "Voice", "Rate", "?"), c.rate_after);
  EXPECT_EQ(GetProfileString(ini, "Voice", "Volume", "?"), c.volume_after);
  EXPECT_EQ(GetProfileString(ini, "Set", "ColorSentence", "?"), c.sentence_after);
  EXPECT_EQ(GetProfileString(ini, "Set", "ColorWord", "?"), c.word_after);
  // OK must reach the engine as well as the file, and no preview was played in this test that
  // could have applied the rate and volume.
  EXPECT_EQ(EngineVoiceName(), c.name_after);
  EXPECT_EQ(EngineRate(), std::stoi(c.rate_after));
  EXPECT_EQ(EngineVolume(), std::stoi(c.volume_after));
}

INSTANTIATE_TEST_SUITE_P(Cases, OkTest, ::testing::ValuesIn(kOks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VoiceSettingsTest, OkKeepsTheLinesOfAFileItCannotParse) {
  // Broken lines stand before, inside and after the readable section, so values added by OK have
  // to fit in without disturbing any of them.
  const std::string junk =
      "garbage line\r\n[Voice]\r\nnot a key\r\nName=eSpeak NG English (America)\r\n[broken\r\n=novalue\r\n";
  WriteIni(junk);
  auto d = Open();
  VolumeBar(*d)->setValue(60);
  Click(Control<QPushButton>(*d, 1));
  const std::string after = Ini();
  for (const char* line : {"garbage line\r\n", "not a key\r\n", "[broken\r\n", "=novalue\r\n",
                           "Name=eSpeak NG English (America)\r\n"})
    EXPECT_NE(after.find(line), std::string::npos) << line;
  // Read back through "voice" although the file says "[Voice]": the new key must be found whatever
  // the case of the section. The default of -1 tells a missing key from a stored one.
  EXPECT_EQ(GetProfileInt(SettingsPath(), "voice", "Volume", -1), 60);
  EXPECT_EQ(GetProfileInt(SettingsPath(), "Set", "ColorWord", -1), 0);
}

// The shadowing practice's group: opened on the file's values (brought into
// their ranges), stored by OK only.
TEST_F(VoiceSettingsTest, PracticeGroupOpensOnTheStoredValuesAndOkStoresThem) {
  WriteIni("[Learn]\nRepeat=3\nGap=9999\n");
  // Esc comes first, while the file still holds its starting values; the OK round then opens on
  // the same values, which also proves that Esc left them alone.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Esc");
    auto d = Open();
    ASSERT_NE(Control<CSxGroupBox>(*d, 1020), nullptr);
    EXPECT_EQ(Control<CSxGroupBox>(*d, 1020)->caption, QStringLiteral("跟读练习"));
    EXPECT_EQ(Control<QLabel>(*d, 1021)->text(), QStringLiteral("复读次数"));
    EXPECT_EQ(Control<QLabel>(*d, 1023)->text(), QStringLiteral("跟读停顿"));
    QSpinBox* repeat = Control<QSpinBox>(*d, 1022);
    QSpinBox* gap = Control<QSpinBox>(*d, 1024);
    ASSERT_NE(repeat, nullptr);
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(repeat->minimum(), 1);
    EXPECT_EQ(repeat->maximum(), 5);
    EXPECT_EQ(gap->minimum(), 0);
    EXPECT_EQ(gap->maximum(), 300);
    EXPECT_EQ(repeat->value(), 3);
    // The stored 9999 is brought down to the upper limit of 300 for display.
    EXPECT_EQ(gap->value(), 300);
    d->activateWindow();
    repeat->setFocus();
    // One step up in the focused box: 3 becomes 4.
    Type(*d, Qt::Key_Up);
    gap->setValue(150);
    Type(*d, ok ? Qt::Key_Return : Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    // The checks in the loop are for Esc alone; what OK stored is checked after it.
    if (ok) continue;
    EXPECT_EQ(GetProfileString(SettingsPath(), "Learn", "Repeat", "?"), "3");
    // The file keeps 9999 although the box showed 300, so bringing a value into range on opening
    // does not write it back.
    EXPECT_EQ(GetProfileString(SettingsPath(), "Learn", "Gap", "?"), "9999");
  }
  EXPECT_EQ(GetProfileString(SettingsPath(), "Learn", "Repeat", "?"), "4");
  EXPECT_EQ(GetProfileString(SettingsPath(), "Learn", "Gap", "?"), "150");
}

// "高亮范围": opened on the stored unit (anything but 0 or 1 reads as the
// default), stored by OK only, as 0 or 1.
struct UnitCase {
  const char* name;
  const char* ini;
  int opensOn;     // the list's entry when the dialog opens
  int picked;      // the entry the user picks
  bool ok;         // OK, else Esc
  const char* after;  // "Unit" afterwards
};

// Both 7 and a word open on entry 0, and OK replaces them with a plain number. In the Esc case the
// user picks the other entry, so the unchanged 1 shows that the pick was discarded.
const UnitCase kUnits[] = {
    {"absent_opens_on_clauses_and_ok_stores_whole", "", 0, 1, true, "1"},
    {"whole_opens_on_whole_and_ok_stores_clauses", "[Set]\nUnit=1\n", 1, 0, true, "0"},
    {"unknown_number_reads_as_clauses", "[Set]\nUnit=7\n", 0, 1, true, "1"},
    {"not_a_number_reads_as_clauses", "[Set]\nUnit=whole\n", 0, 0, true, "0"},
    {"esc_writes_nothing", "[Set]\nUnit=1\n", 1, 0, false, "1"},
};

class UnitTest : public VoiceSettingsTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(UnitTest, OpensOnTheStoredUnitAndOkStoresThePick) {
  const UnitCase& c = GetParam();
  WriteIni(c.ini);
  auto d = Open();
  ASSERT_NE(Control<QLabel>(*d, 1032), nullptr);
  EXPECT_EQ(Control<QLabel>(*d, 1032)->text(), QStringLiteral("高亮范围"));
  QComboBox* units = Control<QComboBox>(*d, 1033);
  ASSERT_NE(units, nullptr);
  // Fatal, as the table picks entries by index and the lines below read both.
  ASSERT_EQ(units->count(), 2);
  EXPECT_EQ(units->itemText(0), QStringLiteral("分句（逗号处断开）"));
  EXPECT_EQ(units->itemText(1), QStringLiteral("整句"));
  EXPECT_EQ(units->currentIndex(), c.opensOn);
  // Done even where the pick is already the current entry, as in the case with a word for the
  // unit; choosing it again must be harmless and OK still stores it.
  PickEntry(units, units->itemText(c.picked));
  EXPECT_EQ(units->currentIndex(), c.picked);
  d->activateWindow();
  Control<QPushButton>(*d, 1)->setFocus();
  Type(*d, c.ok ? Qt::Key_Return : Qt::Key_Escape);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(GetProfileString(SettingsPath(), "Set", "Unit", "?"), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnitTest, ::testing::ValuesIn(kUnits),
                         [](const auto& info) { return std::string(info.param.name); });
// The practice modes beside them: opened on the stored values, stored by OK only.
TEST_F(VoiceSettingsTest, PracticeModesOpenOnTheStoredValuesAndOkStoresThem) {
  WriteIni("[Learn]\nPauseEach=1\nRates=-3, +0\nDictation=0\n");
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Esc");
    auto d = Open();
    auto* pauseEach = Control<QCheckBox>(*d, 1041);
    auto* rates = Control<QLineEdit>(*d, 1043);
    auto* dictation = Control<QCheckBox>(*d, 1044);
    ASSERT_TRUE(pauseEach && rates && dictation);
    EXPECT_EQ(pauseEach->text(), QStringLiteral("逐句停顿"));
    EXPECT_EQ(Control<QLabel>(*d, 1042)->text(), QStringLiteral("每遍语速"));
    EXPECT_EQ(dictation->text(), QStringLiteral("听写模式"));
    EXPECT_TRUE(pauseEach->isChecked());
    // The list of rates is shown in a normal form, without spaces or plus signs: "-3, +0" becomes
    // "-3,0".
    EXPECT_EQ(rates->text(), QStringLiteral("-3,0"));
    EXPECT_FALSE(dictation->isChecked());
    pauseEach->setChecked(false);
    rates->setText(QStringLiteral("-5, 0, +2"));
    dictation->setChecked(true);
    d->activateWindow();
    rates->setFocus();
    Type(*d, ok ? Qt::Key_Return : Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    if (ok) continue;
    // After Esc the file still has its original spelling, not the normal form shown in the field.
    EXPECT_EQ(GetProfileString(SettingsPath(), "Learn", "Rates", "?"), "-3, +0");
    EXPECT_EQ(GetProfileString(SettingsPath(), "Learn", "PauseEach", "?"), "1");
  }
  EXPECT_EQ(GetProfileString(SettingsPath(), "Learn", "PauseEach", "?"), "0");
  // The same normal form is written by OK: "-5, 0, +2" is stored as "-5,0,2".
  EXPECT_EQ(GetProfileString(SettingsPath(), "Learn", "Rates", "?"), "-5,0,2");
  EXPECT_EQ(GetProfileString(SettingsPath(), "Learn", "Dictation", "?"), "1");
}

// Calls `seen` for each message box as it shows.
class ShowWatch : public QObject {
 public:
  // Installed on the application object, the filter sees the events of all its widgets, so a box
  // can be caught without knowing who creates it. The destructor takes it off again, which limits
  // the watch to the object's scope.
  explicit ShowWatch(std::function<void(QMessageBox*)> seen) : seen_(std::move(seen)) {
    qApp->installEventFilter(this);
  }
  ~ShowWatch() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* box = qobject_cast<QMessageBox*>(watched)) seen_(box);
    // False lets the event go on, so the box still shows as usual.
    return false;
  }

 private:
  std::function<void(QMessageBox*)> seen_;
};

// Rates that do not read are said, the dialog stays open and nothing is stored.
TEST_F(VoiceSettingsTest, RatesThatDoNotReadKeepTheDialogOpen) {
  WriteIni("[Learn]\nRates=-3,0\n");
  auto d = Open();
  auto* rates = Control<QLineEdit>(*d, 1043);
  ASSERT_NE(rates, nullptr);
  // One input for each way to fail: an empty item, a word, a number above 10, and more rates than
  // are accepted.
  for (const QString& bad : {QStringLiteral("-3,,0"), QStringLiteral("slow"), QStringLiteral("0,11"),
                             QStringLiteral("1,2,3,4,5,6")}) {
    SCOPED_TRACE(bad.toStdString());
    rates->setText(bad);
    // The message box is seen as it shows, and answered.
    QString told;
    // The lambda fills `told` by reference; the watch is declared after it and so is destroyed
    // first.
    ShowWatch watch([&](QMessageBox* box) {
      told = box->text();
      // Accepting at once would come while the box is still being shown. The zero timer fires from
      // the event loop afterwards, and with the box as its context it is dropped if the box is
      // gone by then.
      QTimer::singleShot(0, box, &QMessageBox::accept);
    });
    d->activateWindow();
    rates->setFocus();
    Type(*d, Qt::Key_Return);
    // The result is not used: if no box appears in time, `told` stays empty and the next check
    // fails.
    QTest::qWaitFor([&] { return !told.isEmpty(); }, 2000);
    EXPECT_TRUE(told.contains(QStringLiteral("每遍语速"))) << told.toStdString();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(GetProfileString(SettingsPath(), "Learn", "Rates", "?"), "-3,0");
  }
  // An empty field is valid, unlike an empty item between commas, so this time Return closes the
  // dialog and stores it.
  rates->clear();
  Type(*d, Qt::Key_Return);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(GetProfileString(SettingsPath(), "Learn", "Rates", "?"), "") << "empty: the voice's own rate";
}

// ---- Cancel ---------------------------------------------------------------

struct CancelCase {
  const char* name;
  const char* ini;
  void (*close)(CVoiceEngineSetDlg&);
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

void PressEsc(CVoiceEngineSetDlg& d) { Type(d, Qt::Key_Escape); }
void ClickCancel(CVoiceEngineSetDlg& d) { Click(Control<QPushButton>(d, 2)); }
void CloseBox(CVoiceEngineSetDlg& d) { d.close(); }

// Every value set here except the sentence colour, which is left out, differs from its default, so
// a return to the defaults cannot pass for a return to the stored values.
const char kStoredIni[] =
    "[Voice]\nName=eSpeak NG English (Great Britain)\nRate=-2\nVolume=90\n[Set]\nColorWord=1\n";

const CancelCase kCancels[] = {
    {"esc", kStoredIni, PressEsc},
    {"cancel_button", kStoredIni, ClickCancel},
    {"close_box", kStoredIni, CloseBox},
    {"esc_with_no_file", nullptr, PressEsc},
};

class CancelTest : public VoiceSettingsTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, PutsVoiceRateAndVolumeBackAndWritesNothing) {
  const CancelCase& c = GetParam();
  if (c.ini) WriteIni(c.ini);
  // Back to the stored voice; with none stored, to the one the engine had.
  const std::string voiceBack = c.ini ? "eSpeak NG English (Great Britain)" : EngineVoiceName();
  // Opened after voiceBack was read, since opening may already give the engine another voice.
  auto d = Open();
  // Opening may store the voice it chose for a first run; nothing after that.
  const std::string opened = Ini();
  // Taken after opening, when the engine already has the values from the file; these are what
  // closing without OK has to restore.
  const long storedRate = EngineRate();
  const int storedVolume = EngineVolume();
  ChangeEverything(*d);
  // The preview is what carries the rate and volume from the bars to the engine. Without it there
  // would be nothing of theirs to undo.
  Click(Control<QPushButton>(*d, 1008));
  // Fatal checks that the engine really changed; otherwise the comparisons after closing would
  // prove nothing.
  ASSERT_EQ(EngineVoiceName(), "eSpeak NG English (Scotland)");
  ASSERT_EQ(EngineRate(), storedRate - 4);
  ASSERT_EQ(EngineVolume(), 30);

  d->activateWindow();
  c.close(*d);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(d->result(), QDialog::Rejected);
  EXPECT_EQ(Ini(), opened);
  // With no file at the start, Rate must still be missing, even if opening stored a voice name.
  EXPECT_EQ(GetProfileString(SettingsPath(), "Voice", "Rate", "absent"), c.ini ? "-2" : "absent");
  // The condition covers both halves of the "or": with a file, or when opening wrote nothing, the
  // voice is voiceBack. Otherwise it is the name that opening stored for a first run.
  EXPECT_EQ(EngineVoiceName(), c.ini || opened.empty() ? voiceBack : ReadVoiceName(SettingsPath()));
  EXPECT_EQ(EngineRate(), storedRate);
  EXPECT_EQ(EngineVolume(), storedVolume);
}

INSTANTIATE_TEST_SUITE_P(Cases, CancelTest, ::testing::ValuesIn(kCancels),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Failures -------------------------------------------------------------

TEST_F(VoiceSettingsTest, EveryVoiceRefusedTheDialogStillOpensAndCloses) {
  // Declared before the dialog, so it is destroyed after it.
  CText2Speech noVoice;  // never initialised: it lists the voices but can select none
  auto d = Open(noVoice);
  ASSERT_EQ(answerer.seen().size(), 1u) << "the preselected voice is refused";
  EXPECT_EQ(answerer.seen()[0].title, QStringLiteral("提示"));
  EXPECT_EQ(answerer.seen()[0].text, QStringLiteral("此语音引擎不可用，请尝试其他的。"));
  // The box belongs to the dialog, even though it came up while the dialog was still opening.
  EXPECT_EQ(answerer.seen()[0].parent, d.get());
  EXPECT_TRUE(d->isVisible());
  EXPECT_GT(VoiceList(*d)->count(), 1);

  // The neighbour of the current entry; the count checked above shows that the list has more than
  // one voice to offer.
  const QString other = VoiceList(*d)->itemText(VoiceList(*d)->currentIndex() + 1);
  PickEntry(VoiceList(*d), other);
  // The message may come a moment after the popup has closed, so it is waited for and not expected
  // at once.
  ASSERT_TRUE(QTest::qWaitFor([&] { return answerer.seen().size() == 2; }));
  EXPECT_EQ(VoiceList(*d)->currentText(), other) << "the selection stays where the user put it";

  Click(Control<QPushButton>(*d, 1008));
  ASSERT_EQ(answerer.seen().size(), 3u) << "a preview without a voice says so";
  // Just the beginning is compared, as the rest of the text may carry details of the failure.
  EXPECT_TRUE(answerer.seen()[2].text.startsWith(QStringLiteral("无法预听")));

  PressEsc(*d);
  EXPECT_FALSE(d->isVisible());
  EXPECT_FALSE(IniExists());
  // Destroyed here and not at the end of the test, to check that taking the dialog down with a
  // voice that cannot speak brings up no further message.
  d.reset();
  EXPECT_EQ(answerer.seen().size(), 3u);
}

// ---- The download page ----------------------------------------------------

class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  // A slot, because QDesktopServices calls the handler by its name through the meta-object. That
  // is also why this class needs Q_OBJECT and the moc file included at the end.
  void Open(const QUrl& url) { urls.append(url); }
};

TEST_F(VoiceSettingsTest, DownloadButtonOpensTheMakersDownloadPage) {
  WriteIni("[Maker]\nSite=https://example.org/tovrin\n");
  UrlRecorder browser;
  // Takes over https addresses for the whole application, so the click reaches the recorder and
  // starts no real browser.
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "Open");
  auto d = Open();
  Click(Control<QPushButton>(*d, 1029));
  // Removed before the fatal check below, which could leave the test early with a handler still
  // pointing to the local recorder.
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  ASSERT_EQ(browser.urls.size(), 1);
  // The page is the site from the settings file with "/download.htm" added.
  EXPECT_EQ(browser.urls[0], QUrl(QStringLiteral("https://example.org/tovrin/download.htm")));
}

}  // namespace
}  // namespace tovrin::test

#include "voice_engine_set_dlg_test.moc"
