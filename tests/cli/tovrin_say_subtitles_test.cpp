// tovrin-say's subtitles as a user gets them: one cue for each whole
// sentence of a list joined into one paragraph, the same cues (and the same
// audio) when that paragraph is hard-wrapped, hard breaks still ending a
// cue, and practice that repeats whole sentences.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "say_process.h"

namespace tovrin::test {
namespace {

std::vector<std::string> ListSentences(const std::string& file) {
  std::ifstream in(TOVRIN_TEST_DATA "/sentences/" + file);
  std::vector<std::string> sentences;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) sentences.push_back(line);
  return sentences;
}

std::string Joined(const std::vector<std::string>& sentences) {
  std::string paragraph;
  for (const std::string& s : sentences) paragraph += (paragraph.empty() ? "" : " ") + s;
  return paragraph;
}

// The last blank before the column becomes the line break, as mail programs wrap.
std::string WrappedAt(const std::string& text, size_t columns) {
  std::string wrapped = text;
  size_t lineStart = 0;
  while (wrapped.size() - lineStart > columns) {
    const size_t cut = wrapped.rfind(' ', lineStart + columns);
    if (cut == std::string::npos || cut <= lineStart) break;
    wrapped[cut] = '\n';
    lineStart = cut + 1;
  }
  return wrapped;
}

// The text lines of an SRT file: the line after each "a --> b" line.
std::vector<std::string> CueTexts(const std::string& srt) {
  std::vector<std::string> texts;
  const std::vector<std::string> lines = Lines(srt);
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i].find(" --> ") != std::string::npos) texts.push_back(lines[i + 1]);
  return texts;
}

// The samples of an audio file; its tags (which name the file) left out.
std::vector<short> Samples(const std::string& path) {
  SF_INFO info = {};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return {};
  std::vector<short> samples(size_t(info.frames * info.channels));
  samples.resize(size_t(sf_read_short(file, samples.data(), sf_count_t(samples.size()))));
  sf_close(file);
  return samples;
}

class TovrinSaySubtitlesTest : public SayProcessTest {
 protected:
  // The SRT of the text rendered from a file, and the audio's samples.
  std::pair<std::string, std::vector<short>> Render(const std::string& name, const std::string& text,
                                             std::vector<std::string> more = {}) {
    WriteFile(work.File(name + ".txt"), text);
    std::vector<std::string> args = {"-f", work.File(name + ".txt"), "-o", work.File(name + ".wav"),
                                     "--srt", work.File(name + ".srt")};
    args.insert(args.end(), more.begin(), more.end());
    const ProcessResult r = Say(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return {ReadFile(work.File(name + ".srt")), Samples(work.File(name + ".wav"))};
  }
};

class ListSubtitles : public TovrinSaySubtitlesTest, public testing::WithParamInterface<const char*> {};

TEST_P(ListSubtitles, EverySentenceIsACueAndWrappingChangesNothing) {
  const std::vector<std::string> sentences = ListSentences(GetParam());
  ASSERT_GE(sentences.size(), 50u);
  const std::string paragraph = Joined(sentences);
  const std::string wrapped = WrappedAt(paragraph, 60);
  ASSERT_GT(std::count(wrapped.begin(), wrapped.end(), '\n'), 40);
  const auto [oneSrt, oneAudio] = Render("one", paragraph);
  const auto [wrappedSrt, wrappedAudio] = Render("wrapped", wrapped);
  EXPECT_EQ(CueTexts(oneSrt), sentences);
  // The soft breaks are read as the spaces they stand for: the same audio, so the same times.
  EXPECT_EQ(wrappedSrt, oneSrt);
  ASSERT_GT(oneAudio.size(), 44100u * 60) << "a minute of speech at least";
  EXPECT_EQ(wrappedAudio.size(), oneAudio.size());
  EXPECT_TRUE(wrappedAudio == oneAudio) << "the wrapped text sounds different";
}

INSTANTIATE_TEST_SUITE_P(Files, ListSubtitles, testing::Values("mail_and_reports.txt", "everyday.txt"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::erase_if(name, [](char c) { return c == '_' || c == '.'; });
                           return name;
                         });

TEST_F(TovrinSaySubtitlesTest, HardBreaksEndACueAndSoftOnesDoNot) {
  const std::string text =
      "Chapter One\n\n"
      "When the guests had all arrived at the house on the hill, Dr.\n"
      "Brown met them at the door and showed them into the garden.\n"
      "It was 9 a.m. and the sun was already warm.\n\n"
      "Bring the following things with you to the first lesson\n"
      "- a pen\n"
      "- a notebook\n";
  EXPECT_EQ(CueTexts(Render("mixed", text).first),
            (std::vector<std::string>{"Chapter One",
                                      "When the guests had all arrived at the house on the hill, Dr. Brown met them "
                                      "at the door and showed them into the garden.",
                                      "It was 9 a.m. and the sun was already warm.",
                                      "Bring the following things with you to the first lesson", "- a pen",
                                      "- a notebook"}));
}

TEST_F(TovrinSaySubtitlesTest, PracticeRepeatsWholeSentences) {
  const std::string text = "Dr. Brown met Mr. Smith at the U.S. Embassy. It cost $19.99, i.e. too much.";
  EXPECT_EQ(CueTexts(Render("practice", text, {"--repeat", "2", "--gap", "0"}).first),
            (std::vector<std::string>{"Dr. Brown met Mr. Smith at the U.S. Embassy.",
                                      "Dr. Brown met Mr. Smith at the U.S. Embassy.",
                                      "It cost $19.99, i.e. too much.", "It cost $19.99, i.e. too much."}));
}

}  // namespace
}  // namespace tovrin::test
