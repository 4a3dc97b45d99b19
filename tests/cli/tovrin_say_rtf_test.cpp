// tovrin-say on RTF files: it speaks the document's plain text, as the
// document reader gives it, and the positions of --events count in that text.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/text_codec.h"
#include "documents/open_document.h"
#include "run_process.h"
#include "temp_dir.h"

namespace tovrin {
namespace {

struct Event {
  size_t pos, len;
  std::string word;
};

std::vector<Event> ParseEvents(const std::string& out) {
  static const std::regex kLine(R"re(^\{"ms":\d+,"pos":(\d+),"len":(\d+),"word":"((?:[^"\\]|\\.)*)"\}$)re");
  std::vector<Event> events;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    EXPECT_TRUE(std::regex_match(line, m, kLine)) << line;
    if (!m.empty()) events.push_back({std::stoul(m[1]), std::stoul(m[2]), m[3]});
  }
  return events;
}

// The words of a text: stretches between white space, without the
// punctuation around them.
std::vector<std::u16string> Words(const std::u16string& text) {
  static const std::u16string kSpace = u" \t\r\n\u00A0\u2002\u2003\u2005";
  static const std::u16string kPunct = u".,;:!?\"'()“”‘’—–•·";
  std::vector<std::u16string> words;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find_first_of(kSpace, i);
    if (end == std::u16string::npos) end = text.size();
    std::u16string w = text.substr(i, end - i);
    while (!w.empty() && kPunct.find(w.back()) != std::u16string::npos) w.pop_back();
    while (!w.empty() && kPunct.find(w.front()) != std::u16string::npos) w.erase(0, 1);
    if (!w.empty()) words.push_back(w);
    i = end + 1;
  }
  return words;
}

class TovrinSayRtfTest : public testing::Test {
 protected:
  test::ProcessResult Say(const std::vector<std::string>& args, const std::string& input = "") {
    return test::RunProcess(TOVRIN_SAY_PATH, args, {{"TOVRIN_HOME", home.path()}}, input, scratch.path());
  }
  test::TempDir home, scratch, work;
};

// Each event names a stretch of the document's text as the document reader
// gives it (the text the window shows), no RTF shows through, and at least
// nine words in ten of the RTF reader's plain text are read (the engine may
// split a word or pass over a sign, never a run of text).
TEST_F(TovrinSayRtfTest, EventsCountInTheDocumentsPlainText) {
  for (const char* name : {"styles", "cp1253_greek", "mac_roman", "unicode", "cp932_sjis", "upr"}) {
    SCOPED_TRACE(name);
    const std::string rtf = std::string(TOVRIN_TEST_DATA "/rtf/") + name + ".rtf";
    const DocumentResult document = ReadDocumentFile(rtf);
    ASSERT_TRUE(document) << document.error.detail;
    const std::u16string plain = Utf8ToUtf16(WholeText(*document.document));
    const std::u16string fixture =
        Utf8ToUtf16(test::ReadFile(std::string(TOVRIN_TEST_DATA "/rtf/") + name + ".txt"));
    test::ProcessResult r = Say({"--events", "-f", rtf, "-o", work.File("out.wav")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<Event> events = ParseEvents(r.out);
    ASSERT_FALSE(events.empty());
    for (const Event& e : events) {
      ASSERT_LE(e.pos + e.len, plain.size()) << e.word;
      const std::u16string stretch = plain.substr(e.pos, e.len);
      EXPECT_EQ(Utf16ToUtf8(stretch), e.word);
      EXPECT_EQ(e.word.find('\\'), std::string::npos) << e.word;
    }
    const std::vector<std::u16string> words = Words(fixture);
    size_t covered = 0;
    size_t from = 0;
    for (const std::u16string& w : words) {
      const size_t at = plain.find(w, from);
      if (at == std::u16string::npos) continue;
      from = at + w.size();
      for (const Event& e : events)
        if (e.pos < at + w.size() && e.pos + e.len > at) {
          ++covered;
          break;
        }
    }
    EXPECT_GE(covered * 10, words.size() * 9) << covered << " of " << words.size() << " words read";
  }
}

TEST_F(TovrinSayRtfTest, StandardInputMayBeRtfToo) {
  test::ProcessResult r = Say({"--events", "-f", "-", "-o", work.File("in.wav")},
                              "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 Hello {\\b brave} world\\par}");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> words;
  for (const Event& e : ParseEvents(r.out)) words.push_back(e.word);
  EXPECT_EQ(words, (std::vector<std::string>{"Hello", "brave", "world"}));
  EXPECT_EQ(ParseEvents(r.out).back().pos, 12u) << "counted in \"Hello brave world\"";
}

TEST_F(TovrinSayRtfTest, TextThatOnlyMentionsRtfIsSpokenAsGiven) {
  test::ProcessResult r = Say({"--events", "-f", "-", "-o", work.File("t.wav")}, "Say {\\rtf1} aloud");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<Event> events = ParseEvents(r.out);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().word, "aloud");
  EXPECT_EQ(events.back().pos, 12u);
}

}  // namespace
}  // namespace tovrin
