// tovrin-say reads through the pronunciation dictionary: a rule "cat" ->
// "dog" of --lexicon FILE.csv is heard as "dog" by a speech recogniser,
// while the word events and the subtitles still say "cat" at its own place.
// Both engines are tried, eSpeak NG with a respelling and with phonemes.
// The database's rules, --no-lexicon and bad files are tried too: the
// engines are deterministic, so a text read through rules gives exactly
// the audio of the text the rules make of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "library/lexicon_store.h"
#include "library/article_store.h"
#include "say_process.h"
#include "wav_reader.h"
#include "scoring/recogniser.h"
#include "scoring/recording_file.h"
#include "scoring/sentence_words.h"

namespace tovrin {
namespace {

using test::ProcessResult;

constexpr const char* kSentence = "The cat sat on the mat.";
// The recogniser hears eSpeak NG's British voice far better than its American one.
constexpr const char* kEspeak = "eSpeak NG English (Great Britain)";
constexpr const char* kRms = "Flite English (America) rms";

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

bool Has(const std::vector<std::string>& words, const std::string& word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

class SayLexiconTest : public test::SayProcessTest {
 protected:
  static void SetUpTestSuite() { recogniser = new scoring::Recogniser; }
  static void TearDownTestSuite() { delete recogniser; }

  // What the recogniser hears in a rendered file. eSpeak NG's voice is
  // hard for it to hear with no help (it takes "The dog" for "but ah"), so
  // it leans towards the sentence as the rule makes it, "dog" in it. That
  // leaning alone does not make it hear "dog": the same sentence rendered
  // without the rule is the control.
  static std::vector<std::string> Heard(const std::string& wav) {
    const scoring::RecordingFile file = scoring::ReadRecordingFile(wav);
    EXPECT_TRUE(file.recording) << file.error;
    if (!file.recording) return {};
    const scoring::Recognition r =
        recogniser->Recognise(scoring::SentenceWords(u"The dog sat on the mat."), *file.recording);
    EXPECT_TRUE(r.ok) << r.error;
    return r.words;
  }

  // The events' lines of a render of kSentence, as "word@pos+len".
  static std::vector<std::string> EventSpans(const std::string& out) {
    std::vector<std::string> spans;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      const auto field = [&](const std::string& key) {
        const size_t at = line.find("\"" + key + "\":");
        if (at == std::string::npos) return std::string();
        size_t from = at + key.size() + 3, to = from;
        if (line[from] == '"') to = line.find('"', ++from);
        else to = line.find_first_of(",}", from);
        return line.substr(from, to - from);
      };
      spans.push_back(field("word") + "@" + field("pos") + "+" + field("len"));
    }
    return spans;
  }

  static inline scoring::Recogniser* recogniser = nullptr;
};

struct VoiceCase {
  const char* name;
  const char* voice;
  const char* csv;
};

const VoiceCase kVoiceCases[] = {
    {"FliteRespelling", kRms, "word,say\ncat,dog\n"},
    {"EspeakRespelling", kEspeak, "word,say\ncat,dog\n"},
    {"EspeakPhonemes", kEspeak, "word,say,whole_word,match_case\ncat,[[d'0g]],1,0\n"},
};

TEST_F(SayLexiconTest, ARuleIsHeardWhileEventsAndSubtitlesKeepTheWord) {
  const std::vector<std::string> expected = {"The@0+3", "cat@4+3", "sat@8+3", "on@12+2", "the@15+3", "mat@19+3"};
  for (const VoiceCase& c : kVoiceCases) {
    SCOPED_TRACE(c.name);
    const std::string csv = work.File(std::string(c.name) + ".csv");
    WriteText(csv, c.csv);
    const std::string wav = work.File(std::string(c.name) + ".wav"), srt = work.File(std::string(c.name) + ".srt");
    const ProcessResult r = Say({"-v", c.voice, "--lexicon", csv, "--events", "-o", wav, "--srt", srt, kSentence});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(EventSpans(r.out), expected);
    EXPECT_NE(ReadText(srt).find(kSentence), std::string::npos) << ReadText(srt);
    const std::vector<std::string> heard = Heard(wav);
    EXPECT_TRUE(Has(heard, "dog")) << testing::PrintToString(heard);
    EXPECT_FALSE(Has(heard, "cat")) << testing::PrintToString(heard);

    const std::string plain = work.File(std::string(c.name) + "-plain.wav");
    const ProcessResult control = Say({"-v", c.voice, "--no-lexicon", "-o", plain, kSentence});
    ASSERT_EQ(control.exitCode, 0) << control.err;
    EXPECT_FALSE(Has(Heard(plain), "dog")) << "heard without the rule: " << testing::PrintToString(Heard(plain));
  }
}

// Spoken aloud, the events are moved back onto the words as written too.
TEST_F(SayLexiconTest, SpokenAloudTheEventsKeepTheWord) {
  const std::string csv = work.File("aloud.csv");
  WriteText(csv, "word,say\ncat,gee pee ell\n");
  const ProcessResult r = Say({"-v", "kal16", "--lexicon", csv, "--events", kSentence});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(EventSpans(r.out),
            (std::vector<std::string>{"The@0+3", "cat@4+3", "sat@8+3", "on@12+2", "the@15+3", "mat@19+3"}));
}

// The audio of a render of `text` with the given options, read back.
struct Rendered {
  ProcessResult result;
  std::vector<int16_t> samples;
};

class SayLexiconAudioTest : public test::SayProcessTest {
 protected:
  Rendered Render(const std::string& name, const std::string& text, std::vector<std::string> options) {
    const std::string wav = work.File(name + ".wav");
    options.insert(options.end(), {"-v", "kal16", "-o", wav, text});
    Rendered r{Say(options), {}};
    r.samples = test::ReadWav(wav).samples;
    return r;
  }
  void StoreRules(const std::vector<LexiconRule>& rules) {
    CArticleStore articles;
    articles.SetPath(home.File("UserStorage.db"));
    ASSERT_TRUE(articles.CreateTable());
    CLexiconStore store;
    store.SetPath(home.File("UserStorage.db"));
    ASSERT_TRUE(store.SaveRules(rules)) << store.lastError();
  }
};

TEST_F(SayLexiconAudioTest, TheDatabasesRulesApplyUnlessTurnedOffAndAFilesComeOnTop) {
  StoreRules({{"cat", "dog"}, {"sat", "ran"}});
  const std::string csv = work.File("rug.csv");
  WriteText(csv, "say,word,note\r\nrug,mat,ignored\r\nlay,SAT,\r\n");
  const std::string phonemes = work.File("phonemes.csv");
  WriteText(phonemes, "word,say\ncat,[[d'0g]]\n");
  struct Case {
    const char* name;
    std::vector<std::string> options;
    const char* sameAs;  // the text whose plain reading it must equal
  };
  const Case cases[] = {
      {"Database", {}, "The dog ran on the mat."},
      {"Off", {"--no-lexicon"}, "The cat sat on the mat."},
      {"FileOnTopInPlaceOfTheSameWord", {"--lexicon", csv}, "The dog lay on the rug."},
      // A Flite voice reads a word whose rule is phonemes as written.
      {"PhonemesPassedOverByFlite", {"--lexicon", phonemes}, "The cat ran on the mat."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Rendered through = Render(c.name, kSentence, c.options);
    ASSERT_EQ(through.result.exitCode, 0) << through.result.err;
    const Rendered plain = Render(std::string(c.name) + "-plain", c.sameAs, {"--no-lexicon"});
    ASSERT_EQ(plain.result.exitCode, 0) << plain.result.err;
    ASSERT_FALSE(plain.samples.empty());
    EXPECT_TRUE(through.samples == plain.samples) << "not the audio of \"" << c.sameAs << "\"";
  }
}

TEST_F(SayLexiconAudioTest, ABadLexiconFileIsOneLineAndNoAudio) {
  struct Case {
    const char* name;
    const char* bytes;  // null: no such file
    int exitCode;
    const char* said;   // in the message
  };
  const Case cases[] = {
      {"Missing", nullptr, 6, "cannot read the lexicon"},
      {"NotUtf8", "word,say\ncaf\xE9,cafe\n", 6, "UTF-8"},
      {"NoSayColumn", "word,reading\ncat,dog\n", 6, "say"},
      {"Loop", "word,say\ncat,big cat\n", 6, "一再替换"},
      {"EmptySay", "word,say\ncat,\n", 6, "请填写读法"},
      {"TwiceInTheFile", "word,say\nmat,rug\nMAT,mop\n", 6, "已经有读法了"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string csv = work.File(std::string(c.name) + ".csv");
    if (c.bytes) WriteText(csv, c.bytes);
    const std::string wav = work.File(std::string(c.name) + ".wav");
    const ProcessResult r = Say({"-v", "kal16", "--lexicon", csv, "-o", wav, kSentence});
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(test::Lines(r.err).size(), 1u) << r.err;
    EXPECT_TRUE(r.err.starts_with("tovrin-say: ")) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(wav));
  }
  const ProcessResult both = Say({"--lexicon", work.File("Loop.csv"), "--no-lexicon", "-o", work.File("x.wav"), "x"});
  EXPECT_EQ(both.exitCode, 2) << both.err;
}

}  // namespace
}  // namespace tovrin
