// Times opening a 2 MB article by selecting it in the library tree, from the
// selection to the text box painted with it, for a row written by this
// program (UTF-8) and one written by the Windows program (code page 936),
// and prints the medians (goal: under one second). Run it under
// scripts/with-test-env.
#include <sqlite3.h>

#include <QApplication>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/tovrin_dlg.h"
#include "bench_timing.h"
#include "core/text_codec.h"
#include "library/base64.h"
#include "temp_dir.h"
#include "workspace/machine_read_dlg.h"

namespace {

using tovrin::bench::Median;

constexpr size_t kArticleBytes = 2 * 1024 * 1024;
constexpr int kRuns = 5;

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point begin) {
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

// Sentences of English and Chinese, repeated up to the size, with line breaks.
std::string Article(size_t bytes) {
  const std::string sentence =
      "The voice reads every sentence of a long article aloud. 这是一篇很长的文章。\r\n";
  std::string text;
  text.reserve(bytes + sentence.size());
  while (text.size() < bytes) text += sentence;
  return text;
}

bool WriteLibrary(const std::string& dbPath, const std::string& text) {
  sqlite3* db = nullptr;
  if (sqlite3_open(dbPath.c_str(), &db) != SQLITE_OK) return false;
  sqlite3_exec(db, "create table Article( Title VARCHAR(100),Content TEXT )", nullptr, nullptr,
               nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "insert into Article(Title,Content) values (?1,?2)", -1, &insert, nullptr);
  const auto row = [&](const std::string& title, const std::string& content) {
    const std::string t = tovrin::Base64Encode(title), c = tovrin::Base64Encode(content);
    sqlite3_bind_text(insert, 1, t.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, c.c_str(), -1, SQLITE_TRANSIENT);
    const bool done = sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_reset(insert);
    return done;
  };
  const bool ok = row("Short", "A short article.") && row("UTF-8", text) &&
                  row(tovrin::Utf8ToCp936("代码页936").value(), tovrin::Utf8ToCp936(text).value());
  sqlite3_finalize(insert);
  sqlite3_close(db);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tovrin::test::TempDir home;
  const std::string text = Article(kArticleBytes);
  if (!WriteLibrary(home.File("UserStorage.db"), text)) {
    std::fprintf(stderr, "could not write the library\n");
    return 1;
  }
  setenv("TOVRIN_HOME", home.path().c_str(), 1);
  tovrin::CTovrinDlg dlg;
  dlg.OnInitDialog();
  dlg.show();
  tovrin::CMachineReadDlg& work = *dlg.readDlg;
  QTreeWidgetItem* root = work.articleTree->topLevelItem(0);
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  while (root->childCount() < 3 && Clock::now() < deadline)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  if (root->childCount() < 3) {
    std::fprintf(stderr, "the tree was not filled\n");
    return 1;
  }
  root->setExpanded(true);
  std::printf("article of %zu bytes (UTF-8), %lld characters\n", text.size(),
              static_cast<long long>(QString::fromStdString(text).size()));
  for (int child : {1, 2}) {
    std::vector<double> shown, painted, atEnd;
    for (int run = 0; run < kRuns; ++run) {
      work.articleTree->setCurrentItem(root->child(0));  // another article between runs
      QCoreApplication::processEvents();
      const auto begin = Clock::now();
      work.articleTree->setCurrentItem(root->child(child));
      shown.push_back(MsSince(begin));
      work.textBox->viewport()->repaint();
      painted.push_back(MsSince(begin));
      // Going to the end makes the text box lay out the whole article.
      const auto end = Clock::now();
      work.textBox->moveCursor(QTextCursor::End);
      work.textBox->ensureCursorVisible();
      work.textBox->viewport()->repaint();
      atEnd.push_back(MsSince(end));
    }
    const bool right = work.textBox->toPlainText().size() > 1000000;
    std::printf("%-10s row: in the text box %7.1f ms, painted %7.1f ms; then its end shown "
                "%7.1f ms (medians of %d)%s\n",
                root->child(child)->text(0).toStdString().c_str(), Median(shown),
                Median(painted), Median(atEnd), kRuns, right ? "" : "  WRONG TEXT");
  }
  return 0;
}
