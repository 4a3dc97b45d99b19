// Times the program's start-up, from constructing the main window to its
// first exposure on screen, with an empty library and with 10,000 stored
// articles, and prints both medians and their ratio (goal: at most 1.3).
// Run it under scripts/with-test-env.
#include <sqlite3.h>

#include <QApplication>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QTreeWidget>

#include "app/tovrin_dlg.h"
#include "bench_timing.h"
#include "workspace/machine_read_dlg.h"
#include "library/article_store.h"
#include "library/base64.h"
#include "temp_dir.h"

namespace {

using tovrin::bench::Median;

constexpr int kArticles = 10000;
constexpr int kRuns = 7;

// One transaction for all rows, in the store's own layout (Base64 columns).
bool FillLibrary(const std::string& dbPath) {
  // The store creates the table, then a separate SQLite connection fills it.
  tovrin::CArticleStore store;
  store.SetPath(dbPath);
  if (!store.CreateTable()) return false;
  sqlite3* db = nullptr;
  if (sqlite3_open(dbPath.c_str(), &db) != SQLITE_OK) return false;
  sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "insert into Article(Title,Content) values (?1,?2)", -1, &insert, nullptr);
  // Makes each article about 1.5 KB before encoding: "Article 0 " and the body are 1510 bytes,
  // which Base64 turns into 2016 characters.
  const std::string body(1500, 'x');
  for (int i = 0; i < kArticles; ++i) {
    const std::string title = tovrin::Base64Encode("Lesson " + std::to_string(i));
    const std::string content = tovrin::Base64Encode("Article " + std::to_string(i) + " " + body);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the text, as the string lives only for
    // this pass.
    sqlite3_bind_text(insert, 1, title.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, content.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(insert);
    // A stepped statement must be reset before it can be bound and run again.
    sqlite3_reset(insert);
  }
  // Must come before sqlite3_close, which refuses to close a connection that still has an open
  // statement.
  sqlite3_finalize(insert);
  const bool ok = sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

// A time stays at -1 when its event did not happen before the deadline.
struct Times {
  double shownMs = -1;   // first exposure of the main window
  double filledMs = -1;  // every stored title in the tree
};

// Builds, shows and destroys one main window against the given home folder. It needs the
// QApplication to exist already, and pumps events itself because app.exec() is never called.
Times StartOnce(const std::string& home, int expectedTitles) {
  // Set before the window is constructed, and overwritten on each call, so runs can switch between
  // the two libraries.
  setenv("TOVRIN_HOME", home.c_str(), 1);
  const auto begin = std::chrono::steady_clock::now();
  Times t;
  {
    tovrin::CTovrinDlg dlg;
    dlg.OnInitDialog();
    dlg.show();
    // One limit of 30 seconds, counted from construction, covers both waits below.
    const auto deadline = begin + std::chrono::seconds(30);
    // windowHandle() is null until the native window exists, so it is tested before isExposed().
    while (!(dlg.windowHandle() && dlg.windowHandle()->isExposed()) &&
           std::chrono::steady_clock::now() < deadline)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    auto since = [&] {
      return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    };
    // Checked again because the loop may also have ended at the deadline.
    if (dlg.windowHandle() && dlg.windowHandle()->isExposed()) t.shownMs = since();
    QTreeWidgetItem* root = dlg.readDlg->articleTree->topLevelItem(0);
    // Titles may still be arriving after the window shows, so events keep running until the count
    // is reached. With 0 expected the loop is skipped.
    while (root->childCount() < expectedTitles && std::chrono::steady_clock::now() < deadline)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (root->childCount() == expectedTitles) t.filledMs = since();
  }
  // Runs once the window is destroyed, so events it left posted are handled before the next run
  // starts.
  QCoreApplication::processEvents();
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tovrin::test::TempDir empty, full;
  if (!FillLibrary(full.File("UserStorage.db"))) {
    std::fprintf(stderr, "could not fill the library\n");
    return 1;
  }
  StartOnce(empty.path(), 0);  // warm-up: fonts, engine data, X connection
  std::vector<double> emptyMs, fullMs, filledMs;
  for (int i = 0; i < kRuns; ++i) {
    // Empty and full runs alternate, so a gradual change in the machine's speed weighs on both
    // medians alike.
    emptyMs.push_back(StartOnce(empty.path(), 0).shownMs);
    const Times full10k = StartOnce(full.path(), kArticles);
    fullMs.push_back(full10k.shownMs);
    filledMs.push_back(full10k.filledMs);
  }
  const double e = Median(emptyMs), f = Median(fullMs);
  std::printf("start-up to first shown window, median of %d runs\n", kRuns);
  std::printf("  empty library:          %8.1f ms\n", e);
  std::printf("  %d stored articles:  %8.1f ms\n", kArticles, f);
  std::printf("  ratio:                  %8.2f (goal <= 1.30)\n", f / e);
  std::printf("  %d titles in the tree: %8.1f ms after construction\n", kArticles, Median(filledMs));
  return 0;
}
