// The article library on the real main window: a database as the Windows
// program wrote it (Base64 of code page 936 bytes, CR LF after every 76
// characters), opened, saved and deleted through the tree and the buttons.
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include "controls/button_xp.h"
#include "controls/xp_button.h"
#include "core/text_codec.h"
#include "library/base64.h"
#include "library/title_dlg.h"
#include "library_fixture.h"
#include "main_window_fixture.h"
#include "modal_answers.h"
#include "sqlite_fixture.h"

namespace tovrin::test {
namespace {

struct Seed {
  std::string title;
  std::string text;
};

// The first text has CR LF inside and at its end, and is long enough for its Base64 to need more
// than one line of 76 characters. "Lesson" is the same in UTF-8 and code page 936; the Chinese
// titles are not.
const std::vector<Seed> kSeeds = {
    {"英语短文", "第一段。\r\nThe second line of the first article is long enough to need "
                 "several lines of Base64.\r\n"},
    {"Lesson", "A plain English lesson."},
    {"新闻：今天", "今天天气很好。"},
};

// Runs before the program starts and again before each test, so it has to cope with a table that
// already exists and holds rows.
void WriteLegacyRows(const std::string& home) {
  SqliteFile file(DbPath(home));
  file.Exec("create table if not exists Article( Title VARCHAR(100),Content TEXT )");
  file.Exec("delete from Article");
  // value() throws for a seed that code page 936 cannot express, so a bad seed stops the run
  // instead of storing something else.
  for (const Seed& seed : kSeeds)
    file.InsertRaw(Base64Encode(Utf8ToCp936(seed.title).value()),
                   Base64Encode(Utf8ToCp936(seed.text).value()));
}

// The tree of the fixture's window.
struct Window : MainWindowTest {
  using MainWindowTest::work;
};
QTreeWidget* Tree() { return Window::work().articleTree; }
// The qualifier is needed: inside this unnamed namespace a plain Root would find only the version
// without parameters, which hides the fixture's.
QTreeWidgetItem* Root() { return test::Root(Tree()); }
QStringList TreeTitles() { return test::TreeTitles(Tree()); }
QTreeWidgetItem* Item(const QString& title) { return test::Item(Tree(), title); }

class LibraryPanelTest : public MainWindowTest {
 public:
  // Notes the tree as the program's own start filled it, before SetUp empties and refills it. The
  // suites derived from this class inherit the function, so it runs once for each of them as well.
  static void SetUpTestSuite() {
    StartMainWindow(WriteLegacyRows);
    // The articles may appear only after the window is up, so the three seeded rows are waited
    // for.
    ASSERT_TRUE(QTest::qWaitFor([] { return Root()->childCount() == 3; }));
    titlesAtStart_ = TreeTitles();
    expandedAtStart_ = Root()->isExpanded();
  }

  // Every test starts from the seeded file and a tree filled from it, as at start.
  void SetUp() override {
    MainWindowTest::SetUp();
    // The file is put right first, because the tree is filled from it further down.
    WriteLegacyRows(home());
    QTreeWidget* tree = work().articleTree;
    // Without the blocker, clearing the current item and refilling the tree would count as the
    // user's selections and open articles.
    const QSignalBlocker quiet(tree);
    tree->clearSelection();
    // The current item and the selection are separate states in Qt, so clearing the selection
    // alone would leave a title to be proposed or deleted.
    tree->setCurrentItem(nullptr);
    qDeleteAll(Root()->takeChildren());
    // Collapsed again so that a test expecting an open root sees the program open it.
    Root()->setExpanded(false);
    ASSERT_TRUE(work().library.FillArticleTree());
    // Comes last, so that each test begins with an empty box whatever the one before left in it.
    work().textBox->clear();
  }

  // Has the effect of a user's choice: the change signal reaches the program, which shows the
  // article in the text box.
  static void Select(QTreeWidgetItem* item) { work().articleTree->setCurrentItem(item); }

