// The highlighter on a real QTextEdit, with switches read from a real
// "Tovrin.ini" in a temporary folder. Colours are read back character by
// character from the document.
#include "workspace/spoken_highlighter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTest>
#include <QUrl>
#include <optional>

#include "temp_dir.h"
#include "workspace/sentence_finder.h"

namespace tovrin {
namespace {

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

struct Span {
  int start, end;
  char paint;
};

QTextCharFormat FormatAt(QTextDocument* doc, int p) {
  QTextCursor cursor(doc);
  cursor.setPosition(p);
  cursor.setPosition(p + 1, QTextCursor::KeepAnchor);
  return cursor.charFormat();
}

bool IsBlockSeparator(QChar c) {
  return c == QChar(0x2029) || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

char PaintOf(const QTextCharFormat& f) {
  if (f.isImageFormat()) return 'o';
  if (!f.hasProperty(QTextFormat::ForegroundBrush)) return '.';
  if (f.foreground().color() == kBlue) return 'b';
  if (f.foreground().color() == kRed) return 'r';
  return '.';
}

// One letter per position: b blue, r red, . neither, o picture, | block break.
std::string Painted(QTextDocument* doc) {
  const QString raw = doc->toRawText();
  std::string out;
  for (int p = 0; p < raw.size(); ++p)
    out += IsBlockSeparator(raw[p]) ? '|' : PaintOf(FormatAt(doc, p));
  return out;
}

// What Painted should give: the document's pictures and breaks, the spans
// painted over the text between them.
std::string Expected(QTextDocument* doc, std::initializer_list<Span> spans) {
  const QString raw = doc->toRawText();
  std::string out;
  for (int p = 0; p < raw.size(); ++p)
    out += IsBlockSeparator(raw[p]) ? '|' : raw[p] == QChar(0xFFFC) ? 'o' : '.';
  for (const Span& s : spans)
    for (int p = s.start; p < s.end; ++p)
      if (out[p] == '.') out[p] = s.paint;
  return out;
}

// [start, end) of the n-th occurrence of word in the document's raw text.
Span Find(QTextDocument* doc, const QString& word, int n = 0) {
  const QString raw = doc->toRawText();
  qsizetype at = -1;
  for (int i = 0; i <= n; ++i) at = raw.indexOf(word, at + 1);
  EXPECT_GE(at, 0) << word.toStdString();
  return {static_cast<int>(at), static_cast<int>(at + word.size()), ' '};
}

class HighlighterTest : public ::testing::Test {
 protected:
  HighlighterTest() : highlighter(&box) {}

  void Switches(const std::string& iniText) { test::WriteFile(ini, iniText); }
  void Speak(const Span& word) { highlighter.HighlightSpoken(word.start, word.end, ini); }
  void Speak(const QString& word, int n = 0) { Speak(Find(box.document(), word, n)); }
  QTextDocument* doc() { return box.document(); }

  test::TempDir dir;
  std::string ini = dir.File("Tovrin.ini");
  QTextEdit box;
  CSpokenHighlighter highlighter;
};

TEST_F(HighlighterTest, SecondOfTwoEqualSentencesIsColouredWhenSpoken) {
  box.setPlainText("It is. it is.");
  highlighter.BeginReading();
  Speak("It");
  EXPECT_EQ(Painted(doc()), Expected(doc(), {{0, 6, 'b'}}));
  Speak("it");
  EXPECT_EQ(Painted(doc()), Expected(doc(), {{7, 13, 'b'}}));
  EXPECT_EQ(highlighter.sentenceStart, 7);
  EXPECT_EQ(highlighter.sentenceEnd, 13);
}

TEST_F(HighlighterTest, CommaWithoutSpaceIsColouredWithTheNextSentence) {
  box.setPlainText("one,two");
  highlighter.BeginReading();
  Speak("two");
  EXPECT_EQ(Painted(doc()), Expected(doc(), {{3, 7, 'b'}}));
}

TEST_F(HighlighterTest, TextWithoutDelimiterStaysBlueWord) {
  box.setPlainText("no delimiter in this text");
  highlighter.BeginReading();
  for (const char* w : {"no", "delimiter", "text"}) {
    Speak(w);
    EXPECT_EQ(Painted(doc()), Expected(doc(), {{0, 25, 'b'}})) << w;
  }
}

struct SwitchCase {
  const char* name;
  std::optional<std::string> ini;  // no file at all when empty
  bool sentence;
  bool word;
};

class SwitchesTest : public HighlighterTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchesTest, ColoursFollowTheSwitches) {
  const SwitchCase& c = GetParam();
  if (c.ini) Switches(*c.ini);
  box.setPlainText("Alpha beta, gamma delta. Epsilon.");
  highlighter.BeginReading();
  const QString before = doc()->toHtml();
  const Span beta = Find(doc(), "beta"), gamma = Find(doc(), "gamma");
  Speak(beta);
  Speak(gamma);
  std::vector<Span> spans;
  if (c.word) spans.push_back({gamma.start, gamma.end, 'r'});
  if (c.sentence) spans.push_back({gamma.start, Find(doc(), ".").end, 'b'});
  std::string expected = Expected(doc(), {});
  for (const Span& s : spans)
    for (int p = s.start; p < s.end; ++p)
      if (expected[p] == '.') expected[p] = s.paint;
  EXPECT_EQ(Painted(doc()), expected);
  EXPECT_FALSE(box.textCursor().hasSelection());
  if (!c.sentence && !c.word) {
    EXPECT_EQ(doc()->toHtml(), before);
    EXPECT_EQ(box.textCursor().position(), 0);
    return;
  }
  EXPECT_EQ(box.textCursor().position(), gamma.start);
  highlighter.RestoreFormats();
  EXPECT_EQ(Painted(doc()), Expected(doc(), {}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchesTest,
    ::testing::Values(SwitchCase{"NoIniFile", std::nullopt, true, false},
                      SwitchCase{"SentenceOnly", "[Set]\nColorSentence=1\nColorWord=0\n", true, false},
                      SwitchCase{"Both", "[Set]\nColorSentence=1\nColorWord=1\n", true, true},
                      SwitchCase{"WordOnly", "[Set]\nColorSentence=0\nColorWord=1\n", false, true},
                      SwitchCase{"Neither", "[Set]\nColorSentence=0\nColorWord=0\n", false, false},
                      SwitchCase{"UnreadableValuesAsTheProfileReader",
                                 "[set]\ncolorsentence=yes\nCOLORWORD= 2x\n", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HighlighterTest, SwitchIsReadAgainAtTheNextWord) {
  box.setPlainText("Alpha beta gamma.");
  highlighter.BeginReading();
  Speak("beta");
  EXPECT_EQ(Painted(doc()), Expected(doc(), {{0, 17, 'b'}}));
  Switches("[Set]\nColorSentence=0\nColorWord=1\n");
  Speak("gamma");
  // The sentence keeps its colour until the stop; the new word is red.
  EXPECT_EQ(Painted(doc()), Expected(doc(), {{11, 16, 'r'}, {0, 17, 'b'}}));
  highlighter.RestoreFormats();
  EXPECT_EQ(Painted(doc()), Expected(doc(), {}));
}

TEST_F(HighlighterTest, WordOnlyGivesThePreviousWordItsFormatBack) {
  Switches("[Set]\nColorSentence=0\nColorWord=1\n");
  box.setPlainText("one two three");
  highlighter.BeginReading();
  for (const char* w : {"one", "two", "three"}) {
    const Span word = Find(doc(), w);
    Speak(word);
    EXPECT_EQ(Painted(doc()), Expected(doc(), {{word.start, word.end, 'r'}})) << w;
  }
}

TEST_F(HighlighterTest, WordsOfOneSentenceLeaveItBlue) {
  Switches("[Set]\nColorSentence=1\nColorWord=1\n");
  box.setPlainText("Say one two three. Next");
  highlighter.BeginReading();
  for (const char* w : {"Say", "one", "two", "three", "Next"}) {
    const Span word = Find(doc(), w);
    Speak(word);
    const Span sentence = word.start < 18 ? Span{0, 18, 'b'} : Span{19, 23, 'b'};
    EXPECT_EQ(Painted(doc()), Expected(doc(), {{word.start, word.end, 'r'}, sentence})) << w;
  }
}

TEST_F(HighlighterTest, ColouringLeavesNoUndoSteps) {
  box.setPlainText("Typed text. More of it.");
  ASSERT_TRUE(doc()->isUndoRedoEnabled());
  highlighter.BeginReading();
  for (const char* w : {"Typed", "text", "More", "it"}) Speak(w);
  EXPECT_EQ(doc()->availableUndoSteps(), 0);
  highlighter.RestoreFormats();
  EXPECT_TRUE(doc()->isUndoRedoEnabled());
  EXPECT_EQ(doc()->availableUndoSteps(), 0);
  QTextCursor(doc()).insertText("New ");
  doc()->undo();
  EXPECT_EQ(box.toPlainText(), "Typed text. More of it.");
  EXPECT_EQ(Painted(doc()), Expected(doc(), {}));
}

struct EditCase {
  const char* name;
  void (*edit)(QTextDocument*);
  const char* found;  // the sentence coloured for "Three", as the box now holds it
};

void InsertAtStart(QTextDocument* doc) { QTextCursor(doc).insertText("Oh. "); }
void AppendText(QTextDocument* doc) {
  QTextCursor c(doc);
  c.movePosition(QTextCursor::End);
  c.insertText(" More text.");
}
void ShoutThree(QTextDocument* doc) {
  QTextCursor c(doc);
  c.setPosition(9);
  c.setPosition(14, QTextCursor::KeepAnchor);
  c.insertText("THREE");
}

class EditedTest : public HighlighterTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditedTest, SentenceIsFoundWhereTheBoxNowHoldsIt) {
  box.setPlainText("One two. Three four. Five six.");
  highlighter.BeginReading();
  Speak("One");
  GetParam().edit(doc());
  highlighter.HighlightSpoken(9, 14, ini);  // "Three" in the captured text
  const Span found = Find(doc(), GetParam().found);
  EXPECT_EQ(Painted(doc()), Expected(doc(), {{found.start, found.end, 'b'}}));
  EXPECT_EQ(highlighter.sentenceStart, found.start);
  EXPECT_EQ(highlighter.sentenceEnd, found.end);
  highlighter.RestoreFormats();
  EXPECT_EQ(Painted(doc()), Expected(doc(), {}));
}

INSTANTIATE_TEST_SUITE_P(Cases, EditedTest,
                         ::testing::Values(EditCase{"InsertedBefore", InsertAtStart, "Three four."},
                                           EditCase{"AppendedAfter", AppendText, "Three four."},
                                           EditCase{"CaseChanged", ShoutThree, "THREE four."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HighlighterTest, SentenceNoLongerInTheBoxColoursNothing) {
  box.setPlainText("One two. Three four. Five six.");
  highlighter.BeginReading();
  Speak("One");
  QTextCursor c(doc());
  c.setPosition(9);
  c.setPosition(21, QTextCursor::KeepAnchor);
  c.removeSelectedText();  // "One two. Five six."
  highlighter.HighlightSpoken(9, 14, ini);
  EXPECT_EQ(Painted(doc()), Expected(doc(), {}));
  EXPECT_EQ(highlighter.sentenceStart, 0);
  EXPECT_EQ(highlighter.sentenceEnd, 8);
  highlighter.HighlightSpoken(21, 25, ini);  // "Five", captured: now at 9
  EXPECT_EQ(Painted(doc()), Expected(doc(), {{9, 18, 'b'}}));
}

TEST_F(HighlighterTest, EventsPastTheEndOfAShortenedBoxDoNoHarm) {
  Switches("[Set]\nColorSentence=1\nColorWord=1\n");
  box.setPlainText("One two. Three four.");
  highlighter.BeginReading();
  box.setPlainText("One");
  highlighter.HighlightSpoken(15, 19, ini);
  EXPECT_EQ(box.toPlainText(), "One");
  highlighter.RestoreFormats();
  EXPECT_EQ(Painted(doc()), Expected(doc(), {}));
}

class PastedHtmlTest : public HighlighterTest {
 protected:
  void SetUp() override {
    box.setHtml(QString::fromStdString(
        test::ReadFile(TOVRIN_TEST_DATA "/highlight/pasted_article.html")));
    QImage dot(8, 8, QImage::Format_RGB32);
    dot.fill(Qt::darkGreen);
    doc()->addResource(QTextDocument::ImageResource, QUrl("dot.png"), dot);
  }
};

TEST_F(PastedHtmlTest, VoiceTextCountsAsTheBox) {
  const std::u16string spoken = highlighter.BeginReading();
  const QString raw = doc()->toRawText();
  ASSERT_EQ(spoken.size(), static_cast<size_t>(doc()->characterCount() - 1));
  for (char16_t marker : {u'\uFFFC', u'\uFDD0', u'\uFDD1', u'\u2029', u'\u2028', u'\u00A0'}) {
    EXPECT_TRUE(raw.contains(QChar(marker))) << "fixture lacks " << int(marker);
    EXPECT_EQ(spoken.find(marker), std::u16string::npos) << int(marker);
  }
  EXPECT_TRUE(raw.contains(QString::fromUtf8("😀")));
  EXPECT_EQ(highlighter.spokenTextW, raw.toStdU16String());
  for (const char* w : {"Pasted", "picture", "left", "fourth", "sits", "eight", "follows"}) {
    const Span at = Find(doc(), w);
    EXPECT_EQ(QString::fromStdU16String(spoken.substr(at.start, at.end - at.start)), w);
  }
}

TEST_F(PastedHtmlTest, WordPositionColoursExactlyThatWord) {
  Switches("[Set]\nColorSentence=0\nColorWord=1\n");
  highlighter.BeginReading();
  for (const char* w : {"Pasted", "from", "with", "picture", "left", "second", "third", "word",
                        "sits", "eight", "words", "follows", "here"}) {
    const Span word = Find(doc(), w);
    Speak(word);
    EXPECT_EQ(Painted(doc()), Expected(doc(), {{word.start, word.end, 'r'}})) << w;
  }
}

TEST_F(PastedHtmlTest, SentenceAcrossTableCellsColoursItsTextOnly) {
  highlighter.BeginReading();
  Speak("sits");
  const Span from = Find(doc(), "left"), to = Find(doc(), "words.");
  EXPECT_EQ(Painted(doc()), Expected(doc(), {{from.start, to.end, 'b'}}));
  Speak("picture");
  const Span pasted = Find(doc(), "Pasted"), stop = Find(doc(), "picture.");
  EXPECT_EQ(Painted(doc()), Expected(doc(), {{pasted.start, stop.end, 'b'}}));
}

TEST_F(PastedHtmlTest, PictureSurvivesColouringAndRestore) {
  Switches("[Set]\nColorSentence=1\nColorWord=1\n");
  highlighter.BeginReading();
  const int picture = static_cast<int>(doc()->toRawText().indexOf(QChar(0xFFFC)));
  const QTextImageFormat image = FormatAt(doc(), picture).toImageFormat();
  ASSERT_EQ(image.name(), "dot.png");
  for (const char* w : {"Pasted", "web", "with"}) Speak(w);
  highlighter.RestoreFormats();
  EXPECT_EQ(FormatAt(doc(), picture), image);
  EXPECT_EQ(Painted(doc()), Expected(doc(), {}));
}

TEST_F(HighlighterTest, EveryColouredRangeEndsWithTheFirstCharactersFormat) {
  Switches("[Set]\nColorSentence=1\nColorWord=1\n");
  box.setHtml("<p><b>Bold</b> start, <i>italic</i> middle;<br>"
              "<span style='color:#008000; font-size:20pt'>green</span> end. "
              "<u>Last</u> one</p>");
  const QTextCharFormat first = FormatAt(doc(), 0);
  ASSERT_EQ(first.fontWeight(), QFont::Bold);
  const QString raw = doc()->toRawText();
  std::vector<QTextCharFormat> original;
  for (int p = 0; p < raw.size(); ++p) original.push_back(FormatAt(doc(), p));
  highlighter.BeginReading();
  EXPECT_EQ(highlighter.savedFormat, first);
  std::string coloured(raw.size(), '.');
  for (const char* w : {"Bold", "start", "italic", "middle", "green", "end", "Last", "one"}) {
    Speak(w);
    const std::string painted = Painted(doc());
    for (size_t p = 0; p < painted.size(); ++p)
      if (painted[p] == 'b' || painted[p] == 'r') coloured[p] = 'c';
  }
  EXPECT_EQ(highlighter.wordStart, Find(doc(), "one").start);
  highlighter.RestoreFormats();
  ASSERT_NE(coloured.find('c'), std::string::npos);
  for (int p = 0; p < raw.size(); ++p) {
    if (IsBlockSeparator(raw[p])) continue;
    EXPECT_EQ(FormatAt(doc(), p), coloured[p] == 'c' ? first : original[p]) << "position " << p;
  }
  EXPECT_EQ(highlighter.sentenceStart, 0);
  EXPECT_EQ(highlighter.sentenceEnd, 0);
  EXPECT_EQ(highlighter.wordStart, 0);
  EXPECT_EQ(highlighter.wordEnd, 0);
}

TEST_F(HighlighterTest, TextStartingWithAPictureSavesATextFormat) {
  box.setHtml("<p><img src='x.png'><b>Text</b> after it.</p>");
  highlighter.BeginReading();
  EXPECT_FALSE(highlighter.savedFormat.isImageFormat());
  EXPECT_EQ(highlighter.savedFormat.fontWeight(), QFont::Bold);
}

TEST_F(HighlighterTest, StopPutsTheCaretOnTheSentenceWithoutSelection) {
  box.setPlainText("One two. Three four.");
  QTextCursor selection(doc());
  selection.setPosition(2);
  selection.setPosition(12, QTextCursor::KeepAnchor);
  box.setTextCursor(selection);
  highlighter.BeginReading();
  EXPECT_FALSE(box.textCursor().hasSelection());
  Speak("four");
  highlighter.RestoreFormats();
  EXPECT_FALSE(box.textCursor().hasSelection());
  EXPECT_EQ(box.textCursor().position(), 9);
  highlighter.RestoreFormats();  // a stop while stopped: caret to the start
  EXPECT_EQ(box.textCursor().position(), 0);
}

struct ScrollCase {
  const char* name;
  const char* ini;
};

class ScrollTest : public HighlighterTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollTest, SpokenTextIsScrolledIntoView) {
  Switches(GetParam().ini);
  QString text;
  for (int i = 0; i < 300; ++i) text += QString("Line %1 has a few words.\n").arg(i);
  box.setPlainText(text);
  box.resize(400, 150);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  highlighter.BeginReading();
  ASSERT_EQ(box.verticalScrollBar()->value(), 0);
  const Span word = Find(doc(), "Line 280 has");
  Speak({word.start + 9, word.start + 12, ' '});  // "has"
  EXPECT_GT(box.verticalScrollBar()->value(), 0);
  EXPECT_TRUE(box.viewport()->rect().contains(box.cursorRect()));
  EXPECT_FALSE(box.textCursor().hasSelection());
  EXPECT_EQ(box.textCursor().position(), word.start + 9);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollTest,
                         ::testing::Values(ScrollCase{"Sentence", "[Set]\nColorSentence=1\n"},
                                           ScrollCase{"Word", "[Set]\nColorSentence=0\nColorWord=1\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrin
