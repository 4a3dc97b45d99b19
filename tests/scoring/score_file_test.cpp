// Scoring recordings that a real voice made: a sentence's own text comes
// through, another sentence's does not, silence is no speech.
#include "scoring/score_file.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <map>
#include <memory>

#include "core/text_codec.h"
#include "recognising_test.h"
#include "rendered_speech.h"
#include "scoring/score_report.h"
#include "temp_dir.h"

namespace tovrin::scoring {
namespace {

// The name is both the test parameter and the stem of the recording's file, so it must be unique
// and made of characters that googletest allows in test names.
struct Sentence {
  const char* name;
  std::u16string_view voice;
  std::u16string text;
};

// Built on first use and kept until the process ends, so the references that Named returns stay
// valid. "Numbers" has digits that the voice speaks as words, and "Contractions" has both the
// typographic and the ASCII apostrophe.
const std::vector<Sentence>& Sentences() {
  static const std::vector<Sentence> sentences = {
      {"Weather", test::kRmsVoice, u"The weather was warm enough for the children to play outside all afternoon."},
      {"Window", test::kRmsVoice, u"She opened the window and listened to the birds singing in the garden."},
      {"Teacher", test::kRmsVoice, u"The teacher asked the students to write a short story about their holiday."},
      {"Grandmother", test::kRmsVoice, u"My grandmother tells wonderful stories about her life as a young girl."},
      {"Keys", test::kSltVoice, u"He forgot his keys at home and had to wait for his wife to return."},
      {"Doctor", test::kSltVoice, u"The doctor told him to rest for a few days and drink plenty of water."},
      {"Numbers", test::kRmsVoice, u"The museum opens at 9 and the tickets cost 12 dollars."},
      {"Contractions", test::kRmsVoice, u"I can\u2019t find my keys, and she won't help me look for them."},
  };
  return sentences;
}

class ScoreFileTest : public test::RecognisingTest {
 protected:
  static void SetUpTestSuite() {
    // The base goes first: it creates the folder that Path needs and the recogniser that Score
    // uses.
    RecognisingTest::SetUpTestSuite();
    for (const Sentence& s : Sentences()) {
      std::string error;
      // Failures are collected rather than stopping at the first, so the message names each
      // sentence that could not be rendered.
      if (!test::RenderSentence(s.voice, s.text, Path(s.name), &error)) renderError += error + "; ";
    }
  }
  // A fatal failure in SetUp makes googletest skip the test body, so no test scores recordings
  // from an incomplete set.
  void SetUp() override { ASSERT_TRUE(renderError.empty()) << renderError; }

  static std::string Path(const std::string& name) { return dir->File(name + ".wav"); }
  static const Sentence& Named(const std::string& name) {
    for (const Sentence& s : Sentences())
      if (name == s.name) return s;
    // A misspelt name in a parameter list ends up here and fails its test instead of scoring some
    // other sentence.
    throw std::invalid_argument(name);
  }
  static FileScore Score(std::u16string_view text, const std::string& path) {
    return ScoreRecordingFile(*recogniser, text, path);
  }
  // Joins the recognised words for failure messages only; no check depends on it.
  static std::string Heard(const FileScore& f) {
    std::string heard;
    for (const std::string& w : f.score.heard) heard += w + " ";
    return heard;
  }

  static inline std::string renderError;
};

class OwnTextTest : public ScoreFileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OwnTextTest, AtLeastNineTenthsOfTheWordsAreHeard) {
  const Sentence& s = Named(GetParam());
  const FileScore f = Score(s.text, Path(s.name));
  ASSERT_EQ(f.score.outcome, ScoreOutcome::Scored) << f.score.error;
  // When there is no percentage, 0 stands in for it, so that the check fails rather than passes.
  EXPECT_GE(f.score.match.Percent().value_or(0), 90) << Heard(f);
  // There is one mark for each word of the text, whether it was heard or not.
  EXPECT_EQ(f.score.match.marks.size(), f.words.size());
}

// These names repeat those in Sentences(): a sentence added there is rendered but not tested until
// it is listed here too.
INSTANTIATE_TEST_SUITE_P(Sentences, OwnTextTest,
                         ::testing::Values("Weather", "Window", "Teacher", "Grandmother", "Keys", "Doctor",
                                           "Numbers", "Contractions"),
                         [](const auto& info) { return std::string(info.param); });

// Both members are names from Sentences(): the first picks the audio, the second the text it is
// scored against.
struct Pair {
  const char* recording;
  const char* text;
};

class OtherTextTest : public ScoreFileTest, public ::testing::WithParamInterface<Pair> {};

// Sentences of about the same length that share only small words.
TEST_P(OtherTextTest, AtMostThreeTenthsOfTheWordsAreHeard) {
  const FileScore f = Score(Named(GetParam().text).text, Path(GetParam().recording));
  ASSERT_EQ(f.score.outcome, ScoreOutcome::Scored) << f.score.error;
  // The fallback is 100 here, the opposite of the one in OwnTextTest, because the limit is an
  // upper one: a missing percentage must fail this check too.
  EXPECT_LE(f.score.match.Percent().value_or(100), 30) << Heard(f);
}

// Each pair runs in both directions and shares one voice, so only the words differ, not the
// speaker.
INSTANTIATE_TEST_SUITE_P(Pairs, OtherTextTest,
                         ::testing::Values(Pair{"Weather", "Window"}, Pair{"Window", "Weather"},
                                           Pair{"Teacher", "Grandmother"}, Pair{"Grandmother", "Teacher"},
                                           Pair{"Keys", "Doctor"}, Pair{"Doctor", "Keys"}),
                         [](const auto& info) {
                           // Gives names such as WeatherAsWindow: the Weather recording scored as
                           // the Window text.
                           return std::string(info.param.recording) + "As" + info.param.text;
                         });

TEST_F(ScoreFileTest, SilenceIsNoSpeech) {
  // Without this check a file that was not written would show up below as a wrong outcome, since
  // an unreadable file gives Failed, not NoSpeech.
  ASSERT_TRUE(test::WriteSilence(3, dir->File("silence.wav")));
  const FileScore f = Score(Named("Weather").text, dir->File("silence.wav"));
  EXPECT_EQ(f.score.outcome, ScoreOutcome::NoSpeech);
  EXPECT_TRUE(f.score.match.marks.empty());
  // The report is this single line, with no line for each word and no score.
  EXPECT_EQ(ScoreReport(f.words, f.score), std::vector<std::string>{"no speech heard"});
}

TEST_F(ScoreFileTest, OtherFileTypesAreScoredAlike) {
  const test::WavContent wav = test::ReadWav(Path("Window"));
  ASSERT_TRUE(wav.Opened());
  // A libsndfile format is a container combined with a sample encoding. FLAC keeps the samples
  // exactly and Vorbis does not, so the loop asks for 90 percent again rather than the score of
  // the WAV.
  const std::map<std::string, int> types = {{"flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
                                            {"ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS}};
  for (const auto& [extension, format] : types) {
    const std::string path = dir->File("window." + extension);
    ASSERT_TRUE(test::CopyAs(wav, format, path)) << extension;
    const FileScore f = Score(Named("Window").text, path);
    ASSERT_EQ(f.score.outcome, ScoreOutcome::Scored) << extension << ": " << f.score.error;
    EXPECT_GE(f.score.match.Percent().value_or(0), 90) << extension << ": " << Heard(f);
  }
}

TEST_F(ScoreFileTest, TheReportListsEveryWordThenTheScore) {
  // The text has five words, which with the score line makes six report lines. "Tovrin" is left
  // out of the percentage: the other four are all heard, which gives 100 %. The recording goes on
  // after "warm", and those extra words do not lower the score.
  const FileScore f = Score(u"Tovrin: the weather was warm", Path("Weather"));
  const std::vector<std::string> report = ScoreReport(f.words, f.score);
  ASSERT_EQ(report.size(), 6u);
  EXPECT_EQ(report[0], "not scored\tTovrin") << "no form of it is in the recogniser's dictionary";
  EXPECT_EQ(report[1], "heard\tthe");
  EXPECT_EQ(report[4], "heard\twarm");
  EXPECT_EQ(report[5], "score: 100 %");
}

TEST_F(ScoreFileTest, AFileThatCannotBeReadSaysSo) {
  test::WriteFile(dir->File("not-audio.wav"), "this is no audio file");
  // One file exists but holds no audio despite its extension, the other does not exist; both must
  // set unreadable and name the path in the error.
  for (const std::string& path : {dir->File("not-audio.wav"), dir->File("missing.wav")}) {
    const FileScore f = Score(u"Hello", path);
    EXPECT_EQ(f.score.outcome, ScoreOutcome::Failed);
    EXPECT_TRUE(f.unreadable);
    EXPECT_NE(f.score.error.find(path), std::string::npos) << f.score.error;
  }
}

TEST_F(ScoreFileTest, ATextTooLongToMatchIsRefused) {
  std::u16string book;
  // The loop runs once more than kMaxScoredWords, giving the smallest text over the limit. The
  // message checked below spells the limit out as 2000, so a change of the constant needs a change
  // there.
  for (size_t i = 0; i <= kMaxScoredWords; ++i) book += u"word ";
  const FileScore f = Score(book, Path("Weather"));
  EXPECT_EQ(f.score.outcome, ScoreOutcome::Failed);
  EXPECT_NE(f.score.error.find("more than 2000 words"), std::string::npos) << f.score.error;
}

// Uses its own recogniser with only the dictionary path changed, outside the fixture, so the
// shared recogniser is untouched and no voice is needed. The silent file is readable, so the
// outcome must be Failed because of the model, with unreadable left false, and not NoSpeech.
TEST(RecogniserModelTest, AMissingModelIsAFailureNotACrash) {
  RecogniserModel model = InstalledModel();
  model.dictionary = "/nonexistent/cmudict.dict";
  Recogniser recogniser(model);
  test::TempDir dir;
  ASSERT_TRUE(test::WriteSilence(1, dir.File("silence.wav")));
  const FileScore f = ScoreRecordingFile(recogniser, u"Hello there", dir.File("silence.wav"));
  EXPECT_EQ(f.score.outcome, ScoreOutcome::Failed);
  EXPECT_FALSE(f.unreadable) << "the recogniser failed, not the file";
  EXPECT_NE(f.score.error.find("/nonexistent/cmudict.dict"), std::string::npos) << f.score.error;
}

}  // namespace
}  // namespace tovrin::scoring
