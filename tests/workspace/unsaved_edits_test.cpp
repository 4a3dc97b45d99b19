// Unsaved edits on the real main window: switching articles, deleting and
// closing ask first; 是 saves, 否 lets the edits go, 取消 keeps everything as
// it was.
#include <QCloseEvent>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include "controls/xp_button.h"
#include "library/article_store.h"
#include "library_fixture.h"
#include "main_window_fixture.h"
#include "sqlite_fixture.h"

namespace tovrin::test {
namespace {

// Drives the main window through leaving, deleting and closing an article with unsaved edits, and
// compares the text box, the tree and the database afterwards. The suite shares one window;
// SetUp() puts the stored rows and the tree back for each test. Answers to modal boxes are
// prepared before the action that opens them, because the call does not return until the box is
// closed. The number of boxes answered is checked in most tests, as a question too many is as
// wrong as a missing one.
const std::vector<std::pair<std::string, std::string>> kArticles = {
    {"Lesson", "The lesson as stored."}, {"Other", "Another article."}, {"Third", "A third one."}};

// Serves both as the start-up step and as the refill in SetUp(). The table is created when
// SetPath() returns false. SaveArticle() takes the text first and the title second, the reverse of
// the pairs in kArticles.
void WriteArticles(const std::string& home) {
  CArticleStore store;
  if (!store.SetPath(DbPath(home))) store.CreateTable();
  for (const auto& [title, text] : kArticles) store.SaveArticle(text, title);
}

class UnsavedEditsTest : public MainWindowTest {
 public:
  static void SetUpTestSuite() {
    StartMainWindow(WriteArticles);
    // Runs the event loop until the tree lists the three articles, so no test starts on a
    // half-filled tree.
    ASSERT_TRUE(QTest::qWaitFor([] { return Root(Tree())->childCount() == 3; }));
  }
  // Every test starts from the three articles, with "Lesson" open.
  void SetUp() override {
    MainWindowTest::SetUp();
    SqliteFile(DbPath(home())).Exec("delete from Article");
    WriteArticles(home());
    {
      // Taking out the current item would otherwise signal a change of article while the previous
      // test's text may still be in the box. The blocker ends with this scope, so the Open() below
      // reaches the window again.
      const QSignalBlocker quiet(Tree());
      // takeChildren() hands the items over to the caller, who has to delete them.
      qDeleteAll(Root(Tree())->takeChildren());
      ASSERT_TRUE(work().library.FillArticleTree());
    }
    Root(Tree())->setExpanded(true);
    Open(QStringLiteral("Lesson"));
    ASSERT_EQ(Shown(), QStringLiteral("The lesson as stored."));
  }
  static QTreeWidget* Tree() { return work().articleTree; }
  // An empty title selects the root, which stands for no article and leaves the box empty.
  static void Open(const QString& title) {
    Tree()->setCurrentItem(title.isEmpty() ? Root(Tree()) : Item(Tree(), title));
  }
  // An edit as the user makes one.
  static void Type(const QString& text, int at = 0) {
    QTextCursor cursor(work().textBox->document());
    cursor.setPosition(at);
    cursor.insertText(text);
  }
  static QString Shown() { return work().textBox->toPlainText(); }
  static QString Current() { return Tree()->currentItem() ? Tree()->currentItem()->text(0) : QString(); }
};

// One answer to the question and the state expected after it: the text in the box, the stored text
// of "Lesson", and the tree's current item.
struct SwitchCase {
  const char* name;
  QMessageBox::StandardButton answer;
  QString shownAfter;
  std::string lessonAfter;
  QString currentAfter;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class SwitchTest : public UnsavedEditsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTest, AnotherArticleAsksAboutTheEdits) {
  const SwitchCase& c = GetParam();
  Type(QStringLiteral("Edited. "));
  SeenBox seen;
  ModalAnswers answers({NoteBox(seen, c.answer)});
  Tree()->setCurrentItem(Item(Tree(), QStringLiteral("Other")));
  EXPECT_EQ(answers.answered(), 1u);
  EXPECT_EQ(seen.caption, QStringLiteral("提示"));
  EXPECT_EQ(seen.text, QStringLiteral("是否保存对“Lesson”的修改？"));
  EXPECT_EQ(seen.yesText, QStringLiteral("是(&Y)"));
  EXPECT_EQ(seen.noText, QStringLiteral("否(&N)"));
  EXPECT_EQ(seen.cancelText, QStringLiteral("取消"));
  EXPECT_EQ(Shown(), c.shownAfter);
  EXPECT_EQ(StoredText(home(), "Lesson"), c.lessonAfter);
  EXPECT_EQ(Current(), c.currentAfter);
  // A tree keeps its current item and its selection apart. After Cancel, both must be back on
  // "Lesson" and not only the current one.
  EXPECT_TRUE(Tree()->currentItem()->isSelected());
  // Saving overwrites the row of "Lesson", so the count stays at 3 for each of the answers.
  EXPECT_EQ(StoredRows(home()).size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SwitchTest,
    ::testing::Values(SwitchCase{"Cancel", QMessageBox::Cancel, QStringLiteral("Edited. The lesson as stored."),
                                 "The lesson as stored.", QStringLiteral("Lesson")},
                      SwitchCase{"No", QMessageBox::No, QStringLiteral("Another article."), "The lesson as stored.",
                                 QStringLiteral("Other")},
                      SwitchCase{"Yes", QMessageBox::Yes, QStringLiteral("Another article."),
                                 "Edited. The lesson as stored.", QStringLiteral("Other")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnsavedEditsTest, AnArticleAsStoredGoesWithoutAQuestion) {
  Type(QStringLiteral("x"));
  QTextCursor cursor(work().textBox->document());
  // A new cursor stands at 0, so this deletes the "x" just inserted there. The document has been
  // changed twice but equals the stored text: what counts is the content, not whether something
  // was typed.
  cursor.deleteChar();  // the same text again
  SeenBox seen;
  ModalAnswers answers({NoteBox(seen)});
  Open(QStringLiteral("Other"));
  EXPECT_EQ(answers.answered(), 0u);
  EXPECT_EQ(Shown(), QStringLiteral("Another article."));
}

// A text of no article is asked about as "无标题"; 是 asks for a title first,
// proposing none (not the article clicked, which Enter would overwrite).
TEST_F(UnsavedEditsTest, ATextNeverSavedIsSavedUnderATitleTheUserGives) {
  Open(QString());  // the root: an empty box
  Type(QStringLiteral("Typed from scratch."));
  SeenBox seen;
  QString proposed;
  // The answers are used in order, first the question and then the title. The count of 2 below
  // also proves that the title box came up, since proposed would be empty without it too.
  ModalAnswers answers({NoteBox(seen, QMessageBox::Yes), AnswerTitle(&proposed, QStringLiteral("Scratch"))});
  Tree()->setCurrentItem(Item(Tree(), QStringLiteral("Third")));
  EXPECT_EQ(answers.answered(), 2u);
  EXPECT_EQ(seen.text, QStringLiteral("是否保存对“无标题”的修改？"));
  EXPECT_EQ(proposed, QString());
  EXPECT_EQ(StoredText(home(), "Scratch"), "Typed from scratch.");
  EXPECT_EQ(TreeTitles(Tree()).last(), QStringLiteral("Scratch"));
  EXPECT_EQ(Shown(), QStringLiteral("A third one."));
  EXPECT_EQ(Current(), QStringLiteral("Third"));
}

TEST_F(UnsavedEditsTest, CancellingTheTitleKeepsEverything) {
  Open(QString());
  Type(QStringLiteral("Typed from scratch."));
  SeenBox seen;
  // The last argument turns the title box down. That has to work like Cancel in the question: no
  // row is added, the typed text stays and the tree returns to the root.
  ModalAnswers answers({NoteBox(seen, QMessageBox::Yes), AnswerTitle(nullptr, QString(), false)});
  Tree()->setCurrentItem(Item(Tree(), QStringLiteral("Third")));
  EXPECT_EQ(answers.answered(), 2u);
  EXPECT_EQ(Shown(), QStringLiteral("Typed from scratch."));
  EXPECT_EQ(Tree()->currentItem(), Root(Tree()));
  EXPECT_EQ(StoredRows(home()).size(), 3u);
}

// The edits are asked about before the delete question; 否 lets them go,
// and the next article comes without a second question.
TEST_F(UnsavedEditsTest, DeletingAsksAboutTheEditsFirst) {
  Type(QStringLiteral("Edited. "));
  SeenBox edits, sure;
  {
    // Cancel ends the whole action, so the delete question must not follow: one box answered and
    // three rows left. The scope drops these answers before the second round sets up its own.
    ModalAnswers answers({NoteBox(edits, QMessageBox::Cancel)});
    QTest::mouseClick(Button(1022), Qt::LeftButton);
    EXPECT_EQ(answers.answered(), 1u);
  }
  EXPECT_EQ(edits.text, QStringLiteral("是否保存对“Lesson”的修改？"));
  EXPECT_EQ(StoredRows(home()).size(), 3u);
  EXPECT_EQ(Shown(), QStringLiteral("Edited. The lesson as stored."));
  ModalAnswers answers({NoteBox(edits, QMessageBox::No), NoteBox(sure, QMessageBox::Yes)});
  QTest::mouseClick(Button(1022), Qt::LeftButton);
  EXPECT_EQ(answers.answered(), 2u);
  EXPECT_EQ(sure.text, QStringLiteral("您确定要删除吗？"));
  EXPECT_EQ(StoredText(home(), "Lesson"), std::nullopt);
  // Whichever article becomes current after the deletion, the box must show its stored text, with
  // nothing left of the dropped edits.
  EXPECT_EQ(Shown(), QString::fromStdString(*StoredText(home(), Current().toStdString())));
}

TEST_F(UnsavedEditsTest, ClosingAsksAndCancelKeepsTheWindowOpen) {
  Type(QStringLiteral("Edited. "));
  SeenBox seen;
  ModalAnswers answers({NoteBox(seen, QMessageBox::Cancel)});
  // close() returns false when the window refuses the close event.
  EXPECT_FALSE(main().close());
  EXPECT_EQ(answers.answered(), 1u);
  EXPECT_EQ(seen.text, QStringLiteral("是否保存对“Lesson”的修改？"));
  EXPECT_TRUE(main().isVisible());
  EXPECT_EQ(Shown(), QStringLiteral("Edited. The lesson as stored."));
}

TEST_F(UnsavedEditsTest, ClosingWithYesSavesUnderTheArticlesTitle) {
  Type(QStringLiteral("Edited. "));
  SeenBox seen;
  ModalAnswers answers({NoteBox(seen, QMessageBox::Yes)});
  // Asks QueryClose() directly. A close() that succeeds would hide the window that the other tests
  // in the suite share.
  EXPECT_TRUE(work().QueryClose());
  EXPECT_EQ(StoredText(home(), "Lesson"), "Edited. The lesson as stored.");
  EXPECT_FALSE(work().editGuard.HasUnsavedEdits());
}

// Typed by keyboard, as a user does: the question comes all the same.
TEST_F(UnsavedEditsTest, KeysTypedIntoTheBoxCountAsEdits) {
  FocusTextBox();
  QTest::keyClicks(work().textBox, QStringLiteral("abc"));
  EXPECT_TRUE(work().editGuard.HasUnsavedEdits());
  SeenBox seen;
  ModalAnswers answers({NoteBox(seen, QMessageBox::No)});
  EXPECT_TRUE(work().QueryClose());
  EXPECT_EQ(answers.answered(), 1u);
  // Nothing was saved, yet the guard must report no edits once No has let them go; otherwise the
  // same question could come again.
  EXPECT_FALSE(work().editGuard.HasUnsavedEdits());
}

}  // namespace
}  // namespace tovrin::test
