// The word card and the notebook on the real window: a StarDict dictionary
// written into the program folder's "dict" beside a damaged one, WordNet
// from the installed package, the IPA from eSpeak NG; the card asked for in
// each way, closed with Esc, shown while reading goes on; words added with
// their sentences, the notebook's window, the jump to a sentence, and the
// export whose sound files must decode.
#include <sndfile.h>

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTreeWidget>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "controls/xp_button.h"
#include "main_window_fixture.h"
#include "modal_answers.h"
#include "monitor_recorder.h"
#include "opened_window_watch.h"
#include "stardict_writer.h"
#include "vocabulary/notebook_window.h"
#include "vocabulary/word_card_popup.h"

namespace tovrin::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kText = "I like red apples, and green pears. Qzxv is no word.";

void WriteDictionaries(const std::string& home) {
  fs::create_directories(home + "/dict/good");
  fs::create_directories(home + "/dict/broken");
  StarDictSpec good;
  good.fileName = "ec";
  good.bookName = "测试英汉";
  good.entries = {{"apple", "n. 苹果"}, {"pear", "n. 梨"}, {"red", "adj. 红色的"}};
  WriteStarDict(home + "/dict/good", good);
  StarDictSpec broken = good;
  broken.fileName = "broken";
  broken.bookName = "坏词典";
  broken.ifoOffsetBits = "48";  // no such width of offsets
  WriteStarDict(home + "/dict/broken", broken);
}

class WordCardTest : public MainWindowTest {
 protected:
  static void SetUpTestSuite() { StartMainWindow(WriteDictionaries); }
  void SetUp() override {
    MainWindowTest::SetUp();
    popup()->close();
    std::vector<VocabularyEntry> entries;
    ASSERT_TRUE(work().notebook.store.GetEntries(entries));
    for (const VocabularyEntry& e : entries) ASSERT_TRUE(work().notebook.store.DeleteEntry(e.id));
  }

  static CWordCardPopup* popup() { return work().wordCard.popup(); }
  static void PutText(const char* text) { work().textBox->setPlainText(QString::fromUtf8(text)); }
  static int At(const char* word) { return int(work().textBox->toPlainText().indexOf(QString::fromUtf8(word))); }
  static void PutCaret(int position) {
    QTextCursor cursor = work().textBox->textCursor();
    cursor.setPosition(position);
    work().textBox->setTextCursor(cursor);
  }
  // The middle of the character at position, in the viewport.
  static QPoint PointOf(int position) {
    QTextCursor cursor(work().textBox->document());
    cursor.setPosition(position);
    const QRect left = work().textBox->cursorRect(cursor);
    cursor.setPosition(position + 1);
    return QPoint((left.left() + work().textBox->cursorRect(cursor).left()) / 2, left.center().y());
  }
  static bool CardShown() {
    return QTest::qWaitFor([] { return popup()->isVisible(); }, 10000);
  }
  static QString Body() { return popup()->body->toPlainText(); }

  // The card for the word at `position`, asked for by a double-click on it.
  static bool DoubleClickOn(int position) {
    FocusTextBox();
    QTest::mouseDClick(work().textBox->viewport(), Qt::LeftButton, {}, PointOf(position));
    return CardShown();
  }
  static bool AddShownWord() {
    popup()->addButton->click();
    return !popup()->addButton->isEnabled();
  }
};

// How the card is asked for; each must show "apples" with what was found.
enum class Ask { DoubleClick, CtrlD, Menu };
struct AskCase {
  const char* name;
  Ask ask;
};

const AskCase kAskCases[] = {
    {"DoubleClick", Ask::DoubleClick}, {"CtrlDAtTheCaret", Ask::CtrlD}, {"MenuLookUpAtTheCaret", Ask::Menu}};

class AskForTheCard : public WordCardTest, public testing::WithParamInterface<AskCase> {
 protected:
  static void AskAt(Ask ask, int p) {
    if (ask == Ask::DoubleClick) return QTest::mouseDClick(work().textBox->viewport(), Qt::LeftButton, {}, PointOf(p));
    PutCaret(p);
    if (ask == Ask::CtrlD) return QTest::keyClick(work().textBox, Qt::Key_D, Qt::ControlModifier);
    OpenedWindowWatch watch(OpenedWindowWatch::Popup, [](QWidget* menu) {
      if (auto* action = menu->findChild<QAction*>(QStringLiteral("32791"))) action->trigger();
    });
    QTest::mouseClick(work().textBox->viewport(), Qt::RightButton, {}, QPoint(300, 200));
    EXPECT_TRUE(QTest::qWaitFor([&] { return watch.seen(); }, 2000));
  }
};

TEST_P(AskForTheCard, ShowsTheWordItsBaseIpaSensesAndTheGoodDictionary) {
  PutText(kText);
  FocusTextBox();
  AskAt(GetParam().ask, At("apples") + 2);
  ASSERT_TRUE(CardShown());
  EXPECT_EQ(popup()->card().word, "apples");
  EXPECT_TRUE(popup()->wordLabel->text().contains(QStringLiteral("apple")));
  EXPECT_TRUE(popup()->ipaLabel->text().contains(QStringLiteral("æ"))) << popup()->ipaLabel->text().toStdString();
  ASSERT_FALSE(popup()->card().senses.empty());
  const std::string firstGloss = popup()->card().senses[0].senses.at(0).gloss;
  EXPECT_TRUE(Body().contains(QString::fromStdString(firstGloss)));
  EXPECT_TRUE(Body().contains(QStringLiteral("测试英汉")));
  EXPECT_TRUE(Body().contains(QStringLiteral("苹果")));
  EXPECT_FALSE(Body().contains(QStringLiteral("词典中没有找到")));
  // The damaged dictionary's own name cannot be trusted: the note names its file.
  EXPECT_TRUE(popup()->footer->text().contains(QStringLiteral("“broken.ifo”已跳过")))
      << popup()->footer->text().toStdString();
  // Beside the word: just below it, starting where it starts.
  QTextCursor word(work().textBox->document());
  word.setPosition(At("apples"));
  const QRect rect = work().textBox->cursorRect(word).translated(work().textBox->viewport()->mapToGlobal(QPoint()));
  EXPECT_NEAR(popup()->geometry().top(), rect.bottom(), 20);
  EXPECT_NEAR(popup()->geometry().left(), rect.left(), 20);
  QTest::keyClick(popup(), Qt::Key_Escape);
  EXPECT_FALSE(popup()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Table, AskForTheCard, testing::ValuesIn(kAskCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WordCardTest, AWordFoundNowhereShowsItsIpaAndSaysSo) {
  PutText(kText);
  ASSERT_TRUE(DoubleClickOn(At("Qzxv") + 1));
  EXPECT_EQ(popup()->card().word, "Qzxv");
  EXPECT_FALSE(popup()->ipaLabel->text().isEmpty());
  EXPECT_TRUE(Body().contains(QStringLiteral("词典中没有找到")));
  popup()->close();
}

TEST_F(WordCardTest, AClickElsewhereClosesTheCard) {
  PutText(kText);
  ASSERT_TRUE(DoubleClickOn(At("pears") + 1));
  QTest::mouseClick(popup(), Qt::LeftButton, {}, QPoint(-20, -20));
  EXPECT_TRUE(QTest::qWaitFor([] { return !popup()->isVisible(); }, 2000));
}

TEST_F(WordCardTest, ReadingGoesOnWhileTheCardIsShownAndClosed) {
  std::string text;
  for (int i = 0; i < 12; ++i) text += "I like red apples, and green pears. ";
  PutText(text.c_str());
  work().OnStartReading();
  ASSERT_TRUE(QTest::qWaitFor([] { return !work().textBox->extraSelections().isEmpty(); }, 10000));
  ASSERT_TRUE(DoubleClickOn(At("pears") + 1));
  EXPECT_EQ(work().readState.value(), Reading);
  QTest::keyClick(popup(), Qt::Key_Escape);
  const auto marked = [] {
    const auto s = work().textBox->extraSelections();
    return s.isEmpty() ? -1 : s.last().cursor.selectionStart();
  };
  const int before = marked();
  EXPECT_TRUE(QTest::qWaitFor([&] { return marked() > before; }, 10000)) << "the reading stopped moving";
  EXPECT_EQ(work().readState.value(), Reading);
  work().OnStopReading();
}

// Seconds of sound the test sink played while `act` ran, until it fell silent.
double HeardSeconds(const std::function<void()>& act, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  MonitorRecorder recorder;
  std::string error;
  EXPECT_TRUE(recorder.Start(&error)) << error;
  act();
  recorder.WaitForSoundThenSilence(44100 / 2, limit);
  recorder.Stop();
  const auto first = recorder.FirstSoundFrame(200), last = recorder.LastSoundFrame(200);
  return first && last ? double(*last - *first) / MonitorRecorder::kRate : 0;
}

// Returns once the test sink has played nothing for a third of a second
// (five seconds at most).
void WaitUntilTheSinkIsQuiet() {
  constexpr size_t kQuietFrames = MonitorRecorder::kRate / 3;
  MonitorRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.Start(&error)) << error;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    QTest::qWait(50);
    const size_t frames = recorder.Frames();
    const std::optional<size_t> last = recorder.LastSoundFrame(200);
    if (frames > kQuietFrames && (!last || frames - *last > kQuietFrames)) break;
  }
  recorder.Stop();
}