  // The steps answer the dialogs in the order given. The click returns once the last dialog is
  // closed, so the count can be checked straight after it; a smaller number means that an expected
  // dialog never came.
  static void ClickSave(std::vector<ModalAnswers::Step> steps, size_t expectAnswered) {
    ModalAnswers answers(std::move(steps));
    QTest::mouseClick(Button(1021), Qt::LeftButton);
    EXPECT_EQ(answers.answered(), expectAnswered);
  }

  static CXPButton* Button(int id) { return MainWindowTest::Button(id); }

  static QStringList titlesAtStart_;
  static bool expandedAtStart_;
};

QStringList LibraryPanelTest::titlesAtStart_;
// Begins as the opposite of what the test expects, so the check can pass only with a value really
// noted at the start.
bool LibraryPanelTest::expandedAtStart_ = true;

TEST_F(LibraryPanelTest, StartListsTheLegacyTitlesInTheirOrderUnderACollapsedRoot) {
  EXPECT_EQ(work().articleTree->topLevelItemCount(), 1);
  EXPECT_EQ(Root()->text(0), QStringLiteral("用户资料"));
  // Compares the noted titles, not the present tree, which SetUp has filled a second time.
  EXPECT_EQ(titlesAtStart_, (QStringList{QStringLiteral("英语短文"), QStringLiteral("Lesson"),
                                         QStringLiteral("新闻：今天")}));
  EXPECT_FALSE(expandedAtStart_);
}

TEST_F(LibraryPanelTest, KeyboardExpandsTheRootAndOpensTheFirstArticle) {
  // Keys go straight to the tree: other test programs on the display may
  // hold the keyboard focus.
  work().articleTree->setFocus();
  // The root is current, unselected, as the tree makes it on first taking the focus.
  work().articleTree->setCurrentItem(Root(), 0, QItemSelectionModel::NoUpdate);
  // Right opens the collapsed current item and Down then goes to its first child; becoming current
  // is enough to open the article, with no Enter.
  QTest::keyClick(work().articleTree, Qt::Key_Right);
  EXPECT_TRUE(Root()->isExpanded());
  QTest::keyClick(work().articleTree, Qt::Key_Down);
  EXPECT_EQ(work().articleTree->currentItem(), Item(QStringLiteral("英语短文")));
  // The stored CR LF shows as a single \n, the line end that toPlainText gives.
  EXPECT_EQ(work().textBox->toPlainText(),
            QStringLiteral("第一段。\nThe second line of the first article is long enough to "
                           "need several lines of Base64.\n"));
}

TEST_F(LibraryPanelTest, SelectingReplacesTheTextBoxAndTheRootEmptiesIt) {
  // Bold text with the cursor at its end leaves a bold format for whatever is inserted next. An
  // article put in without resetting that would turn bold, which HTML shows as weight 700.
  work().textBox->setHtml(QStringLiteral("<b>pasted text</b>"));
  work().textBox->moveCursor(QTextCursor::End);
  Select(Item(QStringLiteral("新闻：今天")));
  EXPECT_EQ(work().textBox->toPlainText(), QStringLiteral("今天天气很好。"));
  EXPECT_FALSE(work().textBox->toHtml().contains(QStringLiteral("font-weight:700")))
      << "no format of the pasted text is kept";
  Select(Root());
  EXPECT_EQ(work().textBox->toPlainText(), QString());
}

TEST_F(LibraryPanelTest, SavingUnderANewTitleStoresExactlyTheOpenedText) {
  Select(Item(QStringLiteral("英语短文")));
  QString proposed;
  ClickSave({AnswerTitle(&proposed, QStringLiteral("英语短文（二）"))}, 1);
  EXPECT_EQ(proposed, QStringLiteral("英语短文"));
  // The box holds only \n, so this passes only if saving brings back the CR LF of the opened
  // article.
  EXPECT_EQ(StoredText(home(), "英语短文（二）"), kSeeds[0].text);
  EXPECT_EQ(StoredText(home(), "英语短文"), kSeeds[0].text) << "the opened article stays";
  EXPECT_EQ(TreeTitles().last(), QStringLiteral("英语短文（二）"));
  EXPECT_TRUE(Root()->isExpanded());
  EXPECT_EQ(work().articleTree->currentItem(), Item(QStringLiteral("英语短文（二）")));
  EXPECT_TRUE(work().articleTree->currentItem()->isSelected());
  // Asks the main window which of its widgets has the focus, which stays valid when another
  // program holds the active window.
  EXPECT_EQ(main().focusWidget(), work().articleTree);
}

TEST_F(LibraryPanelTest, SavingAnEditedArticleUnderItsTitleReplacesItAndMovesItLast) {
  Select(Item(QStringLiteral("英语短文")));
  work().textBox->setPlainText(QStringLiteral("改过的第一段。\n第二行。"));
  // The null title keeps the proposed one, so the save goes to the title that was opened.
  ClickSave({AnswerTitle(nullptr, QString())}, 1);
  EXPECT_EQ(TreeTitles(), (QStringList{QStringLiteral("Lesson"), QStringLiteral("新闻：今天"),
                                       QStringLiteral("英语短文")}));
  // The article came with CR LF and goes back with it.
  EXPECT_EQ(StoredText(home(), "英语短文"), "改过的第一段。\r\n第二行。");
  // Still three rows: the old one, whose title is in code page 936, has to be recognised as the
  // same title and replaced. A comparison of the stored bytes alone could leave both.
  EXPECT_EQ(StoredRows(home()).size(), 3u);
  EXPECT_EQ(work().textBox->toPlainText(), QStringLiteral("改过的第一段。\n第二行。"));
}

struct ProposalCase {
  const char* name;
  // A function and not an item, because the table is built before the window exists and SetUp
  // makes new items for each test.
  std::function<QTreeWidgetItem*()> select;  // null: nothing selected
  QString proposed;
  // Null accepts the proposed title as it is.
  QString typed;
  QStringList treeAfter;
};

// Lets GoogleTest name the case in its messages; otherwise it would print the bytes of the struct.
void PrintTo(const ProposalCase& c, std::ostream* os) { *os << c.name; }

class SaveProposalTest : public LibraryPanelTest,
                         public ::testing::WithParamInterface<ProposalCase> {};

TEST_P(SaveProposalTest, ProposesTheSelectedTitleAndKeepsOneItemPerTitle) {
  const ProposalCase& c = GetParam();
  if (c.select) Select(c.select());
  // Has to follow the selection, which replaces the content of the box.
  work().textBox->setPlainText(QStringLiteral("New text."));
  QString proposed;
  ClickSave({AnswerTitle(&proposed, c.typed)}, 1);
  EXPECT_EQ(proposed, c.proposed);
  EXPECT_EQ(TreeTitles(), c.treeAfter);
  EXPECT_EQ(work().articleTree->topLevelItemCount(), 1);
  // The title expected in the file is the typed one, or the proposed one where nothing was typed.
  EXPECT_EQ(StoredText(home(), (c.typed.isNull() ? c.proposed : c.typed).toStdString()),
            "New text.");
  // One row for each item in the tree, so neither a leftover row nor an item without a row goes
  // unnoticed.
  EXPECT_EQ(StoredRows(home()).size(), static_cast<size_t>(c.treeAfter.size()));
}

// Titles count as equal only when they match exactly: "lesson" and " Lesson " each become an
// article beside "Lesson". The root's own title may be used too; the new item then goes under the
// root, and the tree still has one top-level item.
const ProposalCase kProposals[] = {
    {"nothing_selected_proposes_nothing", nullptr, QString(""), QStringLiteral("Fresh"),
     {QStringLiteral("英语短文"), QStringLiteral("Lesson"), QStringLiteral("新闻：今天"),
      QStringLiteral("Fresh")}},
    {"root_title_becomes_an_article", [] { return Root(); }, QStringLiteral("用户资料"), QString(),
     {QStringLiteral("英语短文"), QStringLiteral("Lesson"), QStringLiteral("新闻：今天"),
      QStringLiteral("用户资料")}},
    {"case_makes_another_article", [] { return Item(QStringLiteral("Lesson")); },
     QStringLiteral("Lesson"), QStringLiteral("lesson"),
     {QStringLiteral("英语短文"), QStringLiteral("Lesson"), QStringLiteral("新闻：今天"),
      QStringLiteral("lesson")}},
    {"blanks_make_another_article", [] { return Item(QStringLiteral("Lesson")); },
     QStringLiteral("Lesson"), QStringLiteral(" Lesson "),
     {QStringLiteral("英语短文"), QStringLiteral("Lesson"), QStringLiteral("新闻：今天"),
      QStringLiteral(" Lesson ")}},
};

INSTANTIATE_TEST_SUITE_P(Proposals, SaveProposalTest, ::testing::ValuesIn(kProposals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LibraryPanelTest, CancelledTitleSavesNothing) {
  Select(Item(QStringLiteral("Lesson")));
  work().textBox->setPlainText(QStringLiteral("Not to be kept."));
  // A usable title is typed before Cancel, so that only the cancelling can be the reason why
  // nothing is saved.
  ClickSave({AnswerTitle(nullptr, QStringLiteral("Other"), false)}, 1);
  EXPECT_EQ(TreeTitles(), titlesAtStart_);
  EXPECT_EQ(StoredText(home(), "Lesson"), "A plain English lesson.");
  EXPECT_EQ(StoredRows(home()).size(), 3u);
}

TEST_F(LibraryPanelTest, EmptyTitleIsRefusedWithAMessage) {
  Select(Item(QStringLiteral("Lesson")));
  SeenBox seen;
  // Three windows in turn: the title dialog confirmed with an empty title, the message, and the
  // title dialog once more, which is cancelled to end the loop.
  ClickSave({AnswerTitle(nullptr, QString("")), NoteBox(seen),
             AnswerTitle(nullptr, QString(), false)},
            3);
  EXPECT_EQ(seen.caption, QStringLiteral("提示"));
  EXPECT_EQ(seen.text, QStringLiteral("请输入标题"));
  EXPECT_EQ(TreeTitles(), titlesAtStart_);
  EXPECT_EQ(StoredRows(home()).size(), 3u);
}

struct RefusedDeleteCase {
  const char* name;
  // Null leaves the tree with no current item, as SetUp made it.
  std::function<QTreeWidgetItem*()> select;
  QString message;
};

void PrintTo(const RefusedDeleteCase& c, std::ostream* os) { *os << c.name; }

class RefusedDeleteTest : public LibraryPanelTest,
                          public ::testing::WithParamInterface<RefusedDeleteCase> {};

TEST_P(RefusedDeleteTest, SaysWhyAndDeletesNothing) {
  if (GetParam().select) Select(GetParam().select());
  SeenBox seen;
  // One step only: the refusal has to come at once, without the question whether to delete.
  ModalAnswers answers({NoteBox(seen)});
  QTest::mouseClick(Button(1022), Qt::LeftButton);
  EXPECT_EQ(answers.answered(), 1u);
  EXPECT_EQ(seen.caption, QStringLiteral("提示"));
  EXPECT_EQ(seen.text, GetParam().message);
  EXPECT_EQ(TreeTitles(), titlesAtStart_);
  EXPECT_EQ(StoredRows(home()).size(), 3u);
}

const RefusedDeleteCase kRefusedDeletes[] = {
    {"root", [] { return Root(); }, QStringLiteral("此项不能被删除")},
    {"nothing_selected", nullptr, QStringLiteral("请选择要删除的文章")},
};

INSTANTIATE_TEST_SUITE_P(Refusals, RefusedDeleteTest, ::testing::ValuesIn(kRefusedDeletes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LibraryPanelTest, DeleteAnsweredNoKeepsTheArticle) {
  Select(Item(QStringLiteral("Lesson")));
  SeenBox seen;
  ModalAnswers answers({NoteBox(seen, QMessageBox::No)});
  QTest::mouseClick(Button(1022), Qt::LeftButton);
  EXPECT_EQ(seen.text, QStringLiteral("您确定要删除吗？"));
  EXPECT_EQ(seen.caption, QStringLiteral("提示"));
  EXPECT_EQ(TreeTitles(), titlesAtStart_);
  // The tree alone would not prove it, so the rows in the file are counted too.
  EXPECT_EQ(StoredRows(home()).size(), 3u);
}

TEST_F(LibraryPanelTest, DeleteAnsweredYesByAltYRemovesTheArticleAndShowsTheNextOne) {
  // A title of the legacy rows: its code page 936 row goes.
  Select(Item(QStringLiteral("新闻：今天")));
  QString question;
  QKeySequence yesKey;
  ModalAnswers answers({{Is<QMessageBox>(), [&](QWidget* w) {
                           auto* box = static_cast<QMessageBox*>(w);
                           question = box->text();
                           QAbstractButton* yes = box->button(QMessageBox::Yes);
                           // Read while the box is open; the check comes after the click has
                           // returned, when the button may no longer exist.
                           yesKey = yes->shortcut();
                           // A shortcut needs the active window; other test
                           // programs on the display may take it away.
                           for (int attempt = 0; attempt < 5 && box->isVisible(); ++attempt) {
                             box->activateWindow();
                             // Without the active window the key would be lost, so the round is
                             // given up and the next one asks for activation again, five times at
                             // most.
                             if (!QTest::qWaitForWindowActive(box, 1000)) continue;
                             QTest::keyClick(box, Qt::Key_Y, Qt::AltModifier);
                             if (QTest::qWaitFor([box] { return !box->isVisible(); }, 1000)) break;
                           }
                           // Ends the box when no attempt got through, as the click on the delete
                           // button cannot return before that. The shortcut is still checked below
                           // by its key sequence.
                           if (box->isVisible()) yes->click();
                         }}});
  QTest::mouseClick(Button(1022), Qt::LeftButton);
  EXPECT_EQ(question, QStringLiteral("您确定要删除吗？"));
  EXPECT_EQ(yesKey, QKeySequence(Qt::ALT | Qt::Key_Y));
  EXPECT_EQ(TreeTitles(), (QStringList{QStringLiteral("英语短文"), QStringLiteral("Lesson")}));
  EXPECT_EQ(StoredText(home(), "新闻：今天"), std::nullopt);
  EXPECT_EQ(StoredRows(home()).size(), 2u);
  // Which article follows is left open; it only has to be current, selected and the one shown in
  // the box.
  QTreeWidgetItem* next = work().articleTree->currentItem();
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->isSelected());
  std::string shown;
  ASSERT_TRUE(work().library.store.LoadArticle(next->text(0).toStdString(), shown));
  // The store returns the text with its CR LF, while the box has \n alone, so the CRs are taken
  // out before comparing.
  EXPECT_EQ(work().textBox->toPlainText(), QString::fromStdString(shown).remove(QChar('\r')));
  EXPECT_EQ(main().focusWidget(), work().articleTree);
}

// Another copy of the program holds the file; the store fails and says why.
class HeldLibraryTest : public LibraryPanelTest {
 public:
  // Call it after any selection the test needs, because opening an article reads the same file and
  // would fail as well.
  void Hold() {
    other_ = std::make_unique<SqliteFile>(DbPath(home()));
    // An exclusive transaction keeps other connections from writing, and here from reading too,
    // which the test of a failed opening relies on. It lasts until other_ is reset.
    other_->Exec("BEGIN EXCLUSIVE;");
  }
  // Closing the connection ends the transaction. This runs even after a failed test, so the next
  // SetUp can write its rows again.
  void TearDown() override { other_.reset(); }
  std::unique_ptr<SqliteFile> other_;
};

TEST_F(HeldLibraryTest, FailedSaveIsToldAndAddsNoItem) {
  work().textBox->setPlainText(QStringLiteral("Kept only in the box."));
  Hold();
  SeenBox seen;
  // The title dialog is answered normally; the failure shows only when the store tries to write,
  // and brings the second window.
  ClickSave({AnswerTitle(nullptr, QStringLiteral("Unsaved")), NoteBox(seen)}, 2);
  EXPECT_EQ(seen.caption, QStringLiteral("提示"));
  // The first line names the article, and the reason given by SQLite follows after the line break.
  EXPECT_TRUE(seen.text.startsWith(QStringLiteral("无法保存文章“Unsaved”。\n"))) << seen.text.toStdString();
  EXPECT_TRUE(seen.text.contains(QStringLiteral("database is locked"))) << seen.text.toStdString();
  EXPECT_EQ(TreeTitles(), titlesAtStart_);
  EXPECT_EQ(work().textBox->toPlainText(), QStringLiteral("Kept only in the box."));
  // Lets go of the file before StoredText opens it through another connection, which would be
  // locked out as well.
  other_.reset();
  EXPECT_EQ(StoredText(home(), "Unsaved"), std::nullopt);
}

TEST_F(HeldLibraryTest, FailedDeleteIsToldAndKeepsItsItem) {
  Select(Item(QStringLiteral("Lesson")));
  Hold();
  SeenBox question, failure;
  // The question comes before the program touches the file, so the lock shows only after Yes has
  // been answered.
  ModalAnswers answers({NoteBox(question, QMessageBox::Yes), NoteBox(failure)});
  QTest::mouseClick(Button(1022), Qt::LeftButton);
  EXPECT_EQ(answers.answered(), 2u);
  EXPECT_TRUE(failure.text.startsWith(QStringLiteral("无法删除文章“Lesson”。\n")))
      << failure.text.toStdString();
  EXPECT_TRUE(failure.text.contains(QStringLiteral("database is locked")));
  EXPECT_EQ(TreeTitles(), titlesAtStart_);
  // The item stays current, so the tree still matches the row that was not deleted.
  EXPECT_EQ(work().articleTree->currentItem(), Item(QStringLiteral("Lesson")));
  other_.reset();
  EXPECT_EQ(StoredText(home(), "Lesson"), "A plain English lesson.");
}

// The box keeps the article it showed, and the tree says so.
TEST_F(HeldLibraryTest, FailedOpenIsToldAndKeepsTheTextThatWasThere) {
  // Opened before the file is held, so that the box has a text to lose.
  Select(Item(QStringLiteral("新闻：今天")));
  ASSERT_EQ(work().textBox->toPlainText(), QStringLiteral("今天天气很好。"));
  Hold();
  SeenBox seen;
  ModalAnswers answers({NoteBox(seen)});
  Select(Item(QStringLiteral("Lesson")));
  // Waited for instead of checked at once, so the message may also open after the selection has
  // returned.
  ASSERT_TRUE(QTest::qWaitFor([&] { return answers.answered() == 1; }));
  EXPECT_TRUE(seen.text.startsWith(QStringLiteral("无法打开文章“Lesson”。\n")))
      << seen.text.toStdString();
  EXPECT_EQ(work().textBox->toPlainText(), QStringLiteral("今天天气很好。"));
  // The current item has to go back to the article in the box. Left on "Lesson", the tree would
  // name one article while the box showed another, and a save would propose the wrong title.
  EXPECT_EQ(work().articleTree->currentItem(), Item(QStringLiteral("新闻：今天")));
  EXPECT_TRUE(work().articleTree->currentItem()->isSelected());
}

}  // namespace
}  // namespace tovrin::test
