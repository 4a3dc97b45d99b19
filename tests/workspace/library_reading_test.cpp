// Another article opened while the voice reads: the voice goes on with the
// text it was given, and none of its colouring lands on the new text.
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include "controls/xp_button.h"
#include "library/base64.h"
#include "library_fixture.h"
#include "main_window_fixture.h"
#include "sqlite_fixture.h"
#include "temp_dir.h"

namespace tovrin::test {
namespace {

constexpr int kSpeechWaitMs = 30000;

const std::string kSpoken =
    "The first article is read aloud. Its sentences turn blue. Then the voice keeps reading "
    "these words, which are no longer in the text box.";
// It shares the spoken text's last sentence, which the voice reaches after
// the switch: it must not be coloured here either.
const std::string kOpened =
    "Another article. Its words must keep their own colour. Then the voice keeps reading "
    "these words, which are no longer in the text box.";

bool IsReadingColour(const QBrush& brush) {
  return brush.color() == QColor(0, 0, 255) || brush.color() == QColor(255, 0, 0);
}

// Characters shown in the reading colours, whether the colour sits in their
// format or in an extra selection laid over them.
int ColouredChars(QTextEdit* box) {
  int count = 0;
  QTextCursor cursor(box->document());
  const int length = box->document()->characterCount() - 1;
  for (int i = 0; i < length; ++i) {
    cursor.setPosition(i);
    cursor.setPosition(i + 1, QTextCursor::KeepAnchor);
    const QTextCharFormat format = cursor.charFormat();
    if (format.hasProperty(QTextFormat::ForegroundBrush) && IsReadingColour(format.foreground()))
      ++count;
  }
  for (const QTextEdit::ExtraSelection& s : box->extraSelections()) {
    if (!s.cursor.hasSelection()) continue;
    const bool coloured = (s.format.hasProperty(QTextFormat::ForegroundBrush) &&
                           IsReadingColour(s.format.foreground())) ||
                          (s.format.hasProperty(QTextFormat::BackgroundBrush) &&
                           IsReadingColour(s.format.background()));
    if (coloured) count += s.cursor.selectionEnd() - s.cursor.selectionStart();
  }
  return count;
}

uint32_t SpokenWordPos(speech::SpVoice* voice) {
  speech::SPVOICESTATUS status;
  voice->GetStatus(&status, nullptr);
  return status.ulInputWordPos;
}

struct SwitchCase {
  const char* name;
  bool pauseFirst;  // open the other article while paused, then resume
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

// Two articles, both colours on.
class TwoArticlesTest : public MainWindowTest {
 public:
  static void SetUpTestSuite() {
    StartMainWindow([](const std::string& home) {
      WriteFile(home + "/Tovrin.ini", "[Set]\r\nColorSentence=1\r\nColorWord=1\r\n");
      SqliteFile file(home + "/UserStorage.db");
      file.Exec("create table Article( Title VARCHAR(100),Content TEXT )");
      file.InsertRaw(Base64Encode("Spoken"), Base64Encode(kSpoken));
      file.InsertRaw(Base64Encode("Opened"), Base64Encode(kOpened));
    });
    ASSERT_TRUE(QTest::qWaitFor([] { return Root()->childCount() == 2; }));
    Root()->setExpanded(true);
  }
  static QTreeWidgetItem* Root() { return work().articleTree->topLevelItem(0); }
  static void Open(int index) { work().articleTree->setCurrentItem(Root()->child(index)); }
};

class SwitchWhileReadingTest : public TwoArticlesTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchWhileReadingTest, VoiceGoesOnAndTheNewTextStaysUncoloured) {
  Open(0);
  ASSERT_EQ(work().textBox->toPlainText().toStdString(), kSpoken);
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  ASSERT_EQ(work().readState.value(), Reading);
  ASSERT_TRUE(QTest::qWaitFor([] { return ColouredChars(work().textBox) > 0; }, kSpeechWaitMs));
  if (GetParam().pauseFirst) QTest::mouseClick(Button(1004), Qt::LeftButton);

  Open(1);
  ASSERT_EQ(work().textBox->toPlainText().toStdString(), kOpened);
  EXPECT_EQ(ColouredChars(work().textBox), 0);
  if (GetParam().pauseFirst) QTest::mouseClick(Button(1001), Qt::LeftButton);
  EXPECT_EQ(work().readState.value(), Reading);

  // The voice goes on into the sentence both texts share; the colours are
  // looked at after every round of the drain, while the voice speaks.
  speech::SpVoice* voice = main().speech.voice.get();
  ASSERT_NE(voice, nullptr);
  const auto sharedWord = static_cast<uint32_t>(kSpoken.find("which"));
  int mostColoured = 0;
  const bool wentOn = QTest::qWaitFor(
      [&] {
        mostColoured = std::max(mostColoured, ColouredChars(work().textBox));
        return SpokenWordPos(voice) > sharedWord;
      },
      kSpeechWaitMs);
  QCoreApplication::sendPostedEvents(&main(), WM_SPEECH_EVENT);
  mostColoured = std::max(mostColoured, ColouredChars(work().textBox));
  EXPECT_TRUE(wentOn) << "the voice goes on with the text it was given";
  EXPECT_EQ(mostColoured, 0);
  EXPECT_EQ(work().reading.highlighter.spokenText, kSpoken);

  QTest::mouseClick(Button(1002), Qt::LeftButton);
  EXPECT_EQ(work().readState.value(), Stopped);
  EXPECT_EQ(ColouredChars(work().textBox), 0);
  EXPECT_EQ(work().textBox->toPlainText().toStdString(), kOpened);
}

const SwitchCase kSwitches[] = {{"while_reading", false}, {"while_paused", true}};

INSTANTIATE_TEST_SUITE_P(Switches, SwitchWhileReadingTest, ::testing::ValuesIn(kSwitches),
                         [](const auto& info) { return std::string(info.param.name); });

// Saving the article while it is read keeps it read and coloured: the box
// keeps its text, its caret and its marks.
using SaveWhileReadingTest = TwoArticlesTest;

TEST_F(SaveWhileReadingTest, ColouringGoesOnAfterTheSave) {
  Open(0);
  QTextCursor caret(work().textBox->document());
  caret.setPosition(5);
  work().textBox->setTextCursor(caret);
  QTest::mouseClick(Button(1001), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([] { return ColouredChars(work().textBox) > 0; }, kSpeechWaitMs));
  ModalAnswers answers({AnswerTitle(nullptr, QString())});  // OK under its own title
  QTest::mouseClick(Button(1021), Qt::LeftButton);
  ASSERT_EQ(answers.answered(), 1u);
  EXPECT_EQ(StoredText(home(), "Spoken"), kSpoken);
  EXPECT_GT(ColouredChars(work().textBox), 0) << "the save took the colours away";
  const int sentence = work().reading.highlighter.sentence().start;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return work().reading.highlighter.sentence().start > sentence && ColouredChars(work().textBox) > 0; },
      kSpeechWaitMs))
      << "the next sentence was not coloured";
  EXPECT_EQ(work().textBox->textCursor().position(), 5);
  QTest::mouseClick(Button(1002), Qt::LeftButton);
}

}  // namespace
}  // namespace tovrin::test
