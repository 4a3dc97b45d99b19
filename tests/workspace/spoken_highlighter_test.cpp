// The highlighter on a real QTextEdit, with switches read from a real
// "Tovrin.ini" in a temporary folder. What the reader sees is read back from
// the text box's extra selections; that the document itself never changes is
// checked against its own formats and HTML.
#include "workspace/spoken_highlighter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTest>
#include <QUrl>
#include <optional>

#include "temp_dir.h"
#include "ui_helpers.h"
#include "text/sentence_finder.h"

namespace tovrin {
namespace {

// The colours the highlighter gives the sentence (blue) and the word (red). Painted compares them
// exactly, so a mark in another shade shows up as x and fails the test.
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// A half-open range [start, end) of document positions and the letter it is to be shown as. Find
// leaves the letter blank, since its callers use just the positions.
struct Span {
  int start, end;
  char paint;
};

// A cursor reports the format of the character before its position, so the selection ends at p + 1
// to ask about the character at p.
QTextCharFormat FormatAt(QTextDocument* doc, int p) {
  QTextCursor cursor(doc);
  cursor.setPosition(p);
  cursor.setPosition(p + 1, QTextCursor::KeepAnchor);
  return cursor.charFormat();
}

// characterCount() includes the final paragraph end, which holds no text, so the loop leaves it
// out: for "ab" the count is 3 and positions 0 and 1 are read.
std::vector<QTextCharFormat> Formats(QTextDocument* doc) {
  std::vector<QTextCharFormat> formats;
  for (int p = 0; p + 1 < doc->characterCount(); ++p) formats.push_back(FormatAt(doc, p));
  return formats;
}

// U+2029 ends a paragraph; U+FDD0 and U+FDD1 are Qt's marks for the start and end of a frame,
// which also surround table cells. U+2028, a line break within a paragraph, is not among them and
// so counts as text.
bool IsBlockSeparator(QChar c) {
  return c == QChar(0x2029) || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

// The document's pictures and breaks: o picture, | block break, . text.
std::string Bare(QTextDocument* doc) {
  // The raw text has one UTF-16 unit per document position, so an index into the result is a
  // position for a QTextCursor. Two paragraphs "A." and "B" give "..|.".
  const QString raw = doc->toRawText();
  std::string out;
  for (int p = 0; p < raw.size(); ++p)
    out += IsBlockSeparator(raw[p]) ? '|' : raw[p] == QChar(0xFFFC) ? 'o' : '.';
  return out;
}

// One letter per position as shown: b blue, r red, over Bare; ? where two
// marks lie over each other, ! where a mark lies on a break.
std::string Painted(QTextEdit& box) {
  std::string out = Bare(box.document());
  // The unpainted copy tells a position already painted from a fresh one: when out and bare
  // differ, an earlier mark has been there.
  const std::string bare = out;
  for (const QTextEdit::ExtraSelection& s : box.extraSelections()) {
    const QColor colour = s.format.foreground().color();
    const char paint = colour == kBlue ? 'b' : colour == kRed ? 'r' : 'x';
    for (int p = s.cursor.selectionStart(); p < s.cursor.selectionEnd(); ++p) {
      // A break is tested first, so a mark on it always reads as !. A picture under a single mark
      // stays o, as it has no letter to colour. For "It is. it is." with the first sentence blue
      // this gives bbbbbb followed by seven dots.
      if (bare[p] == '|') out[p] = '!';
      else if (out[p] != bare[p]) out[p] = '?';
      else if (out[p] == '.') out[p] = paint;
    }
  }
  return out;
}

// What Painted should give: the spans painted over Bare, earlier spans first.
std::string Expected(QTextDocument* doc, std::initializer_list<Span> spans) {
  // A position is painted once, so the first span given wins: {11, 16, 'r'} before {0, 17, 'b'}
  // gives eleven b, five r and one b. The result has no ? or !, so marks that overlap or lie on a
  // break cannot match it.
  std::string out = Bare(doc);
  for (const Span& s : spans)
    for (int p = s.start; p < s.end; ++p)
      if (out[p] == '.') out[p] = s.paint;
  return out;
}

// [start, end) of the n-th occurrence of word in the document's raw text.
Span Find(QTextDocument* doc, const QString& word, int n = 0) {
  // Matching is case-sensitive, so "it" in "It is. it is." is found at 7 and not at 0. Each search
  // starts one past the last hit. A miss is reported by EXPECT, which does not stop the test.
  const QString raw = doc->toRawText();
  qsizetype at = -1;
  for (int i = 0; i <= n; ++i) at = raw.indexOf(word, at + 1);
  EXPECT_GE(at, 0) << word.toStdString();
  return {static_cast<int>(at), static_cast<int>(at + word.size()), ' '};
}

void ExpectRange(TextRange range, int start, int end) {
  EXPECT_EQ(range.start, start);
  EXPECT_EQ(range.end, end);
}

// Tests play the voice's part: BeginReading captures the text, Speak sends a word's position as an
// event, and Painted reads back what is shown. The members' order counts: ini is built from dir,
// and the highlighter, which holds a pointer to the box, is destroyed before it.
class HighlighterTest : public ::testing::Test {
 protected:
  HighlighterTest() : highlighter(&box) {}

  // Replaces the whole file, so a switch that is not named falls back to its default. Until the
  // first call there is no file at all.
  void Switches(const std::string& iniText) { test::WriteFile(ini, iniText); }
  // Finds the word in the box as it is now, which equals its position in the captured text only
  // while the box is unedited. Tests that edit the text pass the captured positions themselves.
  void Speak(const Span& word) { highlighter.HighlightSpoken(word.start, word.end, ini); }
  void Speak(const QString& word, int n = 0) { Speak(Find(box.document(), word, n)); }
  QTextDocument* doc() { return box.document(); }
  std::string Painted() { return tovrin::Painted(box); }

  test::TempDir dir;
  std::string ini = dir.File("Tovrin.ini");
  QTextEdit box;
  CSpokenHighlighter highlighter;
};

// The two sentences differ in case alone, so the highlighter has to go by the position of the word
// and not by the first match of its text: position 7 must colour 7 to 13.
TEST_F(HighlighterTest, SecondOfTwoEqualSentencesIsColouredWhenSpoken) {
  box.setPlainText("It is. it is.");
  highlighter.BeginReading();
  Speak("It");
  EXPECT_EQ(Painted(), Expected(doc(), {{0, 6, 'b'}}));
  Speak("it");
  EXPECT_EQ(Painted(), Expected(doc(), {{7, 13, 'b'}}));
  ExpectRange(highlighter.sentence(), 7, 13);
}

// A comma with no space after it does not close the clause before it; it falls to the next one, so
// "two" colours ",two", positions 3 to 7.
TEST_F(HighlighterTest, CommaWithoutSpaceIsColouredWithTheNextSentence) {
  box.setPlainText("one,two");
  highlighter.BeginReading();
  Speak("two");
  EXPECT_EQ(Painted(), Expected(doc(), {{3, 7, 'b'}}));
}

TEST_F(HighlighterTest, TextWithoutDelimiterStaysBlue) {
  box.setPlainText("no delimiter in this text");
  highlighter.BeginReading();
  for (const char* w : {"no", "delimiter", "text"}) {
    Speak(w);
    EXPECT_EQ(Painted(), Expected(doc(), {{0, 25, 'b'}})) << w;
  }
}

struct BreakCase {
  const char* name;
  const char* html;
  const char* word;      // spoken
  const char* sentence;  // coloured blue for it
};

// Texts in which a break, and not punctuation, has to close the colour. The word and the sentence
// are looked up at their first occurrence, so both must be unique up to there.
class BreakTest : public HighlighterTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(BreakTest, LineAndParagraphBreaksEndTheSentence) {
  const BreakCase& c = GetParam();
  box.setHtml(QString::fromUtf8(c.html));
  highlighter.BeginReading();
  Speak(c.word);
  const Span sentence = Find(doc(), QString::fromUtf8(c.sentence));
  EXPECT_EQ(Painted(), Expected(doc(), {{sentence.start, sentence.end, 'b'}}));
}

// "A heading" and "Line one" have no closing mark, so only the break can end them. The sentence
// under the heading stops at its comma because the clause is the default unit.
INSTANTIATE_TEST_SUITE_P(
    Cases, BreakTest,
    ::testing::Values(
        BreakCase{"HeadingAlone", "<h1>A heading</h1><p>The first sentence, under it.</p>",
                  "heading", "A heading"},
        BreakCase{"SentenceUnderAHeading", "<h1>A heading</h1><p>The first sentence, under it.</p>",
                  "first", "The first sentence,"},
        BreakCase{"LineBreakInAParagraph", "<p>Line one<br>line two goes on. End</p>", "two",
                  "line two goes on."},
        BreakCase{"LineBeforeALineBreak", "<p>Line one<br>line two goes on. End</p>", "one",
                  "Line one"},
        BreakCase{"ListItems", "<ul><li>first item</li><li>second item</li></ul>", "second",
                  "second item"}),
    [](const auto& info) { return std::string(info.param.name); });

// "Unit" in "Set": the clause (the default, also for a value it does not
// know) or the whole sentence. Either way a soft break of wrapped prose is
// coloured as a space, and a hard break still ends the colour.
struct UnitCase {
  const char* name;
  const char* ini;
  const char* text;      // plain text, \n a line break
  const char* word;      // spoken
  const char* sentence;  // coloured blue for it
};

// As clauses the full stops of "Dr." and "Mr." end the colour, so "Brown" gives "Brown met Mr.";
// as a whole sentence they are passed over, and the colour runs from "In fact" to "Smith.".
const char kAbbreviations[] = "In fact, Dr. Brown met Mr. Smith. They left.";
// The first line end falls in the middle of a sentence and is soft; the second follows "there."
// and ends the sentence for both units.
const char kWrapped[] =
    "The old man walked slowly down the long road to\nthe village and met a friend of his youth there.\n"
    "They talked for an hour about the good old days.";
const char kWrappedFirst[] =
    "The old man walked slowly down the long road to\nthe village and met a friend of his youth there.";
// The heading has no full stop, so the empty line after it must end even the whole sentence.
const char kHeading[] = "Chapter One\n\nIt was late, so we slept.";

// Both units run over the same three texts. Unit=2 stands for any value that is not known and must
// act as the default.
const UnitCase kUnitCases[] = {
    {"ClauseByDefault", "", kAbbreviations, "Brown", "Brown met Mr."},
    {"ClauseStored", "[Set]\nUnit=0\n", kAbbreviations, "fact", "In fact,"},
    {"WholeSentence", "[Set]\nUnit=1\n", kAbbreviations, "Brown", "In fact, Dr. Brown met Mr. Smith."},
    {"WholeSentenceAfterIt", "[Set]\nUnit=1\n", kAbbreviations, "left", "They left."},
    {"UnknownUnitIsTheClause", "[Set]\nUnit=2\n", kAbbreviations, "Brown", "Brown met Mr."},
    {"WrappedClause", "", kWrapped, "village", kWrappedFirst},
    {"WrappedWholeSentence", "[Set]\nUnit=1\n", kWrapped, "road", kWrappedFirst},
    {"HeadingEndsTheWholeSentence", "[Set]\nUnit=1\n", kHeading, "One", "Chapter One"},
    {"WholeSentenceUnderAHeading", "[Set]\nUnit=1\n", kHeading, "slept", "It was late, so we slept."},
    {"ClauseUnderAHeading", "", kHeading, "slept", "so we slept."},
};

class UnitTest : public HighlighterTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(UnitTest, SentenceColourCoversTheChosenUnit) {
  const UnitCase& c = GetParam();
  Switches(c.ini);
  box.setPlainText(QString::fromUtf8(c.text));
  highlighter.BeginReading();
  Speak(QString::fromUtf8(c.word));
  // setPlainText turns each line end into a new paragraph, which the raw text holds as U+2029, so
  // the expected sentence is translated before it is looked up.
  const Span sentence = Find(doc(), QString::fromUtf8(c.sentence).replace(u'\n', QChar(0x2029)));
  // Expected leaves a soft break as |, so this passes only if the blue stops before the break and
  // goes on after it, while sentence() reports one range that includes it.
  EXPECT_EQ(Painted(), Expected(doc(), {{sentence.start, sentence.end, 'b'}}));
  ExpectRange(highlighter.sentence(), sentence.start, sentence.end);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnitTest, ::testing::ValuesIn(kUnitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The two flags say what must be coloured, not what the file holds: with the file missing the
// sentence is coloured and the word is not.
struct SwitchCase {
  const char* name;
  std::optional<std::string> ini;  // no file at all when empty
  bool sentence;
  bool word;
};

class SwitchesTest : public HighlighterTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchesTest, ColoursFollowTheSwitchesAndTheDocumentStaysAsItWas) {
  const SwitchCase& c = GetParam();
  if (c.ini) Switches(*c.ini);
  // "gamma delta." takes 12 to 24, with "gamma" at 12 to 17. The caret's place at 28 lies outside
  // what is coloured, so a highlighter that moved it would be noticed.
  box.setPlainText("Alpha beta, gamma delta. Epsilon.");
  const QString before = doc()->toHtml();
  QTextCursor caret(doc());
  caret.setPosition(28);  // in "Epsilon", where the user put it
  box.setTextCursor(caret);
  highlighter.BeginReading();
  const Span beta = Find(doc(), "beta"), gamma = Find(doc(), "gamma");
  // The word of the first clause is spoken first, so the check after "gamma" also proves that the
  // first clause has lost its colour.
  Speak(beta);
  Speak(gamma);
  // Built in two steps because either colour may be off. With both on, the red word is painted
  // first and the blue fills what is left: twelve dots, rrrrr, bbbbbbb, nine dots.
  std::string expected = Expected(doc(), {});
  if (c.word) expected = Expected(doc(), {{gamma.start, gamma.end, 'r'}});
  if (c.sentence)
    for (int p = gamma.start; p < Find(doc(), ".").end; ++p)
      if (expected[p] == '.') expected[p] = 'b';
  EXPECT_EQ(Painted(), expected);
  EXPECT_EQ(doc()->toHtml(), before);
  EXPECT_FALSE(box.textCursor().hasSelection());
  EXPECT_EQ(box.textCursor().position(), 28);
  highlighter.EndReading();
  EXPECT_EQ(Painted(), Expected(doc(), {}));
  EXPECT_TRUE(box.extraSelections().isEmpty());
  EXPECT_EQ(doc()->toHtml(), before);
}

// The last case follows the Windows profile rules: section and key names ignore case, "yes" has no
// leading digits and reads as 0, and " 2x" reads as 2, which is not zero and so switches the word
// on.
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
  EXPECT_EQ(Painted(), Expected(doc(), {{0, 17, 'b'}}));
  Switches("[Set]\nColorSentence=0\nColorWord=1\n");
  Speak("gamma");
  // The sentence keeps its colour until the stop; the new word is red.
  EXPECT_EQ(Painted(), Expected(doc(), {{11, 16, 'r'}, {0, 17, 'b'}}));
  // Turning the word off takes effect at the next event as well: "Alpha" brings no red, and the
  // red on "gamma" goes.
  Switches("[Set]\nColorSentence=1\nColorWord=0\n");
  Speak("Alpha");
  EXPECT_EQ(Painted(), Expected(doc(), {{0, 17, 'b'}}));
  highlighter.EndReading();
  EXPECT_EQ(Painted(), Expected(doc(), {}));
}

// With the sentence colour off, the red alone must follow the voice: each event takes the mark off
// the last word, and word() reports the range shown.
TEST_F(HighlighterTest, WordOnlyMovesTheRedWord) {
  Switches("[Set]\nColorSentence=0\nColorWord=1\n");
  box.setPlainText("one two three");
  highlighter.BeginReading();
  for (const char* w : {"one", "two", "three"}) {
    const Span word = Find(doc(), w);
    Speak(word);
    EXPECT_EQ(Painted(), Expected(doc(), {{word.start, word.end, 'r'}})) << w;
    ExpectRange(highlighter.word(), word.start, word.end);
  }
}

// The red word is cut out of the blue sentence: never drawn over it.
TEST_F(HighlighterTest, WordsOfOneSentenceLeaveItBlue) {
  Switches("[Set]\nColorSentence=1\nColorWord=1\n");
  box.setPlainText("Say one two three. Next");
  highlighter.BeginReading();
  for (const char* w : {"Say", "one", "two", "three", "Next"}) {
    const Span word = Find(doc(), w);
    Speak(word);
    // "Say one two three." takes positions 0 to 18 and "Next" 19 to 23, so the word's start
    // decides which sentence is to be blue.
    const Span sentence = word.start < 18 ? Span{0, 18, 'b'} : Span{19, 23, 'b'};
    EXPECT_EQ(Painted(), Expected(doc(), {{word.start, word.end, 'r'}, sentence})) << w;
  }
}

// Colouring through the document's formats would add undo steps of its own. The count must stay
// the same during and after two readings, and the one undo at the end must take back the user's
// typing.
TEST_F(HighlighterTest, ReadingKeepsTheUndoHistory) {
  box.setPlainText("Typed text.");
  QTextCursor typing(doc());
  typing.movePosition(QTextCursor::End);
  // setPlainText clears the undo history, so the text is added through a cursor to have a step
  // that can be undone.
  typing.insertText(" More of it.");
  const int steps = doc()->availableUndoSteps();
  ASSERT_GT(steps, 0);
  for (int reading = 0; reading < 2; ++reading) {
    highlighter.BeginReading();
    for (const char* w : {"Typed", "text", "More", "it"}) Speak(w);
    EXPECT_EQ(doc()->availableUndoSteps(), steps);
    highlighter.EndReading();
  }
  EXPECT_EQ(doc()->availableUndoSteps(), steps);
  doc()->undo();
  EXPECT_EQ(box.toPlainText(), "Typed text.");
}

// An edit made between two events of the same reading, when the voice's positions still refer to
// the text as captured.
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
// Replaces "Three" at 9 to 14 with capitals of the same length, so positions hold but a
// case-sensitive search for the captured sentence would miss.
void ShoutThree(QTextDocument* doc) {
  QTextCursor c(doc);
  c.setPosition(9);
  c.setPosition(14, QTextCursor::KeepAnchor);
  c.insertText("THREE");
}

class EditedTest : public HighlighterTest, public ::testing::WithParamInterface<EditCase> {};

// The event keeps the captured position 9 while the box has changed. After "Oh. " is inserted in
// front, the sentence must be coloured at 13 to 24 instead of 9 to 20, and sentence() must give
// the place in the box.
TEST_P(EditedTest, SentenceIsFoundWhereTheBoxNowHoldsIt) {
  box.setPlainText("One two. Three four. Five six.");
  highlighter.BeginReading();
  Speak("One");
  GetParam().edit(doc());
  highlighter.HighlightSpoken(9, 14, ini);  // "Three" in the captured text
  const Span found = Find(doc(), GetParam().found);
  EXPECT_EQ(Painted(), Expected(doc(), {{found.start, found.end, 'b'}}));
  ExpectRange(highlighter.sentence(), found.start, found.end);
  highlighter.EndReading();
  EXPECT_EQ(Painted(), Expected(doc(), {}));
}

INSTANTIATE_TEST_SUITE_P(Cases, EditedTest,
                         ::testing::Values(EditCase{"InsertedBefore", InsertAtStart, "Three four."},
                                           EditCase{"AppendedAfter", AppendText, "Three four."},
                                           EditCase{"CaseChanged", ShoutThree, "THREE four."}),
                         [](const auto& info) { return std::string(info.param.name); });

// No event follows the insertion: the mark itself has to move with the text, from 9 to 20 over to
// 13 to 24.
TEST_F(HighlighterTest, ShownSentenceMovesWithTextTypedBeforeIt) {
  box.setPlainText("One two. Three four.");
  highlighter.BeginReading();
  Speak("Three");
  QTextCursor(doc()).insertText("Oh. ");
  const Span moved = Find(doc(), "Three four.");
  EXPECT_EQ(Painted(), Expected(doc(), {{moved.start, moved.end, 'b'}}));
}

// A sentence that was deleted must not lead to a wrong one being coloured, and the colour of the
// sentence before it goes too. The reading is not lost, though: "Five", captured at 21, is then
// found at 9.
TEST_F(HighlighterTest, SentenceNoLongerInTheBoxColoursNothing) {
  box.setPlainText("One two. Three four. Five six.");
  highlighter.BeginReading();
  Speak("One");
  QTextCursor c(doc());
  c.setPosition(9);
  c.setPosition(21, QTextCursor::KeepAnchor);
  c.removeSelectedText();  // "One two. Five six."
  highlighter.HighlightSpoken(9, 14, ini);
  EXPECT_EQ(Painted(), Expected(doc(), {}));
  // An empty range at 0 is how sentence() says that nothing is shown.
  ExpectRange(highlighter.sentence(), 0, 0);
  highlighter.HighlightSpoken(21, 25, ini);  // "Five", captured: now at 9
  EXPECT_EQ(Painted(), Expected(doc(), {{9, 18, 'b'}}));
}

// A way in which the text being read can be replaced as a whole. Content changes are noticed by
// themselves; after setDocument the test asks for the result only once further events have come.
struct ReplaceCase {
  const char* name;
  void (*replace)(QTextEdit&);
  bool seenAtOnce;  // a change of the document's content, not a new document
};

void LoadPlain(QTextEdit& box) { box.setPlainText("A newly loaded article. It is longer than the old one."); }
void LoadHtml(QTextEdit& box) { box.setHtml("<h1>Loaded</h1><p>A newly loaded article, from the library.</p>"); }
void ClearBox(QTextEdit& box) { box.clear(); }
// One insertion over a full selection, so the document object stays and the change arrives as an
// ordinary edit, as when the user types.
void SelectAllAndType(QTextEdit& box) {
  QTextCursor all(box.document());
  all.select(QTextCursor::Document);
  all.insertText("Typed over everything, by the user.");
}
// A new document counts as new text even when it reads the same, unlike the same text set again in
// the same document. The box is its parent and so owns it.
void OwnDocument(QTextEdit& box) {
  auto* doc = new QTextDocument(&box);
  doc->setPlainText("One two. Three four.");  // even the same text
  box.setDocument(doc);  // the box's first document is deleted
}
// Static, because setDocument does not take ownership: the document has to outlive the box that
// shows it.
void SharedDocument(QTextEdit& box) {
  static QTextDocument other;
  other.setPlainText("Another document, kept elsewhere.");
  box.setDocument(&other);
}

// Extra selections that select something: what is drawn.
int ShownMarks(QTextEdit& box) {
  // Counts the selections that can be drawn. After the document is exchanged the list may still
  // hold cursors that are null or belong to the old document, and these colour nothing.
  int shown = 0;
  for (const QTextEdit::ExtraSelection& s : box.extraSelections())
    if (!s.cursor.isNull() && s.cursor.document() == box.document() && s.cursor.hasSelection())
      ++shown;
  return shown;
}

class ReplacedTest : public HighlighterTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplacedTest, EventsForTheOldTextColourNothingOnTheNewOne) {
  Switches("[Set]\nColorSentence=1\nColorWord=1\n");
  box.setPlainText("One two. Three four.");
  highlighter.BeginReading();
  Speak("two");
  // Without marks to begin with, their absence after the replacement would prove nothing.
  ASSERT_GT(ShownMarks(box), 0);
  GetParam().replace(box);
  QTextCursor caret(doc());
  // A cleared box still has one character, its paragraph end, so the caret goes to 0 there and to
  // 3 in the longer texts. Asking for 3 in an empty box would be out of range.
  const int caretAt = std::min(3, doc()->characterCount() - 1);
  caret.setPosition(caretAt);
  box.setTextCursor(caret);
  QApplication::processEvents();
  if (GetParam().seenAtOnce) {
    EXPECT_EQ(ShownMarks(box), 0);
    EXPECT_FALSE(highlighter.TextIsCurrent());
  }
  const QString loaded = doc()->toHtml();
  // The words "One", "Three" and "four" of the old text, arriving late as a voice's events may.
  // Most of the new texts are long enough for these positions, so the highlighter must reject them
  // because the text is another one and not because of their range.
  for (const auto& [start, end] : {std::pair{0, 3}, {9, 14}, {15, 19}}) {
    highlighter.HighlightSpoken(start, end, ini);
    EXPECT_EQ(ShownMarks(box), 0) << start;
  }
  // For an exchanged document this is the first check that the change has been seen: by now events
  // have been handled.
  EXPECT_FALSE(highlighter.TextIsCurrent());
  highlighter.EndReading();
  EXPECT_EQ(box.textCursor().position(), caretAt);  // the stop leaves the new text's caret
  EXPECT_EQ(doc()->toHtml(), loaded);
  // The next reading reads the new text.
  highlighter.BeginReading();
  EXPECT_TRUE(highlighter.TextIsCurrent());
  // The cleared box has nothing to speak or colour; the others all have a word at position 1.
  if (box.toPlainText().isEmpty()) return;
  highlighter.HighlightSpoken(1, 2, ini);
  EXPECT_GT(ShownMarks(box), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplacedTest,
                         ::testing::Values(ReplaceCase{"PlainText", LoadPlain, true},
                                           ReplaceCase{"Html", LoadHtml, true},
                                           ReplaceCase{"Cleared", ClearBox, true},
                                           ReplaceCase{"SelectAllAndType", SelectAllAndType, true},
                                           ReplaceCase{"OwnDocument", OwnDocument, false},
                                           ReplaceCase{"SharedDocument", SharedDocument, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Formatting the whole text touches every position as a replacement would, but the characters stay
// the same, so the reading must go on and colour "four" with its sentence, 9 to 20.
TEST_F(HighlighterTest, WholeTextFormattedAnewIsStillRead) {
  box.setPlainText("One two. Three four.");
  highlighter.BeginReading();
  Speak("two");
  QTextCursor all(doc());
  all.select(QTextCursor::Document);
  QTextCharFormat italic;
  italic.setFontItalic(true);
  all.mergeCharFormat(italic);
  EXPECT_TRUE(highlighter.TextIsCurrent());
  Speak("four");
  EXPECT_EQ(Painted(), Expected(doc(), {{9, 20, 'b'}}));
}

// The highlighter shares the list of extra selections with others, such as a current line. It may
// add and remove its own entries, but has to keep the rest: one entry before, two while reading,
// one after.
TEST_F(HighlighterTest, OtherExtraSelectionsOfTheBoxStay) {
  box.setPlainText("One two. Three four.");
  QTextEdit::ExtraSelection line;
  line.cursor = QTextCursor(doc());
  line.format.setBackground(Qt::yellow);
  line.format.setProperty(QTextFormat::FullWidthSelection, true);
  box.setExtraSelections({line});
  highlighter.BeginReading();
  Speak("two");
  EXPECT_EQ(box.extraSelections().size(), 2);
  highlighter.EndReading();
  ASSERT_EQ(box.extraSelections().size(), 1);
  EXPECT_EQ(box.extraSelections()[0].format.background().color(), QColor(Qt::yellow));
}

// Works on an article with tables, pictures and special characters, where positions are easily
// lost. The picture is supplied as a resource under its name, so it loads without a file.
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

// The voice gets one UTF-16 unit for each document position, with markers exchanged for other
// characters and none dropped. That is what lets a position reported by the voice be used in the
// box unchanged.
TEST_F(PastedHtmlTest, VoiceTextCountsAsTheBox) {
  const std::u16string spoken = highlighter.BeginReading();
  const QString raw = doc()->toRawText();
  ASSERT_EQ(spoken.size(), static_cast<size_t>(doc()->characterCount() - 1));
  // Each marker must be in the raw text, or its absence from the spoken text would mean nothing.
  for (char16_t marker : {u'\uFFFC', u'\uFDD0', u'\uFDD1', u'\u2029', u'\u2028', u'\u00A0'}) {
    EXPECT_TRUE(raw.contains(QChar(marker))) << "fixture lacks " << int(marker);
    EXPECT_EQ(spoken.find(marker), std::u16string::npos) << int(marker);
  }
  // An emoji takes two UTF-16 units and so two positions; counting it as one would shift the words
  // after it.
  EXPECT_TRUE(raw.contains(QString::fromUtf8("😀")));
  EXPECT_EQ(highlighter.spokenTextW, raw.toStdU16String());
  for (const char* w : {"Pasted", "picture", "left", "fourth", "sits", "eight", "follows"}) {
    const Span at = Find(doc(), w);
    EXPECT_EQ(QString::fromStdU16String(spoken.substr(at.start, at.end - at.start)), w);
  }
}

// With the sentence colour off, a position wrong by even one character shows as a letter in the
// wrong place.
TEST_F(PastedHtmlTest, WordPositionColoursExactlyThatWord) {
  Switches("[Set]\nColorSentence=0\nColorWord=1\n");
  highlighter.BeginReading();
  for (const char* w : {"Pasted", "from", "with", "picture", "left", "second", "third", "word",
                        "sits", "eight", "words", "follows", "here"}) {
    const Span word = Find(doc(), w);
    Speak(word);
    EXPECT_EQ(Painted(), Expected(doc(), {{word.start, word.end, 'r'}})) << w;
  }
}

// The sentence runs from one cell to another, over frame marks in between. Expected keeps these as
// |, so the blue has to be broken off at each cell's edge.
TEST_F(PastedHtmlTest, SentenceAcrossTableCellsColoursItsTextOnly) {
  highlighter.BeginReading();
  Speak("fourth");
  const Span from = Find(doc(), "left"), to = Find(doc(), "fourth word");
  EXPECT_EQ(Painted(), Expected(doc(), {{from.start, to.end, 'b'}}));
  Speak("picture");
  const Span pasted = Find(doc(), "Pasted"), stop = Find(doc(), "picture.");
  EXPECT_EQ(Painted(), Expected(doc(), {{pasted.start, stop.end, 'b'}}));
}

struct FormatCase {
  const char* name;
  const char* ini;
};

class FormatsTest : public HighlighterTest, public ::testing::WithParamInterface<FormatCase> {};

// A heading, a link, a picture, fonts and colours of the writer's own: none
// of them changes while the text is read or after the stop.
TEST_P(FormatsTest, EveryCharacterKeepsItsFormat) {
  Switches(GetParam().ini);
  box.setHtml("<h1>A <i>heading</i></h1><p><b>Bold</b> start, <a href='https://x.org/'>a link</a>"
              " middle;<br><span style='color:#008000; font-size:20pt'>green</span> end. "
              "<img src='x.png'> <u>Last</u> one</p>");
  // Taken character by character, and the HTML as well, before the reading starts, to compare the
  // document itself and not what is drawn over it.
  const std::vector<QTextCharFormat> original = Formats(doc());
  const QString html = doc()->toHtml();
  highlighter.BeginReading();
  for (const char* w : {"A", "heading", "Bold", "start", "link", "middle", "green", "end", "Last",
                        "one"}) {
    Speak(w);
    // Makes sure that something is coloured at this word; otherwise unchanged formats would be no
    // achievement.
    ASSERT_NE(Painted(), Expected(doc(), {})) << w;
    ASSERT_EQ(Formats(doc()), original) << w;
  }
  highlighter.EndReading();
  EXPECT_EQ(Formats(doc()), original);
  EXPECT_EQ(doc()->toHtml(), html);
  EXPECT_EQ(Painted(), Expected(doc(), {}));
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatsTest,
                         ::testing::Values(FormatCase{"Sentence", "[Set]\nColorSentence=1\n"},
                                           FormatCase{"Word", "[Set]\nColorSentence=0\nColorWord=1\n"},
                                           FormatCase{"Both", "[Set]\nColorSentence=1\nColorWord=1\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the reader sees: coloured text while reading, the same picture as
// before once it stops.
TEST_F(PastedHtmlTest, BoxLooksAsBeforeOnceStopped) {
  Switches("[Set]\nColorSentence=1\nColorWord=1\n");
  box.resize(500, 300);
  box.setCursorWidth(0);  // the caret blinks: it is not compared
  box.show();
  // The picture to compare with is taken only once the window is on the screen and laid out.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  const QImage before = box.viewport()->grab().toImage();
  // The article must have no blue or red of its own, or the counts taken during the reading would
  // not show the marks.
  ASSERT_EQ(test::CountPixelsNear(before, kBlue) + test::CountPixelsNear(before, kRed), 0);
  highlighter.BeginReading();
  for (const char* w : {"web", "with", "picture"}) {
    Speak(w);
    QApplication::processEvents();
    const QImage reading = box.viewport()->grab().toImage();
    EXPECT_GT(test::CountPixelsNear(reading, kBlue), 20) << w;
    EXPECT_GT(test::CountPixelsNear(reading, kRed), 20) << w;
  }
  Speak("fourth");
  highlighter.EndReading();
  QApplication::processEvents();
  // Compared pixel by pixel, so a leftover mark or a changed layout would be seen.
  EXPECT_EQ(box.viewport()->grab().toImage(), before);
}

// The user may go on typing where they are while the voice reads.
TEST_F(HighlighterTest, ReadingLeavesTheCaretAndTheSelectionWhereTheUserPutThem) {
  Switches("[Set]\nColorSentence=1\nColorWord=1\n");
  box.setPlainText("One two. Three four.");
  QTextCursor selection(doc());
  // The selection is made from 2 to 12 across both sentences. Anchor and position are checked
  // apart, since a selection set anew could cover the same text with its ends exchanged.
  selection.setPosition(2);
  selection.setPosition(12, QTextCursor::KeepAnchor);
  box.setTextCursor(selection);
  highlighter.BeginReading();
  for (const char* word : {"One", "Three", "four"}) {
    Speak(word);
    EXPECT_EQ(box.textCursor().anchor(), 2) << word;
    EXPECT_EQ(box.textCursor().position(), 12) << word;
  }
  highlighter.EndReading();
  EXPECT_EQ(box.textCursor().anchor(), 2);
  EXPECT_EQ(box.textCursor().position(), 12);
}

// The same article loaded again while it is read (saving it does that) is no
// new text: the marks come back where they were, and the next words are coloured.
TEST_F(HighlighterTest, TheSameTextLoadedAgainIsStillRead) {
  // setPlainText destroys the cursors' hold on the old content even when the text is equal, so the
  // marks have to be put back by the highlighter, before any new word arrives.
  Switches("[Set]\nColorSentence=1\nColorWord=1\n");
  const QString text = QStringLiteral("One two. Three four.");
  box.setPlainText(text);
  highlighter.BeginReading();
  Speak("Three");
  const std::string shown = Painted();
  ASSERT_EQ(shown, Expected(doc(), {{9, 14, 'r'}, {9, 20, 'b'}}));
  box.setPlainText(text);
  EXPECT_TRUE(highlighter.TextIsCurrent());
  EXPECT_EQ(Painted(), shown);
  Speak("four");
  EXPECT_EQ(Painted(), Expected(doc(), {{15, 19, 'r'}, {9, 20, 'b'}}));
  // The counterpart: through the same call, a text that differs ends the reading's claim on the
  // box.
  box.setPlainText(QStringLiteral("Another text."));
  EXPECT_FALSE(highlighter.TextIsCurrent());
}

// The captured plain text is the box's own, whatever marks its raw text holds.
struct CapturedCase {
  // The content is UTF-16, so that a case can hold a unit that has no valid UTF-8 form.
  const char* name;
  bool html;
  const char16_t* content;
};

// Each case holds something that the plain and the raw text write differently or that is hard to
// convert: paragraph ends, a no-break space, a line separator, a surrogate without its partner,
// frame marks and a picture.
const CapturedCase kCapturedCases[] = {
    {"Paragraphs", false, u"One line.\nAnother one.\n\nAfter a gap."},
    {"NoBreakSpaceAndLineSeparator", false, u"Mr\u00A0Smith\u2028came \U0001F600 home."},
    {"LoneSurrogate", false, u"Before \xD800 after."},
    {"TableAndPicture", true,
     u"<p>Top.</p><table><tr><td>Cell one.</td><td>Cell two.</td></tr></table>"
     u"<p>A <img src=\"x.png\"> picture and caf\u00E9.</p>"},
};

class CapturedTextTest : public HighlighterTest, public testing::WithParamInterface<CapturedCase> {};

TEST_P(CapturedTextTest, IsTheBoxsPlainText) {
  const QString content = QString::fromUtf16(GetParam().content);
  if (GetParam().html)
    box.setHtml(content);
  else
    box.setPlainText(content);
  highlighter.BeginReading();
  // spokenText is the plain text in UTF-8, with the markers already exchanged by Qt, while
  // spokenTextW keeps the raw text with its markers in UTF-16. A lone surrogate must be converted
  // just as Qt's toStdString does it.
  EXPECT_EQ(highlighter.spokenText, doc()->toPlainText().toStdString());
  EXPECT_EQ(highlighter.spokenTextW, doc()->toRawText().toStdU16String());
}

INSTANTIATE_TEST_SUITE_P(Table, CapturedTextTest, testing::ValuesIn(kCapturedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrin
