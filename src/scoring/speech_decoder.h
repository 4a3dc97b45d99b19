#pragma once
// pocketsphinx's decoder with the US English model: loads the model, leans
// towards one sentence at a time, and turns 16 kHz mono audio, fed as it is
// recorded, into the words it heard. Not thread-safe: one thread (the
// recogniser's worker) makes every call.
//
// pocketsphinx's best passes (a second search over the whole stretch and
// a lattice) run only when a stretch of speech ends, and cost about a
// tenth of its length. So the audio is cut where the decoder's own voice
// detector hears speech stop: each stretch gets its full passes during the
// recording, and Finish takes only the first pass of the stretch still
// under way, leaving its full passes to be dropped later, off the clock.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scoring/sentence_words.h"

struct ps_decoder_s;
struct cmd_ln_s;

namespace tovrin::scoring {

// The model's three parts.
struct RecogniserModel {
  std::string acousticModel;  // a folder
  std::string languageModel;
  std::string dictionary;
};

// The files of the Debian package pocketsphinx-en-us.
RecogniserModel InstalledModel();

class SpeechDecoder {
 public:
  SpeechDecoder() = default;
  ~SpeechDecoder();
  SpeechDecoder(const SpeechDecoder&) = delete;
  SpeechDecoder& operator=(const SpeechDecoder&) = delete;

  // Reads the model (about half a second); false with a readable reason.
  bool Load(const RecogniserModel& model, std::string* error);
  bool loaded() const { return decoder_ != nullptr; }

  // For each word, whether some form of it is in the dictionary.
  std::vector<bool> Hearable(const std::vector<SentenceWord>& words) const;
  // Mixes a model of these words into the general one for the utterances
  // that follow (a few hundred milliseconds; nothing to do when the words
  // are the last ones again); no words: the general model alone. Refused
  // between Start and Finish.
  bool FavourSentence(const std::vector<SentenceWord>& words, std::string* error);

  // One utterance: Start, Process as audio comes, Finish for the words.
  bool Start();
  bool Process(const int16_t* samples, size_t count);
  std::vector<std::string> Finish();
  // Drops what is left of the last utterance: one never finished, or the
  // full passes of the stretch Finish took only the first pass of.
  void Settle() {
    inUtterance_ = false;
    EndStretch(false);
  }

 private:
  // Ends pocketsphinx's present stretch; its words go to heard_ when `keep`.
  void EndStretch(bool keep);
  void AddHypothesis();
  bool Knows(const std::string& word) const;
  // The dictionary's tokens for a word: the word itself when known, else
  // its first form whose tokens it all knows; empty when none.
  std::vector<std::string> DictionaryTokens(const SentenceWord& word) const;
  bool UseGeneralModel();
  // The sentence's bigram model over the dictionary's spellings of its words.
  std::string SentenceModelOf(const std::vector<SentenceWord>& words) const;
  // Makes the mix of the general model and this one the decoder's search.
  bool MixIn(const std::string& arpa, std::string* error);

  ps_decoder_s* decoder_ = nullptr;
  cmd_ln_s* config_ = nullptr;
  std::string favoured_;            // the language model now mixed in, as ARPA text
  bool inUtterance_ = false;        // between Start and Finish
  bool inStretch_ = false;          // pocketsphinx has an utterance started
  bool inSpeech_ = false;           // its voice detector heard speech in the last audio
  std::vector<std::string> heard_;  // the words of the stretches ended
};

}  // namespace tovrin::scoring
