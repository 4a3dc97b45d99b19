/*
 * Runs pocketsphinx over one utterance at a time, leaning it towards an expected sentence. Load
 * must succeed first, since the other methods use the decoder without checking it; FavourSentence
 * then chooses the search, and Start, Process and Finish carry the audio through. An utterance is
 * cut at pauses into stretches, each a pocketsphinx utterance of its own, whose words gather in
 * heard_. Finish leaves the last stretch open, and the next Start or change of sentence closes it
 * and discards its result.
 */
#include "scoring/speech_decoder.h"

#include <pocketsphinx.h>
#include <sphinxbase/ngram_model.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "scoring/sentence_language_model.h"
#include "scoring/word_forms.h"

namespace tovrin::scoring {

namespace {

constexpr const char* kModelFolder = "/usr/share/pocketsphinx/model/en-us";
// pocketsphinx names the search of the general model it loads at start.
constexpr const char* kGeneralSearch = "_default";
constexpr const char* kSentenceSearch = "sentence";
// How much of the mixed model's probability the sentence's own model has.
constexpr float kSentenceWeight = 0.5f;

bool Readable(const std::string& path) { return access(path.c_str(), R_OK) == 0; }

// An ARPA text as a language model; ngram_model_read wants a file.
ngram_model_t* ReadArpa(cmd_ln_t* config, logmath_t* logmath, const std::string& arpa, std::string* error) {
  std::string path = (std::filesystem::temp_directory_path() / "tovrin-sentence-XXXXXX").string();
  const int fd = mkstemp(path.data());
  if (fd < 0) return *error = "cannot write the sentence's language model in " + path, nullptr;
  // A short write counts as failure, so a truncated model is never parsed. The file is removed
  // once read, whether or not the model was accepted.
  const bool written = write(fd, arpa.data(), arpa.size()) == ssize_t(arpa.size());
  close(fd);
  ngram_model_t* model = written ? ngram_model_read(config, path.c_str(), NGRAM_ARPA, logmath) : nullptr;
  unlink(path.c_str());
  if (!model) *error = "the recogniser refused the sentence's language model";
  return model;
}

}  // namespace

RecogniserModel InstalledModel() {
  const std::string folder = kModelFolder;
  return {folder + "/en-us", folder + "/en-us.lm.bin", folder + "/cmudict-en-us.dict"};
}

// The decoder holds its own reference to the configuration, so both are released.
SpeechDecoder::~SpeechDecoder() {
  if (decoder_) ps_free(decoder_);
  if (config_) cmd_ln_free_r(config_);
}

bool SpeechDecoder::Load(const RecogniserModel& model, std::string* error) {
  // pocketsphinx ends the process on some missing files: look first.
  for (const std::string* part : {&model.languageModel, &model.dictionary})
    if (!Readable(*part)) return *error = "the speech recogniser's model is missing: " + *part, false;
  // The acoustic model is a folder, so a file inside it stands for the whole.
  if (!Readable(model.acousticModel + "/mdef"))
    return *error = "the speech recogniser's model is missing: " + model.acousticModel, false;
  config_ =
      cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", model.acousticModel.c_str(), "-lm",
                  model.languageModel.c_str(), "-dict", model.dictionary.c_str(), "-logfn", "/dev/null", nullptr);
  decoder_ = config_ ? ps_init(config_) : nullptr;
  if (!decoder_) *error = "the speech recogniser cannot load its model from " + model.acousticModel;
  return decoder_ != nullptr;
}

// pocketsphinx returns the word's phones as a string the caller must free, or null for a word not
// in its dictionary; only that difference is used.
bool SpeechDecoder::Knows(const std::string& word) const {
  char* phones = ps_lookup_word(decoder_, word.c_str());
  std::free(phones);
  return phones != nullptr;
}

// Prefers the word's own spelling, then the first form whose tokens are all in the dictionary:
// "twenty five" serves only if both words are known. An empty result marks the word as one that
// cannot be heard.
std::vector<std::string> SpeechDecoder::DictionaryTokens(const SentenceWord& word) const {
  const std::string spelling = DictionarySpelling(word.text);
  if (Knows(spelling)) return {spelling};
  for (const WordSequence& form : word.forms) {
    bool known = true;
    for (const std::string& token : form) known = known && Knows(token);
    if (known) return form;
  }
  return {};
}

std::vector<bool> SpeechDecoder::Hearable(const std::vector<SentenceWord>& words) const {
  std::vector<bool> hearable;
  for (const SentenceWord& word : words) hearable.push_back(!DictionaryTokens(word).empty());
  return hearable;
}

// favoured_ is forgotten along with the sentence search; otherwise the next FavourSentence for the
// same sentence would return early with the general model still in use.
bool SpeechDecoder::UseGeneralModel() {
  favoured_.clear();
  return ps_set_search(decoder_, kGeneralSearch) == 0;
}

// A word without known tokens adds nothing to the path, so its neighbours become adjacent in the
// bigrams. Known tokens of each form go in as alternatives, including those of forms not chosen
// for the path.
std::string SpeechDecoder::SentenceModelOf(const std::vector<SentenceWord>& words) const {
  std::vector<std::string> path, alternatives;
  for (const SentenceWord& word : words) {
    const std::vector<std::string> tokens = DictionaryTokens(word);
    path.insert(path.end(), tokens.begin(), tokens.end());
    for (const WordSequence& form : word.forms)
      for (const std::string& token : form)
        if (Knows(token)) alternatives.push_back(token);
  }
  return SentenceLanguageModel(path, alternatives);
}

