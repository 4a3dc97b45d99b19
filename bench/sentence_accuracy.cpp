// How many sentences of a list (one a line) the whole-sentence finder gives
// back exactly when they are joined into one paragraph, and again when that
// paragraph is hard-wrapped at 60 columns. Prints both figures.
//   sentence_accuracy [FILE]   (default: tests/data/sentences/everyday.txt)
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/text_codec.h"
#include "text/whole_sentences.h"

namespace {

std::vector<std::u16string> ReadSentences(const char* path) {
  std::ifstream in(path);
  std::vector<std::u16string> sentences;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) sentences.push_back(tovrin::Utf8ToUtf16(line));
  return sentences;
}

// Breaks the paragraph at the last space before each 61st column, as a mail
// program wraps: the space becomes the line break, so positions stay.
std::u16string Wrapped(std::u16string text, size_t columns) {
  size_t lineStart = 0, lastSpace = std::u16string::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u' ') lastSpace = i;
    if (i - lineStart >= columns && lastSpace != std::u16string::npos && lastSpace > lineStart) {
      text[lastSpace] = u'\n';
      lineStart = lastSpace + 1;
      lastSpace = std::u16string::npos;
    }
  }
  return text;
}

int CountExact(const std::u16string& text, const std::vector<std::u16string>& expected, bool show) {
  std::multiset<std::u16string> wanted(expected.begin(), expected.end());
  int exact = 0;
  for (const tovrin::TextRange& r : tovrin::WholeSentences(text)) {
    std::u16string found = text.substr(size_t(r.start), size_t(r.end - r.start));
    for (char16_t& c : found) if (c == u'\n') c = u' ';
    const auto it = wanted.find(found);
    if (it != wanted.end()) {
      ++exact;
      wanted.erase(it);
    } else if (show) {
      std::printf("  not a sentence of the list: %s\n", tovrin::Utf16ToUtf8(found).c_str());
    }
  }
  return exact;
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : SENTENCES_PATH;
  const std::vector<std::u16string> sentences = ReadSentences(path);
  if (sentences.empty()) {
    std::printf("sentence_accuracy: no sentences in %s\n", path);
    return 1;
  }
  std::u16string paragraph;
  for (const std::u16string& s : sentences) paragraph += (paragraph.empty() ? u"" : u" ") + s;
  const double n = double(sentences.size());
  const int joined = CountExact(paragraph, sentences, true);
  const int wrapped = CountExact(Wrapped(paragraph, 60), sentences, false);
  std::printf("sentence_accuracy: %s\n", path);
  std::printf("  one paragraph        %d of %zu exact (%.1f %%)\n", joined, sentences.size(), 100 * joined / n);
  std::printf("  wrapped at 60        %d of %zu exact (%.1f %%)\n", wrapped, sentences.size(), 100 * wrapped / n);
  return 0;
}
