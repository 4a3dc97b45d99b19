#pragma once
// Speech recognition off the caller's thread: one worker owns the decoder,
// loads its model the first time it is needed (or when Preload asks), and
// decodes each utterance as its audio arrives, so that when the learner's
// turn ends only the last moments remain to be decoded.
//
// Calls may come from any thread; the results come on the worker. One
// utterance is decoded at a time: beginning another drops the one before.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "scoring/recording.h"
#include "scoring/sentence_words.h"
#include "scoring/speech_decoder.h"

namespace tovrin::scoring {

struct Recognition {
  bool ok = false;
  std::string error;               // why not, when !ok (the model is missing ...)
  std::vector<std::string> words;  // what was heard, in order
  std::vector<bool> hearable;      // per sentence word: whether the recogniser can hear it at all
};

class Recogniser {
 public:
  using Utterance = uint64_t;
  using Done = std::function<void(Recognition)>;

  explicit Recogniser(RecogniserModel model = InstalledModel());
  // Waits for the task in hand (at most a model load); results still
  // pending are dropped without their Done being called.
  ~Recogniser();
  Recogniser(const Recogniser&) = delete;
  Recogniser& operator=(const Recogniser&) = delete;

  // Loads the model now, so the first utterance does not wait for it.
  void Preload();
  // Leans the decoder towards this sentence ahead of its utterance, e.g.
  // while the voice speaks it, so Begin finds that work done.
  void Prepare(std::vector<SentenceWord> words);

  // A new utterance of the sentence `words`.
  Utterance Begin(std::vector<SentenceWord> words);
  // 16 kHz mono audio of the utterance; ignored once it has ended or another began.
  void Feed(Utterance utterance, const int16_t* samples, size_t count);
  // No more audio: `done` follows on the worker, once, with what was heard
  // (or, for an utterance cancelled or followed by another Begin, an error).
  void Finish(Utterance utterance, Done done);
  // Drops the utterance and what it was fed.
  void Cancel(Utterance utterance);

  // The whole of a recording at once, waiting for the result.
  Recognition Recognise(std::vector<SentenceWord> words, const Recording& recording);

 private:
  void Post(std::function<void()> task);
  void Run();
  bool EnsureLoaded();
  void FavourOnWorker(const std::vector<SentenceWord>& words);

  const RecogniserModel model_;
  // Worker only:
  SpeechDecoder decoder_;
  std::string loadError_;
  std::vector<SentenceWord> words_;  // the utterance's sentence
  Utterance current_ = 0;            // 0 when none

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::atomic<Utterance> last_ = 0;
  std::thread worker_;  // last: starts once everything above exists
};

}  // namespace tovrin::scoring
