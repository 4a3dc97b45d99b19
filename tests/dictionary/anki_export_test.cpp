// The Anki export's text and its media names.
#include "dictionary/anki_export.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace tovrin::dictionary {
namespace {

AnkiNote Apple() {
  AnkiNote note;
  note.word = "apples";
  note.baseForm = "apple";
  note.ipa = "ˈæpəlz";
  note.senses = {"n. fruit with red or yellow or green skin", "n. native Eurasian tree"};
  note.chinese = {"n. 苹果\n苹果树", "苹果"};
  note.sentences = {"I ate two apples, then more \"Apples\".", "Apple pie <3 & tea"};
  return note;
}

// Splits at newlines and drops them. A newline at the end adds no empty last line, because the
// loop stops once start reaches the size, so the count of lines is the count of rows.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

TEST(AnkiExport, CsvWithHeaderHtmlFieldsAndSounds) {
  const AnkiExport out = MakeAnkiExport({Apple()}, AnkiSeparator::Comma);
  const std::vector<std::string> lines = Lines(out.text);
  // Three header lines and one note. The "\n" inside the Chinese field must have become a tag by
  // now, or the note would take a second line here.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "#separator:Comma");
  EXPECT_EQ(lines[1], "#html:true");
  EXPECT_EQ(lines[2], "#columns:单词,音标,释义,中文,例句,单词发音,例句发音");
  ASSERT_EQ(out.media.size(), 3u);
  // The sentences' sounds come before the word's in media, although the word's sound has the
  // earlier column in the row.
  const std::string word = out.media[2].fileName, first = out.media[0].fileName, second = out.media[1].fileName;
  EXPECT_EQ(out.media[2].text, "apples");
  EXPECT_EQ(out.media[0].text, "I ate two apples, then more \"Apples\".");
  // The sentence field is quoted because it holds commas and quotes, and its inner quotes are
  // doubled. Senses are joined by one <br>, Chinese entries by two, so a line break within an
  // entry stays distinct from the gap between entries. The second sentence lacks "apples", so its
  // base form is bold instead.
  EXPECT_EQ(lines[3],
            "apples,ˈæpəlz,n. fruit with red or yellow or green skin<br>n. native Eurasian tree,"
            "n. 苹果<br>苹果树<br><br>苹果,"
            "\"I ate two <b>apples</b>, then more \"\"<b>Apples</b>\"\".<br><b>Apple</b> pie &lt;3 &amp; tea\","
            "[sound:" + word + "],[sound:" + first + "][sound:" + second + "]");
}

TEST(AnkiExport, TsvKeepsTabsOutOfFields) {
  AnkiNote note = Apple();
  note.senses = {"n.\tfruit"};
  note.sentences = {"a\tb apples"};
  const std::vector<std::string> lines = Lines(MakeAnkiExport({note}, AnkiSeparator::Tab).text);
  EXPECT_EQ(lines[0], "#separator:Tab");
  EXPECT_EQ(lines[2], "#columns:单词\t音标\t释义\t中文\t例句\t单词发音\t例句发音");
  size_t tabs = 0;
  for (const char c : lines[3]) tabs += c == '\t';
  // Seven columns need six tabs. The tabs put into a sense and a sentence would make eight if they
  // were not turned into spaces.
  EXPECT_EQ(tabs, 6u) << lines[3];
  EXPECT_NE(lines[3].find("\tn. fruit\t"), std::string::npos);
  EXPECT_NE(lines[3].find("a b <b>apples</b>"), std::string::npos);
}

TEST(AnkiExport, TheSameTextSharesOneMediaFile) {
  AnkiNote a = Apple(), b = Apple();
  b.sentences = {a.sentences[0]};
  const AnkiExport out = MakeAnkiExport({a, b}, AnkiSeparator::Comma);
  // The first note needs two sentences and a word. The second repeats that word and the first
  // sentence, so the total stays at 3 instead of 5.
  EXPECT_EQ(out.media.size(), 3u);
}

TEST(AnkiExport, BoldWordOrElseItsBaseForm) {
  struct Case {
    const char* sentence;
    const char* word;
    const char* base;
    const char* html;
  };
  // Matching takes whole words and ignores case, so "Pineapples" is left alone. The base form
  // counts when the word itself is not found. In "x<y>" the tags must wrap the word while the
  // sentence's own brackets are escaped.
  const Case cases[] = {
      {"He ran home.", "ran", "run", "He <b>ran</b> home."},
      {"Pineapples are not apples.", "apples", "apple", "Pineapples are not <b>apples</b>."},
      {"An apple a day.", "apples", "apple", "An <b>apple</b> a day."},
      {"Don't stop; don't.", "don't", "", "<b>Don't</b> stop; <b>don't</b>."},
      {"No word here.", "apple", "", "No word here."},
      {"Café au lait, café!", "café", "", "<b>Café</b> au lait, <b>café</b>!"},
      {"x<y>", "y", "", "x&lt;<b>y</b>&gt;"},
      {"", "apple", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SentenceWithBoldWord(c.sentence, c.word, c.base), c.html) << c.sentence;
}

TEST(AnkiExport, MediaNamesAreSafeStableAndUnique) {
  const std::regex safe("tovrin-[a-z]+-[a-z0-9-]{1,32}-[0-9a-f]{16}\\.mp3");
  // Some texts differ just by case or a trailing space, and the two long ones differ past the 32
  // characters that the middle part can hold. The empty and the Chinese text must still fill that
  // part with at least one allowed character.
  const std::string texts[] = {"apple", "Apple", "apple ", "../../etc/passwd", "苹果", "",
                               "a very long sentence that goes on and on well past thirty-two letters",
                               "a very long sentence that goes on and on well past thirty-two letters!"};
  std::set<std::string> names;
  for (const std::string& t : texts) {
    const std::string name = MediaFileName("word", t);
    EXPECT_TRUE(std::regex_match(name, safe)) << name;
    EXPECT_EQ(name, MediaFileName("word", t));
    names.insert(name);
  }
  // The set merges equal names, so a full count proves that no two texts collide.
  EXPECT_EQ(names.size(), std::size(texts));
  EXPECT_NE(MediaFileName("word", "apple"), MediaFileName("sentence", "apple"));
}

TEST(AnkiExport, NoteFromACard) {
  WordCard card;
  card.word = "ran";
  card.baseForms = {"run"};
  card.ipa = "ɹˈæn";
  // Both definitions sit under one part of speech, yet the note must give two senses, each with
  // its own "v. " in front.
  card.senses = {{PartOfSpeech::Verb, {{"run", {}, "move fast"}, {"run", {}, "flee"}}}};
  card.entries = {{"英汉", "run", "v. 跑"}};
  const AnkiNote note = AnkiNoteFromCard(card, {"He ran."});
  EXPECT_EQ(note.baseForm, "run");
  EXPECT_EQ(note.senses, (std::vector<std::string>{"v. move fast", "v. flee"}));
  EXPECT_EQ(note.chinese, (std::vector<std::string>{"v. 跑"}));
  EXPECT_EQ(note.sentences, (std::vector<std::string>{"He ran."}));
}

}  // namespace
}  // namespace tovrin::dictionary
