// The engine thread: one worker that owns every eSpeak NG call.
#include "speech/runtime/espeak_engine.h"

#include <espeak-ng/speak_lib.h>

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "speech/runtime/rate_mapping.h"
#include "speech/runtime/result_codes.h"
#include "speech/runtime/sentence_text.h"

namespace tovrin::speech::detail {
namespace {

// Audio arrives from the engine in chunks of this length.
constexpr int kChunkMs = 20;
// Plain text is handed to the engine in pieces of at least this many units:
// eSpeak starts speaking a piece at once, whatever its length.
constexpr size_t kPieceLength = 2048;

// Set only on the engine thread, for the duration of one espeak_Synth call.
EngineSink* currentSink = nullptr;

void ReportEvents(EngineSink& sink, const espeak_EVENT* events) {
  for (const espeak_EVENT* e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
    if (e->type == espeakEVENT_WORD)
      sink.OnMark(EngineSink::Mark::Word, e->text_position, e->length, uint64_t(e->sample));
    else if (e->type == espeakEVENT_SENTENCE)
      sink.OnMark(EngineSink::Mark::Sentence, e->text_position, e->length, uint64_t(e->sample));
  }
}

int SynthCallback(short* wav, int count, espeak_EVENT* events) {
  EngineSink* sink = currentSink;
  if (!sink) return 1;
  ReportEvents(*sink, events);
  if (wav && count > 0 && !sink->OnAudio(wav, size_t(count))) return 1;
  return sink->StopRequested() ? 1 : 0;
}

std::string FirstLanguage(const char* languages) {
  // A list of (priority byte, NUL-terminated name) pairs.
  if (!languages || !languages[0]) return {};
  return std::string(languages + 1);
}

}  // namespace

struct EspeakEngine::Thread {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> jobs;

  // Runs jobs for the life of the process; it touches nothing but this.
  static void Loop(std::shared_ptr<Thread> self) {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(self->mutex);
        self->wake.wait(lock, [&] { return !self->jobs.empty(); });
        job = std::move(self->jobs.front());
        self->jobs.pop_front();
      }
      job();
    }
  }
};

EspeakEngine* EspeakEngine::Get(std::string* error) {
  // Started once and kept for the life of the process.
  static std::string startError;
  static EspeakEngine* engine = [] {
    auto* e = new EspeakEngine;
    if (e->Start(&startError)) return e;
    delete e;
    return static_cast<EspeakEngine*>(nullptr);
  }();
  if (!engine && error) *error = startError;
  return engine;
}

bool EspeakEngine::Start(std::string* error) {
  thread_ = std::make_shared<Thread>();
  std::thread(&Thread::Loop, thread_).detach();
  int rate = -1;
  Call([&rate] {
    rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kChunkMs, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate > 0) espeak_SetSynthCallback(SynthCallback);
  });
  if (rate <= 0) {
    *error = "eSpeak NG could not start (is espeak-ng-data installed?)";
    return false;  // the thread stays, idle, with its own state; the engine object is dropped
  }
  sampleRate_ = rate;
  return true;
}

void EspeakEngine::Call(std::function<void()> job) {
  std::packaged_task<void()> task(std::move(job));
  std::future<void> done = task.get_future();
  Post([&task] { task(); });
  done.wait();
}

void EspeakEngine::Post(std::function<void()> job) {
  {
    std::lock_guard lock(thread_->mutex);
    thread_->jobs.push_back(std::move(job));
  }
  thread_->wake.notify_one();
}

std::vector<EngineVoice> EspeakEngine::Voices() {
  std::vector<EngineVoice> voices;
  Call([&voices] {
    for (const espeak_VOICE** v = espeak_ListVoices(nullptr); v && *v; ++v) {
      voices.push_back({(*v)->name ? (*v)->name : "", FirstLanguage((*v)->languages),
                        (*v)->identifier ? (*v)->identifier : "", (*v)->gender});
    }
  });
  return voices;
}

int EspeakEngine::Synthesize(const SynthRequest& request, EngineSink& sink) {
  int result = EE_OK;
  Call([&] {
    // Loading a voice costs milliseconds: only when it changes.
    const std::string voice = request.voiceName.empty() ? "en-us" : request.voiceName;
    if (voice != loadedVoice_) {
      loadedVoice_.clear();
      result = espeak_SetVoiceByName(voice.c_str());
      if (result != EE_OK) return;
      loadedVoice_ = voice;
      espeak_SetParameter(espeakVOLUME, 100, 0);  // our own gain scales the samples
    }
    espeak_SetParameter(espeakRATE, EspeakWordsPerMinute(request.rate), 0);
    // Pieces end at sentence ends, so each ends with a sentence's pause.
    const unsigned flags = espeakCHARS_UTF8 | espeakENDPAUSE | (request.ssml ? espeakSSML : 0) |
                           (request.phonemes ? espeakPHONEMES : 0);
    currentSink = &sink;
    result = espeak_Synth(request.text.c_str(), request.text.size() + 1, 0, POS_CHARACTER, 0, flags,
                          nullptr, nullptr);
    currentSink = nullptr;
  });
  return result;
}

EngineText EspeakEngine::PrepareText(std::u16string_view piece, bool isMarkup) const {
  return PrepareEngineText(piece, isMarkup);
}

std::string EspeakEngine::FailureText(int error, const std::string& what) const {
  return EngineFailureText(error, what);
}

size_t EspeakEngine::PieceEnd(std::u16string_view text, size_t start, bool isMarkup, bool) const {
  return isMarkup ? text.size() : detail::PieceEnd(text, start, kPieceLength);
}

}  // namespace tovrin::speech::detail
