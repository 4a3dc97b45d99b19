// The built program started as a user starts it, on the test's own display:
// one program per library, a later start raising the first, a lock left by
// a killed program, what was typed surviving a kill -9, and the file named
// at start or by a later start opened and saved under its proposed title.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <filesystem>

#include "document_fixtures.h"
#include "library/article_store.h"
#include "library/draft_store.h"
#include "temp_dir.h"

namespace tovrin::test {
namespace {

using test::MakeEpub;
using test::Xhtml;

constexpr int kWaitMs = 15000;

QString Xdotool(const QStringList& arguments) {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), arguments);
  xdotool.waitForFinished(kWaitMs);
  return QString::fromLocal8Bit(xdotool.readAllStandardOutput()).trimmed();
}

// One start of tovrin over a home folder.
class Tovrin {
 public:
  explicit Tovrin(const TempDir& home, const QStringList& arguments = {}, const std::string& folder = {})
      : home_(home.path()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TOVRIN_HOME"), QString::fromStdString(home_));
    process.setProcessEnvironment(env);
    if (!folder.empty()) process.setWorkingDirectory(QString::fromStdString(folder));
    process.start(QStringLiteral(TOVRIN_PATH), arguments);
    process.waitForStarted(kWaitMs);
  }
  ~Tovrin() {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(5000)) process.kill();
    process.waitForFinished(5000);
  }
  // Its socket is there: it takes later starts.
  bool WaitReady() {
    const std::string socket = home_ + "/UserStorage.db.socket";
    return QTest::qWaitFor([&] { return std::filesystem::exists(socket) || !Running(); }, kWaitMs) && Running();
  }
  bool Running() const { return process.state() == QProcess::Running; }
  // Its main window, once shown.
  QString Window() {
    return Xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--all"),
                    QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(process.processId()),
                    QStringLiteral("--name"), QStringLiteral("^Tovrin-")});
  }
  // Runs a start to its end; its exit code, -1 when it did not end by itself.
  int RunToEnd(qint64* elapsedMs = nullptr) {
    QElapsedTimer clock;
    clock.start();
    const bool ended = process.waitForFinished(kWaitMs);
    if (elapsedMs) *elapsedMs = clock.elapsed();
    return ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }

  // One of its windows by its whole caption, once shown. (xdotool's own
  // search by name does not match Chinese captions.)
  QString WindowNamed(const QString& caption) {
    QString found;
    QTest::qWaitFor(
        [&] {
          const QString ids = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                       QString::number(process.processId()), QStringLiteral("--name"), QString()});
          for (const QString& id : ids.split(QChar('\n'), Qt::SkipEmptyParts))
            if (Xdotool({QStringLiteral("getwindowname"), id}) == caption) found = id;
          return !found.isEmpty();
        },
        kWaitMs);
    return found;
  }

  QProcess process;

 private:
  std::string home_;
};

// The text stored under the title, once it is there.
bool StoredSoon(const TempDir& home, const std::string& title, const std::string& text) {
  CArticleStore store;
  if (!store.SetPath(home.File("UserStorage.db"))) return false;
  std::string stored;
  return QTest::qWaitFor([&] { return store.LoadArticle(title, stored) && stored == text; }, kWaitMs);
}

// "保存" in the main window (in the one row of buttons at this size, the
// first), then Enter in the title dialog, which keeps the proposed title.
void SaveWithProposedTitle(Tovrin& tovrin) {
  const QString window = tovrin.Window();
  Xdotool({QStringLiteral("windowsize"), QStringLiteral("--sync"), window, QStringLiteral("1600"), QStringLiteral("900")});
  Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
  Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("38"),
           QStringLiteral("873"), QStringLiteral("click"), QStringLiteral("1")});
  const QString title = tovrin.WindowNamed(QStringLiteral("请设置文章标题"));
  ASSERT_FALSE(title.isEmpty());
  Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), title});
  Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
}

int MainWindows() {
  const QString found =
      Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral("^Tovrin-")});
  return found.isEmpty() ? 0 : int(found.count(QChar('\n'))) + 1;
}

// Whether window a (an id as xdotool gives it) lies above window b: the X
// server lists the root's children from the top down.
bool IsAbove(const QString& a, const QString& b) {
  QProcess xwininfo;
  xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
  xwininfo.waitForFinished(kWaitMs);
  const QString tree = QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
  auto at = [&](const QString& id) {
    return tree.indexOf(QStringLiteral(" 0x") + QString::number(id.toULongLong(), 16) + QStringLiteral(" "));
  };
  return at(a) >= 0 && at(b) >= 0 && at(a) < at(b);
}