// What is heard: the card's 朗读 says the word; the notebook's buttons the
// word or the whole sentence, which lasts longer.
TEST_F(WordCardTest, TheCardAndTheNotebookSayTheWordOrTheSentence) {
  PutText("I like red apples, and green pears, more than any other fruit in the shop.");
  ASSERT_TRUE(DoubleClickOn(At("apples") + 1));
  const double word = HeardSeconds([] { popup()->speakButton->click(); });
  ASSERT_TRUE(AddShownWord());
  popup()->close();
  work().OnNotebook();
  CNotebookWindow* window = work().notebook.window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  window->list->setCurrentItem(window->list->topLevelItem(0));
  const double notebookWord = HeardSeconds([&] { window->playWordButton->click(); });
  const double sentence = HeardSeconds([&] { window->playSentenceButton->click(); });
  window->close();
  EXPECT_GT(word, 0.2);
  EXPECT_LT(word, 1.5);
  EXPECT_NEAR(notebookWord, word, 0.3);
  EXPECT_GT(sentence, 2.5 * word) << "not the sentence";
}

// A recording of the word: a 0.6-second tone, as an MP3 file.
void WriteToneMp3(const std::string& path) {
  fs::create_directories(fs::path(path).parent_path());
  SF_INFO info{};
  info.samplerate = 22050;
  info.channels = 1;
  info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  std::vector<short> samples(22050 * 6 / 10);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = short(12000 * std::sin(2 * M_PI * 440 * double(i) / 22050));
  sf_write_short(file, samples.data(), sf_count_t(samples.size()));
  sf_close(file);
}

struct SayWhileCase {
  const char* name;
  ReadState state;
  bool recording;
  bool said;
};

class SayWhileReading : public WordCardTest, public testing::WithParamInterface<SayWhileCase> {};

