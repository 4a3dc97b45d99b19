// Times the word card through the real window: from the double-click on a
// word in the text box to its card shown on screen, with three StarDict
// dictionaries of 100,000 entries in the program folder's "dict". The
// first card of a run opens the dictionaries and WordNet: it is timed with
// their files in the page cache and dropped from it, each on a new window.
// Later cards are timed while nothing is read and while reading goes on
// (the IPA then comes from the espeak-ng program). Goal: every card within
// 100 ms of the double-click. Run it under scripts/with-test-env.
#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/tovrin_dlg.h"
#include "bench_dictionaries.h"
#include "bench_timing.h"
#include "temp_dir.h"
#include "vocabulary/word_card_popup.h"
#include "workspace/machine_read_dlg.h"

namespace {

using namespace tovrin;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 5;
const char* const kWords[] = {"apples",  "ran",     "better",  "studies",    "children",
                              "thought", "running", "quickly", "Government", "qzxv"};

QString Text() {
  QString text;
  for (int i = 0; i < 30; ++i)
    for (const char* w : kWords) text += QString::fromLatin1(w) + QString::fromLatin1(i % 2 ? ", " : " and ");
  return text + QStringLiteral(".");
}

QPoint PointOf(QTextEdit* box, int position) {
  QTextCursor cursor(box->document());
  cursor.setPosition(position + 1);
  return box->cursorRect(cursor).center();
}

// Milliseconds from the double-click to the card exposed on screen; -1 when it never came.
double TimeCard(CMachineReadDlg& work, int position) {
  CWordCardPopup* card = work.wordCard.popup();
  card->close();
  QApplication::processEvents();
  const Clock::time_point start = Clock::now();
  QTest::mouseDClick(work.textBox->viewport(), Qt::LeftButton, {}, PointOf(work.textBox, position));
  const auto shown = [card] { return card->isVisible() && card->windowHandle() && card->windowHandle()->isExposed(); };
  while (!shown() && Clock::now() - start < std::chrono::seconds(5))
    QApplication::processEvents(QEventLoop::AllEvents, 1);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return shown() ? ms : -1;
}

std::unique_ptr<CTovrinDlg> OpenWindow() {
  auto main = std::make_unique<CTovrinDlg>();
  main->OnInitDialog();
  main->show();
  QTest::qWaitForWindowExposed(main.get());
  main->readDlg->textBox->setPlainText(Text());
  main->activateWindow();
  QTest::qWaitForWindowActive(main.get());
  return main;
}

void Print(const char* what, std::vector<double> ms) {
  const bool missing = std::find(ms.begin(), ms.end(), -1.0) != ms.end();
  std::printf("  %-44s median %6.1f ms, slowest %6.1f ms (%zu)%s\n", what, bench::Median(ms),
              *std::max_element(ms.begin(), ms.end()), ms.size(), missing ? "  SOME NEVER SHOWN" : "");
}

// Each word of the text once, cards one after another.
std::vector<double> LaterCards(CMachineReadDlg& work) {
  std::vector<double> ms;
  const QString text = work.textBox->toPlainText();
  for (int round = 0; round < 3; ++round)
    for (const char* w : kWords) ms.push_back(TimeCard(work, int(text.indexOf(QString::fromLatin1(w), 200 * round))));
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  test::TempDir home;
  std::printf("writing three dictionaries:\n");
  std::filesystem::create_directories(home.File("dict"));
  std::vector<std::string> files = bench::WriteDictionaries(home.File("dict"));
  const std::vector<std::string> wordNet = bench::WordNetFiles();
  files.insert(files.end(), wordNet.begin(), wordNet.end());
  setenv("TOVRIN_HOME", home.path().c_str(), 1);

  std::vector<double> warm, cold, later, reading;
  for (int run = 0; run < kRuns; ++run) {
    for (const bool dropped : {false, true}) {
      std::unique_ptr<CTovrinDlg> main = OpenWindow();
      if (dropped) bench::DropFromCache(files);
      (dropped ? cold : warm).push_back(TimeCard(*main->readDlg, 0));
      if (run == 0 && !dropped) {
        later = LaterCards(*main->readDlg);
        main->readDlg->OnStartReading();
        QTest::qWait(500);
        reading = LaterCards(*main->readDlg);
        if (main->readDlg->readState.value() != Reading) std::printf("  (the reading had ended before the cards)\n");
        main->readDlg->OnStopReading();
      }
    }
  }
  std::printf("from the double-click to the card on screen:\n");
  Print("first card, files in the page cache:", warm);
  Print("first card, files dropped from it:", cold);
  Print("later cards, nothing read:", later);
  Print("later cards, while reading:", reading);
  std::vector<double> all = warm;
  for (const auto* v : {&cold, &later, &reading}) all.insert(all.end(), v->begin(), v->end());
  const bool met =
      std::find(all.begin(), all.end(), -1.0) == all.end() && *std::max_element(all.begin(), all.end()) < 100;
  std::printf("goal: every card within 100 ms of the double-click: %s\n", met ? "met" : "NOT met");
  return 0;
}
