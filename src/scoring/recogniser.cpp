/*
 * Runs speech decoding on one worker thread fed by a queue of tasks. The public calls post their
 * work and return at once, except Recognise, which waits for its result. The decoder, the current
 * utterance and its words are used inside tasks alone, so they need no lock; the mutex guards the
 * queue and the stop flag. An utterance is a Begin, some Feeds and a Finish or Cancel, matched by
 * its number.
 */
#include "scoring/recogniser.h"

#include <future>

namespace tovrin::scoring {

Recogniser::Recogniser(RecogniserModel model) : model_(std::move(model)), worker_(&Recogniser::Run, this) {}

Recogniser::~Recogniser() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Tasks still queued are thrown away, so a Done waiting among them is not called. The task
    // already running is finished before join returns.
    tasks_.clear();
  }
  wake_.notify_one();
  worker_.join();
}

void Recogniser::Post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void Recogniser::Run() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !tasks_.empty(); });
      if (stopping_) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    // Run outside the lock, so Post doesn't have to wait while the decoder works.
    task();
  }
}

bool Recogniser::EnsureLoaded() {
  // A load that left an error is not tried again; later calls return false at once, and Finish
  // hands out the stored error.
  if (!decoder_.loaded() && loadError_.empty()) decoder_.Load(model_, &loadError_);
  return decoder_.loaded();
}

// Without the sentence's model the general one decodes: a poorer result, not a failure.
void Recogniser::FavourOnWorker(const std::vector<SentenceWord>& words) {
  std::string ignored;
  if (EnsureLoaded()) decoder_.FavourSentence(words, &ignored);
}

void Recogniser::Preload() {
  Post([this] { EnsureLoaded(); });
}

void Recogniser::Prepare(std::vector<SentenceWord> words) {
  Post([this, words = std::move(words)] { FavourOnWorker(words); });
}

// The utterance in hand changes only on the worker, in the order of the
// calls: a Finish called before the next Begin still finds its utterance.
Recogniser::Utterance Recogniser::Begin(std::vector<SentenceWord> words) {
  const Utterance utterance = ++last_;
  Post([this, utterance, words = std::move(words)]() mutable {
    current_ = utterance;
    decoder_.Settle();
    FavourOnWorker(words);
    // Kept for Finish, which asks the decoder about these same words. The move must follow
    // FavourOnWorker, which still reads them.
    words_ = std::move(words);
    if (decoder_.loaded()) decoder_.Start();
  });
  return utterance;
}

void Recogniser::Feed(Utterance utterance, const int16_t* samples, size_t count) {
  // Copied because the task runs after Feed has returned, when the caller's buffer may be gone.
  std::vector<int16_t> audio(samples, samples + count);
  Post([this, utterance, audio = std::move(audio)] {
    if (utterance == current_ && decoder_.loaded()) decoder_.Process(audio.data(), audio.size());
  });
}

void Recogniser::Finish(Utterance utterance, Done done) {
  Post([this, utterance, done = std::move(done)] {
    const bool current = utterance == current_;
    // Zero means no utterance: a late Feed or a second Finish with this number no longer matches.
    if (current) current_ = 0;
    Recognition result;
    if (!current) {
      result.error = "the utterance was dropped before it ended";
    } else if (!decoder_.loaded()) {
      result.error = loadError_;
    } else {
      result.words = decoder_.Finish();
      result.hearable = decoder_.Hearable(words_);
      result.ok = true;
    }
    // Called on the worker thread, so a slow callback holds up the tasks behind it.
    done(std::move(result));
    decoder_.Settle();
  });
}

void Recogniser::Cancel(Utterance utterance) {
  // Takes effect in queue order: audio fed earlier is still decoded, and a later Finish reports
  // the utterance as dropped.
  Post([this, utterance] {
    if (utterance == current_) current_ = 0;
  });
}

// Must not be called from a Done callback: the worker would wait for a task queued behind itself.
// The promise may be captured by reference because get() blocks until it is set.
Recognition Recogniser::Recognise(std::vector<SentenceWord> words, const Recording& recording) {
  std::promise<Recognition> promise;
  std::future<Recognition> result = promise.get_future();
  const Utterance utterance = Begin(std::move(words));
  Feed(utterance, recording.samples.data(), recording.samples.size());
  Finish(utterance, [&promise](Recognition r) { promise.set_value(std::move(r)); });
  return result.get();
}

}  // namespace tovrin::scoring
