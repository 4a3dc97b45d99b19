#include "word_test_text.h"

#include <QString>
#include <fstream>
#include <sstream>

namespace tovrin::speech::testing {

std::u16string ToUtf16(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toStdU16String();
}

std::string ToUtf8(std::u16string_view text) {
  return QString::fromUtf16(text.data(), qsizetype(text.size())).toUtf8().toStdString();
}

std::vector<std::string> WordTexts(std::u16string_view text, const std::vector<detail::TextSpan>& spans) {
  std::vector<std::string> words;
  for (const detail::TextSpan& s : spans) words.push_back(ToUtf8(text.substr(s.pos, s.len)));
  return words;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace tovrin::speech::testing
