// How well scoring tells a sentence said from another one, with the
// recogniser leaning towards the sentence (as the program scores) and with
// its general model alone. Each everyday sentence is rendered by several
// voices and scored against its own text and against a different sentence
// of about the same length; prints, per voice and model, the lowest and
// mean percentage for the own text and the mean and highest for the other.
// eSpeak NG's voice, which the recogniser understands poorly, stands in for
// speech that is hard to recognise, as a learner's may be.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "core/text_codec.h"
#include "rendered_speech.h"
#include "scoring/recording_file.h"
#include "scoring/speech_decoder.h"
#include "scoring/word_matching.h"
#include "temp_dir.h"

namespace {

using namespace tovrin::scoring;

constexpr size_t kSentences = 15;
constexpr size_t kOtherStep = 7;  // the "different sentence" of sentence i is sentence i + 7

int Score(SpeechDecoder& decoder, bool favour, const std::vector<SentenceWord>& words, const Recording& take) {
  std::string error;
  decoder.FavourSentence(favour ? words : std::vector<SentenceWord>{}, &error);
  decoder.Start();
  decoder.Process(take.samples.data(), take.samples.size());
  const std::vector<std::string> heard = decoder.Finish();
  decoder.Settle();
  return MatchWords(words, heard, decoder.Hearable(words)).Percent().value_or(0);
}

struct Figures {
  std::vector<int> own, other;
  void Print(const char* voice, const char* model) const {
    const auto mean = [](const std::vector<int>& v) {
      return std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
    };
    std::printf("%-32s %-16s own text: lowest %3d %%, mean %5.1f %% | other text: mean %5.1f %%, highest %3d %%\n",
                voice, model, *std::min_element(own.begin(), own.end()), mean(own), mean(other),
                *std::max_element(other.begin(), other.end()));
  }
};

}  // namespace

int main() {
  std::vector<std::u16string> texts;
  std::ifstream in(BENCH_SENTENCES_PATH);
  for (std::string line; std::getline(in, line) && texts.size() < kSentences;)
    if (!line.empty()) texts.push_back(tovrin::Utf8ToUtf16(line));
  SpeechDecoder decoder;
  std::string error;
  if (!decoder.Load(InstalledModel(), &error)) {
    std::printf("%s\n", error.c_str());
    return 1;
  }
  tovrin::test::TempDir dir;
  for (std::u16string_view voice :
       {tovrin::test::kRmsVoice, tovrin::test::kSltVoice, std::u16string_view(u"eSpeak NG English (America)")}) {
    Figures favoured, general;
    for (size_t i = 0; i < texts.size(); ++i) {
      const std::string path = dir.File(std::to_string(i) + ".wav");
      if (!tovrin::test::RenderSentence(voice, texts[i], path, &error)) {
        std::printf("%s\n", error.c_str());
        return 1;
      }
      const Recording take = *ReadRecordingFile(path).recording;
      const std::vector<SentenceWord> own = SentenceWords(texts[i]);
      const std::vector<SentenceWord> other = SentenceWords(texts[(i + kOtherStep) % texts.size()]);
      favoured.own.push_back(Score(decoder, true, own, take));
      favoured.other.push_back(Score(decoder, true, other, take));
      general.own.push_back(Score(decoder, false, own, take));
      general.other.push_back(Score(decoder, false, other, take));
    }
    const std::string name = tovrin::Utf16ToUtf8(voice);
    favoured.Print(name.c_str(), "sentence model");
    general.Print(name.c_str(), "general model");
  }
  return 0;
}
