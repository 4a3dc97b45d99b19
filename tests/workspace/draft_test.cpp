// The draft on real workspaces over a real database: what the box holds is
// written a few seconds after the last edit and comes back at the next
// start, also when the program never ended properly (the first workspace is
// then still alive: nothing more was written at its end).
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <cstdlib>

#include "library/article_store.h"
#include "library/draft_store.h"
#include "library_fixture.h"
#include "temp_dir.h"
#include "workspace/machine_read_dlg.h"

namespace tovrin::test {
namespace {

// One start of the program's workspace over the home folder.
class Start {
 public:
  explicit Start(const std::string& home) : workspace(nullptr, speech, {}) {
    setenv("TOVRIN_HOME", home.c_str(), 1);
    workspace.resize(1843, 864);
    workspace.OnInitDialog();
    workspace.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&workspace));
    EXPECT_TRUE(QTest::qWaitFor([this] { return Root(tree())->childCount() > 0; }, 5000));
  }
  QTreeWidget* tree() { return workspace.articleTree; }
  QString shown() { return workspace.textBox->toPlainText(); }
  void Open(const QString& title) { tree()->setCurrentItem(title.isEmpty() ? Root(tree()) : Item(tree(), title)); }
  void Type(const QString& text) {
    QTextCursor cursor(workspace.textBox->document());
    cursor.insertText(text);
  }
  QString current() { return tree()->currentItem() ? tree()->currentItem()->text(0) : QString(); }

  CText2Speech speech;  // never initialised: no voice
  CMachineReadDlg workspace;
};

class DraftTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CArticleStore store;
    store.SetPath(DbPath(home.path()));
    ASSERT_TRUE(store.CreateTable());
    ASSERT_TRUE(store.SaveArticle("The lesson as stored.", "Lesson"));
    ASSERT_TRUE(store.SaveArticle("Another article.", "Other"));
  }
  std::optional<Draft> Kept() {
    CDraftStore drafts;
    drafts.SetPath(DbPath(home.path()));
    std::optional<Draft> draft;
    EXPECT_TRUE(drafts.LoadDraft(draft));
    return draft;
  }
  TempDir home;
};

TEST_F(DraftTest, AnEditIsKeptSecondsLaterAndComesBackAfterACrash) {
  Start first(home.path());
  first.Open(QStringLiteral("Lesson"));
  first.Type(QStringLiteral("Edited. "));
  ASSERT_TRUE(first.workspace.draftKeeper.quietTimer.isActive());
  EXPECT_EQ(first.workspace.draftKeeper.quietTimer.interval(), CDraftKeeper::kQuietMs);
  QSignalSpy written(&first.workspace.draftKeeper.quietTimer, &QTimer::timeout);
  ASSERT_TRUE(written.wait(5 * CDraftKeeper::kQuietMs));
  ASSERT_TRUE(Kept());
  EXPECT_EQ(Kept()->text, "Edited. The lesson as stored.");

  Start next(home.path());  // the first never ended
  EXPECT_EQ(next.shown(), QStringLiteral("Edited. The lesson as stored."));
  EXPECT_EQ(next.workspace.editGuard.title(), QStringLiteral("Lesson"));
  EXPECT_TRUE(next.workspace.editGuard.HasUnsavedEdits());
  EXPECT_EQ(next.current(), QStringLiteral("Lesson"));
  EXPECT_EQ(StoredText(home.path(), "Lesson"), "The lesson as stored.") << "never written into the article";
  SeenBox seen;
  ModalAnswers answers({NoteBox(seen, QMessageBox::Cancel)});
  next.Open(QStringLiteral("Other"));
  EXPECT_EQ(seen.text, QStringLiteral("是否保存对“Lesson”的修改？"));
  EXPECT_EQ(next.shown(), QStringLiteral("Edited. The lesson as stored."));
}

TEST_F(DraftTest, AnArticleAsStoredIsOpenedAgainFromTheLibrary) {
  {
    Start first(home.path());
    first.Open(QStringLiteral("Other"));
  }
  ASSERT_TRUE(Kept());
  EXPECT_FALSE(Kept()->edited);
  Start next(home.path());
  EXPECT_TRUE(QTest::qWaitFor([&] { return next.current() == QStringLiteral("Other"); }, 5000));
  EXPECT_EQ(next.shown(), QStringLiteral("Another article."));
  EXPECT_FALSE(next.workspace.editGuard.HasUnsavedEdits());
}

TEST_F(DraftTest, ATextOfNoArticleComesBackUntitled) {
  {
    Start first(home.path());
    first.Type(QStringLiteral("Typed before any save."));
  }
  Start next(home.path());
  EXPECT_EQ(next.shown(), QStringLiteral("Typed before any save."));
  EXPECT_EQ(next.workspace.editGuard.title(), std::nullopt);
  EXPECT_EQ(next.current(), QString());
  SeenBox seen;
  ModalAnswers answers({NoteBox(seen, QMessageBox::Cancel)});
  EXPECT_FALSE(next.workspace.QueryClose());
  EXPECT_EQ(seen.text, QStringLiteral("是否保存对“无标题”的修改？"));
}

// 否 at the close: the edits are let go, and the next start shows the
// article as stored.
TEST_F(DraftTest, EditsLetGoAtTheCloseDoNotComeBack) {
  {
    Start first(home.path());
    first.Open(QStringLiteral("Lesson"));
    first.Type(QStringLiteral("Edited. "));
    SeenBox seen;
    ModalAnswers answers({NoteBox(seen, QMessageBox::No)});
    ASSERT_TRUE(first.workspace.QueryClose());
    ASSERT_TRUE(first.workspace.draftKeeper.WriteNow());  // as at the program's end
  }
  Start next(home.path());
  EXPECT_TRUE(QTest::qWaitFor([&] { return next.current() == QStringLiteral("Lesson"); }, 5000));
  EXPECT_EQ(next.shown(), QStringLiteral("The lesson as stored."));
  EXPECT_FALSE(next.workspace.editGuard.HasUnsavedEdits());
}

TEST_F(DraftTest, AnEmptyBoxKeepsNoDraft) {
  {
    Start first(home.path());
    first.Type(QStringLiteral("   "));
  }
  EXPECT_EQ(Kept(), std::nullopt);
}

}  // namespace
}  // namespace tovrin::test