// While reading goes on or rests paused, 朗读 speaks on a voice of its own:
// the reading voice is given nothing and keeps its state. Paused, the
// reading holds the engine: a word without a recording is not said, and
// the card says why; a recording plays, and the sink hears only it.
TEST_P(SayWhileReading, LeavesTheReadingVoiceAlone) {
  const SayWhileCase& c = GetParam();
  const std::string recording = home() + "/voice/p/pears.mp3";
  if (c.recording) WriteToneMp3(recording);
  std::string text;
  for (int i = 0; i < 12; ++i) text += "I like red apples, and green pears. ";
  PutText(text.c_str());
  work().OnStartReading();
  ASSERT_TRUE(QTest::qWaitFor([] { return !work().textBox->extraSelections().isEmpty(); }, 10000));
  if (c.state == Paused) {
    work().OnPauseReading();
    // What the sink still held of the reading when it paused plays out
    // first: only sound the card's 朗读 makes is to be heard below.
    WaitUntilTheSinkIsQuiet();
  }
  ASSERT_TRUE(DoubleClickOn(At("pears") + 1));
  speech::SPVOICESTATUS before, after;
  main().speech.voice->GetStatus(&before, nullptr);
  const double heard = HeardSeconds([] { popup()->speakButton->click(); }, std::chrono::seconds(3));
  main().speech.voice->GetStatus(&after, nullptr);
  const QString footer = popup()->footer->text();
  popup()->close();
  fs::remove_all(home() + "/voice");
  EXPECT_EQ(after.ulLastStreamQueued, before.ulLastStreamQueued) << "given to the reading voice";
  EXPECT_EQ(work().readState.value(), c.state);
  if (c.state == Paused) {
    if (c.said)
      EXPECT_NEAR(heard, 0.6, 0.15) << "not the recording alone";
    else
      EXPECT_EQ(heard, 0.0);
  }
  EXPECT_EQ(footer.contains(QStringLiteral("朗读暂停时")), !c.said) << footer.toStdString();
  work().OnStopReading();
}

