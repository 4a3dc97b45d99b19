// Cost of CSpokenHighlighter::HighlightSpoken per word event on a 1 MB
// article in a shown QTextEdit: median, 99th percentile and worst, for a
// stretch of words at the start, the middle and the end of the text, with
// the article in paragraphs and as one long paragraph; and the median cost
// of the repaint that follows each event. Needs a display.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "workspace/spoken_highlighter.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kStretch = 2000;  // word events per place

const char* const kWords[] = {"reading", "aloud", "article", "voice", "the", "sentence",
                              "colour", "word", "English", "follows", "a", "long",
                              "text", "quickly", "every", "listener"};

// About bytes characters of English-like text; a paragraph every five
// sentences unless onePara.
QString Article(int bytes, bool onePara) {
  QString text;
  unsigned seed = 12345;
  int sentence = 0;
  while (text.size() < bytes) {
    const int count = 6 + static_cast<int>(seed % 12);
    for (int i = 0; i < count; ++i) {
      seed = seed * 1103515245u + 12345u;
      text += QString::fromLatin1(kWords[(seed >> 16) % 16]);
      text += (i == count / 2) ? QStringLiteral(", ") : QStringLiteral(" ");
    }
    text.chop(1);
    text += QStringLiteral(". ");
    if (!onePara && ++sentence % 5 == 0) text += QChar('\n');
  }
  return text;
}

struct Word {
  int start, end;
};

std::vector<Word> Words(const std::u16string& text) {
  std::vector<Word> words;
  for (int i = 0, n = static_cast<int>(text.size()); i < n;) {
    while (i < n && !QChar(text[i]).isLetter()) ++i;
    const int start = i;
    while (i < n && QChar(text[i]).isLetter()) ++i;
    if (i > start) words.push_back({start, i});
  }
  return words;
}

double Percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(q * v.size()))];
}

void Run(QTextEdit& box, const std::string& ini, const char* label, bool onePara) {
  box.setPlainText(Article(1 << 20, onePara));
  // Measure on a finished layout, as after a paste and a moment's wait.
  box.document()->documentLayout()->blockBoundingRect(box.document()->lastBlock());
  tovrin::CSpokenHighlighter highlighter(&box);
  auto t0 = Clock::now();
  const std::u16string spoken = highlighter.BeginReading();
  const double beginMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  const std::vector<Word> words = Words(spoken);
  const size_t stretch = kStretch;
  for (const char* where : {"start", "middle", "end"}) {
    const size_t from = where[0] == 's' ? 0 : where[0] == 'm' ? words.size() / 2
                                                               : words.size() - stretch;
    std::vector<double> ms, paintMs;
    for (size_t i = from; i < from + stretch; ++i) {
      t0 = Clock::now();
      highlighter.HighlightSpoken(words[i].start, words[i].end, ini);
      const auto t1 = Clock::now();
      ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      box.viewport()->repaint();  // paint as the running program would
      QApplication::processEvents();
      paintMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t1).count());
    }
    std::printf("%-22s %-13s %-6s median %.3f ms  p99 %.3f ms  max %.3f ms  (paint median %.3f ms)\n",
                label, onePara ? "one paragraph" : "paragraphs", where, Percentile(ms, 0.5),
                Percentile(ms, 0.99), Percentile(ms, 1.0), Percentile(paintMs, 0.5));
  }
  t0 = Clock::now();
  highlighter.EndReading();
  std::printf("%-22s %-13s BeginReading %.1f ms, EndReading %.3f ms, undo steps %d\n",
              label, onePara ? "one paragraph" : "paragraphs", beginMs,
              std::chrono::duration<double, std::milli>(Clock::now() - t0).count(),
              box.document()->availableUndoSteps());
}

void WriteIni(const std::string& path, const char* text) {
  QFile f(QString::fromStdString(path));
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(text);
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const std::string ini = dir.filePath("Tovrin.ini").toStdString();
  QTextEdit box;
  box.resize(900, 600);
  box.show();
  QApplication::processEvents();
  std::printf("1 MB article, text box 900x600; %zu word events per stretch\n", kStretch);
  for (bool onePara : {false, true}) {
    WriteIni(ini, "[Set]\nColorSentence=1\nColorWord=0\n");
    Run(box, ini, "sentence (the default)", onePara);
    WriteIni(ini, "[Set]\nColorSentence=1\nColorWord=1\n");
    Run(box, ini, "sentence and word", onePara);
    WriteIni(ini, "[Set]\nColorSentence=1\nColorWord=0\nUnit=1\n");
    Run(box, ini, "whole sentence", onePara);
  }
  return 0;
}
