// Each article opens where it was last read, on the real window with the
// real database, voice and test sink.
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include "controls/button_xp.h"
#include "controls/xp_button.h"
#include "library/title_dlg.h"
#include "main_window_fixture.h"
#include "modal_answers.h"
#include "sqlite_fixture.h"
#include "workspace/caret_note.h"

namespace tovrin::test {
namespace {

// An upper limit, not a delay: the wait ends as soon as its condition holds.
constexpr int kSpeechWaitMs = 30000;
const QString kLesson = QStringLiteral("The first line is here.\nThe second line is there.\nThe third line is last.");
// The first line has 23 characters and its newline sits at 23, so the second starts at 24. It is
// 25 characters long, which puts the exclusive end at 49.
constexpr TextRange kLine2{24, 49};

class ArticlePlaceTest : public MainWindowTest {
 protected:
  // Rebuilds both articles, then drops the position table so that no place kept by an earlier test
  // survives. The tree is refilled last, from the rows just saved.
  void SetUp() override {
    MainWindowTest::SetUp();
    CArticleStore& store = work().library.store;
    for (const char* title : {"Lesson", "Other"}) store.DeleteArticle(title);
    ASSERT_TRUE(store.SaveArticle(kLesson.toStdString(), "Lesson"));
    ASSERT_TRUE(store.SaveArticle("Another article. It is short.", "Other"));
    SqliteFile(store.path()).Exec("drop table if exists ReadingPosition");
    QTreeWidget* tree = work().articleTree;
    // Holds until SetUp returns, so neither clearing the current item nor refilling the tree opens
    // an article or records a place.
    const QSignalBlocker quiet(tree);
    tree->setCurrentItem(nullptr);
    // takeChildren hands the items over to the caller, so they have to be deleted here.
    qDeleteAll(Root()->takeChildren());
    ASSERT_TRUE(work().library.FillArticleTree());
  }
  static QTreeWidgetItem* Root() { return work().articleTree->topLevelItem(0); }
  // Setting the current item sends the tree's own change signal, which opens the article as a
  // user's selection would. Making the current item current again sends nothing, so reopening an
  // article needs another one opened in between.
  static void Open(const QString& title) {
    for (int i = 0; i < Root()->childCount(); ++i)
      if (Root()->child(i)->text(0) == title) work().articleTree->setCurrentItem(Root()->child(i));
    ASSERT_EQ(work().articleTree->currentItem()->text(0), title);
  }
  // What the file keeps for the title; -1 for nothing.
  static int Stored(const std::string& title) {
    // A store of its own reads the database, so the result is what was written and not what
    // library.place still holds in memory.
    CReadingPositionStore positions;
    positions.SetPath(work().library.store.path());
    int position = -1;
    EXPECT_TRUE(positions.LoadPosition(title, position));
    return position;
  }
  static int Caret() { return work().textBox->textCursor().position(); }
  static CCaretNote* Note() { return work().findChild<CCaretNote*>(QStringLiteral("caretNote")); }
  // Sets the caret, starts reading and waits until three things agree: the reader has a current
  // piece, the highlight starts at the sentence, and the place in memory has moved there. Only the
  // starts are compared, so sentence.end plays no part.
  static void ReadFromHereUntilHeard(int caret, TextRange sentence) {
    QTextCursor cursor = work().textBox->textCursor();
    cursor.setPosition(caret);
    work().textBox->setTextCursor(cursor);
    work().OnReadFromHere();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          const TextRange shown = work().reading.highlighter.sentence();
          return work().reading.reader.current() >= 0 && shown.start == sentence.start &&
                 work().library.place.position() == sentence.start;
        },
        kSpeechWaitMs));
  }
};