bool SpeechDecoder::FavourSentence(const std::vector<SentenceWord>& words, std::string* error) {
  if (inUtterance_) return *error = "an utterance is under way", false;
  const std::string arpa = SentenceModelOf(words);
  // The same text means the same model is already in use, so preparing a sentence and then
  // beginning it builds the model once.
  if (arpa == favoured_ && !arpa.empty()) return true;
  EndStretch(false);  // pocketsphinx changes its search only between utterances
  // The sentence search is replaced below: the decoder must not point at it then.
  if (!UseGeneralModel()) return *error = "the recogniser has no general language model", false;
  // No word of the sentence is in the dictionary: the general model alone serves, and this is not
  // an error.
  if (arpa.empty()) return true;
  if (!MixIn(arpa, error)) {
    // MixIn can fail after installing part of its work, so the general search is chosen again.
    UseGeneralModel();
    return false;
  }
  favoured_ = arpa;
  return true;
}

bool SpeechDecoder::MixIn(const std::string& arpa, std::string* error) {
  ngram_model_t* general = ps_get_lm(decoder_, kGeneralSearch);
  ngram_model_t* sentence = general ? ReadArpa(config_, ps_get_logmath(decoder_), arpa, error) : nullptr;
  if (!sentence) return false;
  // ps_get_lm lends its model without a new reference. The extra one taken here is what the set
  // will release, leaving the decoder's own intact.
  ngram_model_t* models[] = {ngram_model_retain(general), sentence};
  const char* names[] = {"general", "sentence"};
  // The weights add up to 1. A word with probability 0.2 in the sentence model and 0.01 in the
  // general one gets 0.5 * 0.2 + 0.5 * 0.01 = 0.105.
  const float32 weights[] = {1 - kSentenceWeight, kSentenceWeight};
  // The set owns the two models; the search keeps its own reference to the set.
  ngram_model_t* mixed = ngram_model_set_init(config_, models, const_cast<char**>(names), weights, 2);
  const bool set =
      mixed && ps_set_lm(decoder_, kSentenceSearch, mixed) == 0 && ps_set_search(decoder_, kSentenceSearch) == 0;
  // Gives up this function's reference, whether or not the search took the set.
  if (mixed) ngram_model_free(mixed);
  if (!set) *error = "the recogniser cannot use the sentence's language model";
  return set;
}

// Closes any stretch the last utterance left open, since pocketsphinx cannot start one inside
// another. inUtterance_ spans the whole turn, inStretch_ only the part between two pauses.
bool SpeechDecoder::Start() {
  EndStretch(false);
  heard_.clear();
  inSpeech_ = false;
  inStretch_ = ps_start_utt(decoder_) == 0;
  inUtterance_ = inStretch_;
  return inUtterance_;
}

bool SpeechDecoder::Process(const int16_t* samples, size_t count) {
  if (!inUtterance_ || !inStretch_) return false;
  // The two FALSE values mean that the audio is searched as it arrives and that more may follow.
  if (ps_process_raw(decoder_, samples, count, FALSE, FALSE) < 0) return false;
  const bool speech = ps_get_in_speech(decoder_);
  // Only the change from speech to silence ends a stretch, so silence before the first word does
  // not. A new stretch opens at once to take the audio after the pause.
  if (inSpeech_ && !speech) {  // a stretch of speech ended: its full passes now
    EndStretch(true);
    inStretch_ = ps_start_utt(decoder_) == 0;
  }
  inSpeech_ = speech;
  return inStretch_;
}

// Stretches already ended have put their words in heard_, so only the open one is added. Without a
// running utterance the result is empty.
std::vector<std::string> SpeechDecoder::Finish() {
  if (!inUtterance_) return {};
  inUtterance_ = false;
  if (inStretch_) AddHypothesis();  // the first pass so far: no waiting for the full ones
  return std::move(heard_);
}

// With `keep` false the stretch is closed and its words are dropped. The flag is cleared first, so
// even a failed end is not tried twice.
void SpeechDecoder::EndStretch(bool keep) {
  if (!inStretch_) return;
  inStretch_ = false;
  if (ps_end_utt(decoder_) == 0 && keep) AddHypothesis();
}

void SpeechDecoder::AddHypothesis() {
  int32 score = 0;
  const char* hypothesis = ps_get_hyp(decoder_, &score);
  // The hypothesis is null when nothing was recognised; the empty text then adds no words.
  std::istringstream in(hypothesis ? hypothesis : "");
  for (std::string word; in >> word;) {
    if (word.front() == '<' || word.front() == '[' || word.front() == '+') continue;  // silence, noise
    // The dictionary numbers further pronunciations, as in "read(2)"; cutting at the bracket
    // leaves "read", which can be matched.
    if (const size_t variant = word.find('('); variant != std::string::npos) word.erase(variant);
    heard_.push_back(word);
  }
}

}  // namespace tovrin::scoring