// Without a window manager the X server keeps the focus where it is (Qt's
// request carries an older time), so being raised is what shows here.
TEST(SingleInstance, ALaterStartOnTheSameLibraryRaisesTheFirstAndEnds) {
  TempDir home, otherHome;
  Tovrin first(home);
  ASSERT_TRUE(first.WaitReady());
  const QString firstWindow = first.Window();
  ASSERT_FALSE(firstWindow.isEmpty());
  Tovrin other(otherHome);  // another library: a program of its own
  ASSERT_TRUE(other.WaitReady());
  const QString otherWindow = other.Window();
  ASSERT_FALSE(otherWindow.isEmpty());
  ASSERT_TRUE(IsAbove(otherWindow, firstWindow));
  ASSERT_EQ(MainWindows(), 2);

  Tovrin second(home);
  qint64 elapsedMs = 0;
  EXPECT_EQ(second.RunToEnd(&elapsedMs), 0);
  std::printf("the later start ended after %lld ms\n", static_cast<long long>(elapsedMs));
  EXPECT_TRUE(first.Running());
  EXPECT_TRUE(other.Running());
  EXPECT_EQ(MainWindows(), 2);
  EXPECT_TRUE(QTest::qWaitFor([&] { return IsAbove(firstWindow, otherWindow); }, kWaitMs))
      << "the first program's window was not raised";
}

TEST(SingleInstance, ALockLeftByAKilledProgramDoesNotBlockTheNextStart) {
  TempDir home;
  {
    Tovrin killed(home);
    ASSERT_TRUE(killed.WaitReady());
    killed.process.kill();  // SIGKILL: the lock and the socket stay behind
    ASSERT_TRUE(killed.process.waitForFinished(kWaitMs));
  }
  ASSERT_TRUE(std::filesystem::exists(home.File("UserStorage.db.lock")));
  Tovrin next(home);
  ASSERT_TRUE(next.WaitReady());
  QTest::qWait(500);
  EXPECT_TRUE(next.Running());
  Tovrin later(home);
  EXPECT_EQ(later.RunToEnd(), 0) << "the next start took the library over";
}

TEST(SingleInstance, TextTypedSurvivesAKill) {
  TempDir home;
  CDraftStore drafts;
  drafts.SetPath(home.File("UserStorage.db"));
  auto kept = [&] {
    std::optional<Draft> draft;
    return drafts.LoadDraft(draft) && draft && draft->text.find("Survives a kill") != std::string::npos;
  };
  {
    Tovrin typing(home);
    ASSERT_TRUE(typing.WaitReady());
    const QString window = typing.Window();
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("600"),
             QStringLiteral("300"), QStringLiteral("click"), QStringLiteral("1")});
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("Survives a kill")});
    ASSERT_TRUE(QTest::qWaitFor(kept, kWaitMs)) << "no draft was written";
    typing.process.kill();
    ASSERT_TRUE(typing.process.waitForFinished(kWaitMs));
  }
  Tovrin next(home);
  ASSERT_TRUE(next.WaitReady());
  QTest::qWait(500);
  EXPECT_TRUE(kept()) << "the next start lost the draft";
}

TEST(SingleInstance, AFileNamedAtStartOpensItsChapterAndSavesUnderBookAndChapter) {
  TempDir home, files;
  WriteFile(files.File("stories.epub"),
            MakeEpub({"Short Stories",
                      {{"one.xhtml", Xhtml("<h1>The Cat</h1><p>A cat sat.</p>")},
                       {"two.xhtml", Xhtml("<h1>The Dog</h1><p>A dog ran far.</p>")}}}));
  Tovrin tovrin(home, {QStringLiteral("stories.epub")}, files.path());
  ASSERT_TRUE(tovrin.WaitReady());
  const QString chapters = tovrin.WindowNamed(QStringLiteral("选择章节"));
  ASSERT_FALSE(chapters.isEmpty()) << "no chapter dialog";
  Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), chapters});
  Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("Down"),
           QStringLiteral("Return")});
  SaveWithProposedTitle(tovrin);
  EXPECT_TRUE(StoredSoon(home, "Short Stories – The Dog", "The Dog\n\nA dog ran far."));
}

TEST(SingleInstance, ALaterStartHandsItsFileToTheRunningProgram) {
  TempDir home, files;
  WriteFile(files.File("later.txt"), "Handed over to the running one.");
  Tovrin first(home);
  ASSERT_TRUE(first.WaitReady());
  ASSERT_FALSE(first.Window().isEmpty());
  Tovrin second(home, {QStringLiteral("later.txt")}, files.path());  // relative to its own folder
  EXPECT_EQ(second.RunToEnd(), 0);
  SaveWithProposedTitle(first);
  EXPECT_TRUE(StoredSoon(home, "later", "Handed over to the running one."));
}

}  // namespace
}  // namespace tovrin::test