TEST_F(ArticlePlaceTest, ArticleOpensWhereItWasLastReadAndReadsOnFromThere) {
  Open(QStringLiteral("Lesson"));
  EXPECT_EQ(Caret(), 0);
  EXPECT_FALSE(Note()->isVisible());  // never read: nothing to say
  // The caret goes to 29, inside the second sentence, yet 24 is expected to be kept: a place is
  // the start of the sentence being read, not the caret.
  ReadFromHereUntilHeard(kLine2.start + 5, kLine2);
  QTest::mouseClick(Button(1002), Qt::LeftButton);
  EXPECT_EQ(Stored("Lesson"), kLine2.start);
  EXPECT_EQ(Stored("Other"), -1);

  Open(QStringLiteral("Other"));
  EXPECT_EQ(Caret(), 0);
  Open(QStringLiteral("Lesson"));
  EXPECT_EQ(Caret(), kLine2.start);
  ASSERT_TRUE(Note()->isVisible());
  EXPECT_EQ(Note()->text(), QStringLiteral("上次读到这里"));
  const QRect caret = work().textBox->cursorRect();
  // The note has to begin right of the caret and share some height with it, so that it stands
  // beside the line it speaks of without covering the text before it.
  EXPECT_GE(Note()->geometry().left(), caret.right());
  EXPECT_TRUE(Note()->geometry().top() <= caret.bottom() && Note()->geometry().bottom() >= caret.top());
  EXPECT_TRUE(QTest::qWaitFor([] { return !Note()->isVisible(); }, 3 * CCaretNote::kShownMs));

  work().OnReadFromHere();  // on from the kept sentence
  EXPECT_EQ(work().reading.highlighter.sentence().start, kLine2.start);
  QTest::mouseClick(Button(1002), Qt::LeftButton);
}

// Typing before the kept sentence moves it; only saving the article writes
// the moved position, so the file's position always fits the file's text.
TEST_F(ArticlePlaceTest, EditsMoveThePositionAndSavingWritesIt) {
  CReadingPositionStore positions;
  positions.SetPath(work().library.store.path());
  ASSERT_TRUE(positions.SavePosition("Lesson", kLine2.start));
  Open(QStringLiteral("Lesson"));
  ASSERT_EQ(Caret(), kLine2.start);
  // A second cursor, which starts at position 0, types without using the box's own caret. "Intro.
  // " has 7 characters, so the kept place moves from 24 to 31.
  QTextCursor start(work().textBox->document());
  start.insertText(QStringLiteral("Intro. "));
  EXPECT_EQ(work().library.place.position(), kLine2.start + 7);
  // Saving the place while the article has unsaved edits must leave 24 in the file, because the
  // stored text does not have the seven new characters yet.
  work().library.place.Save();
  EXPECT_EQ(Stored("Lesson"), kLine2.start);

  // The answer is prepared before the click, since the modal dialog keeps the click from returning
  // until it is closed. Child "1" is the dialog's OK button.
  ModalAnswers answers({{[](QWidget* w) { return qobject_cast<CTitleDlg*>(w) != nullptr; },
                         [](QWidget* w) { w->findChild<CButtonXP*>(QStringLiteral("1"))->click(); }}});
  QTest::mouseClick(Button(1021), Qt::LeftButton);
  ASSERT_EQ(answers.answered(), 1u);
  EXPECT_EQ(Stored("Lesson"), kLine2.start + 7);
  EXPECT_EQ(Caret(), kLine2.start + 7);  // the saved article, opened again
}

TEST_F(ArticlePlaceTest, DeletingAnArticleDeletesItsPosition) {
  CReadingPositionStore positions;
  positions.SetPath(work().library.store.path());
  ASSERT_TRUE(positions.SavePosition("Lesson", kLine2.start));
  // A different number from the one for "Lesson", so that a deletion hitting the wrong row, or
  // both, shows up.
  ASSERT_TRUE(positions.SavePosition("Other", 17));
  Open(QStringLiteral("Lesson"));
  ModalAnswers answers({{[](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
                         [](QWidget* w) { static_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click(); }}});
  QTest::mouseClick(Button(1022), Qt::LeftButton);
  ASSERT_EQ(answers.answered(), 1u);
  EXPECT_EQ(Stored("Lesson"), -1);
  EXPECT_EQ(Stored("Other"), 17);
  // Opening the next article, as the tree does, writes nothing back for the deleted one.
  work().library.place.Save();
  EXPECT_EQ(Stored("Lesson"), -1);
}

}  // namespace
}  // namespace tovrin::test