// While reading, the sink plays the reading too: only the reading voice's
// queue tells there whether the word went elsewhere.
INSTANTIATE_TEST_SUITE_P(Table, SayWhileReading,
                         testing::Values(SayWhileCase{"Reading", Reading, false, true},
                                         SayWhileCase{"PausedWithoutARecording", Paused, false, false},
                                         SayWhileCase{"PausedWithARecording", Paused, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

sf_count_t DecodedFrames(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return -1;
  std::vector<short> samples(size_t(info.frames * info.channels));
  const sf_count_t read = sf_readf_short(file, samples.data(), info.frames);
  sf_close(file);
  return read;
}

TEST_F(WordCardTest, AddedTwiceTheWordKeepsBothSentencesAndTheExportPlaysThem) {
  PutText("I like red apples, and green pears.\nApples are sweet.");
  ASSERT_TRUE(DoubleClickOn(At("apples") + 1));
  ASSERT_TRUE(AddShownWord());
  popup()->close();
  ASSERT_TRUE(DoubleClickOn(At("Apples") + 1));
  ASSERT_TRUE(AddShownWord());
  popup()->close();

  std::vector<VocabularyEntry> entries;
  ASSERT_TRUE(work().notebook.store.GetEntries(entries));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].baseForm, "apple");
  ASSERT_EQ(entries[0].sentences.size(), 2u);
  EXPECT_EQ(entries[0].sentences[0].sentence, "Apples are sweet.");
  EXPECT_EQ(entries[0].sentences[1].sentence, "I like red apples, and green pears.");
  EXPECT_EQ(entries[0].sentences[1].position, 0);

  // The window lists it with its two sentences.
  QTest::keyClick(work().textBox, Qt::Key_B, Qt::ControlModifier);
  CNotebookWindow* window = work().notebook.window();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  ASSERT_EQ(window->list->topLevelItemCount(), 1);
  EXPECT_EQ(window->list->topLevelItem(0)->text(0), QStringLiteral("apples"));
  EXPECT_EQ(window->list->topLevelItem(0)->childCount(), 2);

  TempDir out;
  const std::string csv = out.File("words.csv");
  const QString message = work().ankiExporter.Export(window->entries(), csv);
  EXPECT_TRUE(message.contains(QStringLiteral("已导出"))) << message.toStdString();
  window->close();
  const std::string text = ReadFile(csv);
  std::istringstream lines(text);
  std::string line, row;
  while (std::getline(lines, line))
    if (line.rfind("apples", 0) == 0) row = line;
  ASSERT_FALSE(row.empty()) << text;
  EXPECT_NE(row.find("I like red <b>apples</b>, and green pears."), std::string::npos) << row;
  EXPECT_NE(row.find("<b>Apples</b> are sweet."), std::string::npos) << row;
  EXPECT_NE(row.find("苹果"), std::string::npos) << row;
  const std::regex sound(R"(\[sound:([a-z0-9-]+\.mp3)\])");
  size_t sounds = 0;
  for (auto it = std::sregex_iterator(row.begin(), row.end(), sound); it != std::sregex_iterator(); ++it) {
    const std::string file = out.File("words.media/" + (*it)[1].str());
    SCOPED_TRACE(file);
    EXPECT_GT(DecodedFrames(file), 22050 / 4) << "no audio that decodes";
    ++sounds;
  }
  EXPECT_EQ(sounds, 3u) << "the word and its two sentences";
}

TEST_F(WordCardTest, ACancelledExportLeavesNoCsv) {
  PutText("I like red apples, and green pears.");
  ASSERT_TRUE(DoubleClickOn(At("pears") + 1));
  ASSERT_TRUE(AddShownWord());
  popup()->close();
  std::vector<VocabularyEntry> entries;
  ASSERT_TRUE(work().notebook.store.GetEntries(entries));
  TempDir out;
  ModalAnswers answers({{[](QWidget* w) { return w->objectName() == QStringLiteral("AnkiExportProgress"); },
                         [](QWidget* w) { static_cast<QProgressDialog*>(w)->cancel(); }}});
  EXPECT_TRUE(work().ankiExporter.Export(entries, out.File("words.csv")).isEmpty());
  EXPECT_EQ(answers.answered(), 1u);
  EXPECT_FALSE(fs::exists(out.File("words.csv")));
}

// Where the export goes decides its separator; a place that takes no
// files is said so, and nothing is written.
struct ExportCase {
  const char* name;
  const char* file;    // in a fresh folder; absolute when it starts with "/"
  const char* header;  // the first line written; empty: the export fails
};

class ExportTo : public WordCardTest, public testing::WithParamInterface<ExportCase> {};

TEST_P(ExportTo, WritesItsKindOfFileOrSaysWhyNot) {
  const ExportCase& c = GetParam();
  PutText("I like red apples.");
  ASSERT_TRUE(DoubleClickOn(At("red") + 1));
  ASSERT_TRUE(AddShownWord());
  popup()->close();
  std::vector<VocabularyEntry> entries;
  ASSERT_TRUE(work().notebook.store.GetEntries(entries));
  TempDir out;
  const std::string path = c.file[0] == '/' ? c.file : out.File(c.file);
  const QString message = work().ankiExporter.Export(entries, path);
  const std::string text = ReadFile(path);
  if (*c.header) {
    EXPECT_EQ(text.substr(0, text.find('\n')), c.header);
    EXPECT_TRUE(message.contains(QStringLiteral("已导出 1 个单词"))) << message.toStdString();
  } else {
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(message.startsWith(QStringLiteral("导出失败"))) << message.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ExportTo,
                         testing::Values(ExportCase{"Csv", "words.csv", "#separator:Comma"},
                                         ExportCase{"Tsv", "words.tsv", "#separator:Tab"},
                                         ExportCase{"NoSuchFolder", "/proc/no-such-folder/words.csv", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// "导出" in the notebook's window: the file asked for, the export, then
// what came of it.
TEST_F(WordCardTest, TheNotebooksExportButtonAsksForTheFileAndTellsTheOutcome) {
  PutText("I like red apples.");
  ASSERT_TRUE(DoubleClickOn(At("apples") + 1));
  ASSERT_TRUE(AddShownWord());
  popup()->close();
  work().OnNotebook();
  CNotebookWindow* window = work().notebook.window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  TempDir out;
  const std::string path = out.File("mine.csv");
  QString told;
  ModalAnswers answers({{[](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; },
                         [&](QWidget* w) {
                           auto* dialog = static_cast<QFileDialog*>(w);
                           // As the user types it over the name proposed.
                           auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                           ASSERT_NE(name, nullptr);
                           name->setText(QString::fromStdString(path));
                           QMetaObject::invokeMethod(dialog, "accept");
                         }},
                        {[](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
                         [&](QWidget* w) {
                           told = static_cast<QMessageBox*>(w)->text();
                           static_cast<QMessageBox*>(w)->accept();
                         }}});
  window->exportButton->click();
  window->close();
  EXPECT_EQ(answers.answered(), 2u);
  EXPECT_TRUE(told.contains(QStringLiteral("已导出 1 个单词"))) << told.toStdString();
  EXPECT_NE(ReadFile(path).find("apples"), std::string::npos) << told.toStdString();
  EXPECT_TRUE(fs::is_directory(out.File("mine.media")));
}

// The jump opens the article through the library, so unsaved edits of
// another are asked about first: 取消 keeps them and the jump is off, 否
// lets them go.
TEST_F(WordCardTest, JumpOpensTheArticleAndSelectsTheSentence) {
  PutText("Fruit first. The pears were ripe today.");
  ASSERT_TRUE(work().library.SaveEdits(QStringLiteral("水果")));
  ASSERT_TRUE(DoubleClickOn(At("pears") + 1));
  ASSERT_TRUE(AddShownWord());
  popup()->close();
  PutText("Another text altogether.");
  ASSERT_TRUE(work().library.SaveEdits(QStringLiteral("其他")));
  FocusTextBox();
  work().textBox->moveCursor(QTextCursor::End);
  QTest::keyClicks(work().textBox, " Now edited.");
  work().OnNotebook();
  CNotebookWindow* window = work().notebook.window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  window->list->setCurrentItem(window->list->topLevelItem(0)->child(0));
  ASSERT_TRUE(window->jumpButton->isEnabled());
  ASSERT_NE(window->PickedSentence(), nullptr);
  EXPECT_EQ(window->PickedSentence()->title, "水果");
  for (const auto answer : {QMessageBox::Cancel, QMessageBox::No}) {
    SCOPED_TRACE(answer);
    ModalAnswers answers({{[](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
                           [answer](QWidget* w) { static_cast<QMessageBox*>(w)->button(answer)->click(); }}});
    window->jumpButton->click();
    EXPECT_EQ(answers.answered(), 1u);
    if (answer == QMessageBox::Cancel) {
      EXPECT_EQ(work().textBox->toPlainText(), QStringLiteral("Another text altogether. Now edited."));
      EXPECT_EQ(work().library.shownTitle(), QStringLiteral("其他"));
    }
  }
  EXPECT_EQ(work().textBox->toPlainText(), QStringLiteral("Fruit first. The pears were ripe today."));
  EXPECT_EQ(work().textBox->textCursor().selectedText(), QStringLiteral("The pears were ripe today."));
  EXPECT_EQ(work().library.shownTitle(), QStringLiteral("水果"));
  window->close();
}

TEST_F(WordCardTest, DeleteRemovesTheEntryAfterAsking) {
  PutText("I like red apples, and green pears.");
  ASSERT_TRUE(DoubleClickOn(At("red") + 1));
  ASSERT_TRUE(AddShownWord());
  popup()->close();
  work().notebookButton->click();
  CNotebookWindow* window = work().notebook.window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  ASSERT_EQ(window->list->topLevelItemCount(), 1);
  window->list->setCurrentItem(window->list->topLevelItem(0));
  ModalAnswers answers({{[](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
                         [](QWidget* w) { static_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click(); }}});
  window->deleteButton->click();
  EXPECT_EQ(answers.answered(), 1u);
  EXPECT_EQ(window->list->topLevelItemCount(), 0);
  bool found = true;
  ASSERT_TRUE(work().notebook.store.HasWord("red", found));
  EXPECT_FALSE(found);
  window->close();
}

}  // namespace
}  // namespace tovrin::test
