// The Flite engine thread: voices, synthesis with streamed audio, word marks
// from the utterance's segments.
#include "speech/runtime/flite_engine.h"

#include <flite/flite.h>

#include <chrono>
#include <condition_variable>
#include <csetjmp>
#include <cstdlib>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "speech/runtime/flite_words.h"
#include "speech/runtime/rate_mapping.h"
#include "speech/runtime/result_codes.h"

extern "C" {
cst_voice* register_cmu_us_slt(const char* voxdir);
cst_voice* register_cmu_us_rms(const char* voxdir);
cst_voice* register_cmu_us_awb(const char* voxdir);
cst_voice* register_cmu_us_kal16(const char* voxdir);
cst_voice* register_cmu_us_kal(const char* voxdir);
}

namespace tovrin::speech::detail {
namespace {

struct BuiltInVoice {
  const char* name;
  cst_voice* (*registerVoice)(const char*);
  int gender;
};

const BuiltInVoice kBuiltIn[] = {
    {"rms", register_cmu_us_rms, 1}, {"slt", register_cmu_us_slt, 2}, {"awb", register_cmu_us_awb, 1},
    {"kal16", register_cmu_us_kal16, 1}, {"kal", register_cmu_us_kal, 1},
};

constexpr const char* kDefaultVoice = "rms";
constexpr int kStreamChunk = 320;  // samples per streamed chunk: 20 ms at 16 kHz
constexpr double kLeadInSeconds = 0.02;  // kept before the first word of a Speak call
constexpr int kSynthesisFailed = -1;
constexpr auto kStopPoll = std::chrono::milliseconds(2);

// Flite's start time of a word: the end of the segment before its first one.
constexpr const char* kWordStart = "R:SylStructure.daughter1.daughter1.R:Segment.p.end";
constexpr const char* kWordFirstSegment = "R:SylStructure.daughter1.daughter1.R:Segment";

bool EndsSentence(const char* punc) {
  for (const char* p = punc; p && *p; ++p)
    if (*p == '.' || *p == '!' || *p == '?') return true;
  return false;
}

std::vector<FliteToken> TokensOf(const cst_utterance* utt, int sampleRate) {
  std::vector<FliteToken> tokens;
  cst_relation* relation = utt_relation(utt, "Token");
  for (cst_item* t = relation ? relation_head(relation) : nullptr; t; t = item_next(t)) {
    FliteToken token;
    token.name = item_name(t);
    token.endsSentence = item_feat_present(t, "punc") && EndsSentence(item_feat_string(t, "punc"));
    for (cst_item* w = item_daughter(t); w; w = item_next(w)) {
      if (!flite_path_to_item(w, kWordFirstSegment)) continue;  // says nothing
      const double start = flite_ffeature_float(w, kWordStart);
      token.words.push_back({item_name(w), uint64_t(std::max(0.0, start) * sampleRate + 0.5)});
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

}  // namespace

// One synthesis call, shared by the caller and the engine thread. The caller
// may leave early (a stop); from then on the sink is gone.
struct FliteEngine::Job {
  SynthRequest request;
  int sampleRate = 16000;
  std::mutex mutex;
  std::condition_variable finished;
  EngineSink* sink = nullptr;  // under mutex; null once the caller has gone
  bool done = false;
  int result = 0;

  // Engine thread only.
  bool marksSent = false;
  uint64_t skip = 0;       // lead-in samples left out
  uint64_t delivered = 0;  // samples of the wave handed on (or skipped)

  // Under mutex. False: synthesis is to stop.
  bool SendMarks(const cst_utterance* utt);
  bool SendAudio(const cst_wave* wave, uint64_t end);
};

bool FliteEngine::Job::SendMarks(const cst_utterance* utt) {
  marksSent = true;
  const std::vector<FliteToken> tokens = TokensOf(utt, sampleRate);
  const std::vector<FliteMark> marks = MatchFliteWords(request.text, tokens, request.continuesSentence);
  if (request.firstPiece && !marks.empty()) {
    const uint64_t lead = uint64_t(kLeadInSeconds * sampleRate);
    skip = marks.front().sample > lead ? marks.front().sample - lead : 0;
  }
  for (const FliteMark& m : marks) {
    const uint64_t sample = m.sample > skip ? m.sample - skip : 0;
    sink->OnMark(m.sentence ? EngineSink::Mark::Sentence : EngineSink::Mark::Word, int(m.pos) + 1,
                 int(m.len), sample);
  }
  return !sink->StopRequested();
}

bool FliteEngine::Job::SendAudio(const cst_wave* wave, uint64_t end) {
  if (!wave || !wave->samples) return true;
  end = std::min<uint64_t>(end, uint64_t(std::max(wave->num_samples, 0)));
  if (delivered < skip) delivered = std::min(skip, end);
  if (end <= delivered) return !sink->StopRequested();
  const bool more = sink->OnAudio(wave->samples + delivered, size_t(end - delivered));
  delivered = end;
  return more && !sink->StopRequested();
}

namespace {

int StreamChunk(const cst_wave* wave, int start, int size, int /*last*/, cst_audio_streaming_info* asi) {
  auto* job = static_cast<FliteEngine::Job*>(asi->userdata);
  std::lock_guard lock(job->mutex);
  if (!job->sink) return CST_AUDIO_STREAM_STOP;
  if (!job->marksSent && !job->SendMarks(asi->utt)) return CST_AUDIO_STREAM_STOP;
  return job->SendAudio(wave, uint64_t(start) + uint64_t(size)) ? CST_AUDIO_STREAM_CONT
                                                                : CST_AUDIO_STREAM_STOP;
}

// Flite reports a fatal error by a long jump to cst_errjmp, else by ending
// the process: catch it here, in a frame without C++ objects to unwind.
cst_utterance* SynthGuarded(const char* text, cst_voice* voice) {
  jmp_buf here;
  jmp_buf* outer = cst_errjmp;
  cst_errjmp = &here;
  cst_utterance* volatile utt = nullptr;
  if (setjmp(here) == 0) utt = flite_synth_text(text, voice);
  cst_errjmp = outer;
  return utt;
}

}  // namespace

struct FliteEngine::Thread {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> jobs;
  struct Registered {
    std::string name;
    cst_voice* voice;
    // The voice's own duration_stretch (kal16 and kal speak at 1.1): rate 0
    // keeps it, and the rate's steps scale it.
    float ownStretch;
  };
  std::vector<Registered> voices;  // engine thread only, after start
  std::thread worker;

  void Post(std::function<void()> job) {
    {
      std::lock_guard lock(mutex);
      jobs.push_back(std::move(job));
    }
    wake.notify_one();
  }
  void Loop() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return !jobs.empty(); });
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      job();
    }
  }
  const Registered* Voice(const std::string& name) const {
    for (const Registered& r : voices)
      if (r.name == name) return &r;
    return nullptr;
  }
  void Run(Job& job);
};

void FliteEngine::Thread::Run(Job& job) {
  const Registered* registered = Voice(job.request.voiceName.empty() ? kDefaultVoice : job.request.voiceName);
  if (!registered) {
    job.result = kSynthesisFailed;
    return;
  }
  cst_voice* voice = registered->voice;
  feat_set_float(voice->features, "duration_stretch",
                 registered->ownStretch * float(FliteDurationStretch(job.request.rate)));
  cst_audio_streaming_info* asi = new_audio_streaming_info();
  asi->asc = StreamChunk;
  asi->min_buffsize = kStreamChunk;
  asi->userdata = &job;
  feat_set(voice->features, "streaming_info", audio_streaming_info_val(asi));  // owns asi
  cst_utterance* utt = SynthGuarded(job.request.text.c_str(), voice);
  feat_remove(voice->features, "streaming_info");
  if (!utt) {
    job.result = kSynthesisFailed;
    return;
  }
  {
    // Voices that do not stream hand over everything here.
    std::lock_guard lock(job.mutex);
    if (job.sink && !job.sink->StopRequested()) {
      const cst_wave* wave = utt_wave(utt);
      if (job.marksSent || job.SendMarks(utt)) job.SendAudio(wave, UINT64_MAX);
    }
  }
  delete_utterance(utt);
}

FliteEngine* FliteEngine::Get() {
  static FliteEngine* engine = []() -> FliteEngine* {
    // Speaks as a build without Flite would: the eSpeak NG voices only.
    const char* without = std::getenv("TOVRIN_WITHOUT_FLITE");
    if (without && *without && std::string_view(without) != "0") return nullptr;
    auto* e = new FliteEngine;  // kept for the life of the process
    e->Start();
    return e;
  }();
  return engine;
}

void FliteEngine::Start() {
  thread_ = new Thread;
  thread_->worker = std::thread([this] { thread_->Loop(); });
  thread_->worker.detach();
  std::promise<void> started;
  std::future<void> ready = started.get_future();
  thread_->Post([this, &started] {
    flite_init();
    for (const BuiltInVoice& b : kBuiltIn) {
      cst_voice* v = b.registerVoice(nullptr);
      if (!v) continue;
      thread_->voices.push_back({b.name, v, flite_get_param_float(v->features, "duration_stretch", 1.0f)});
      voices_.push_back({b.name, flite_get_param_int(v->features, "sample_rate", 16000), b.gender});
    }
    started.set_value();
  });
  ready.wait();
}

int FliteEngine::SampleRate(const std::string& voiceName) const {
  const std::string& name = voiceName.empty() ? std::string(kDefaultVoice) : voiceName;
  for (const FliteVoice& v : voices_)
    if (v.name == name) return v.sampleRate;
  return 16000;
}

int FliteEngine::Synthesize(const SynthRequest& request, EngineSink& sink) {
  auto job = std::make_shared<Job>();
  job->request = request;
  job->sampleRate = SampleRate(request.voiceName);
  job->sink = &sink;
  thread_->Post([this, job] {
    thread_->Run(*job);
    std::lock_guard lock(job->mutex);
    job->done = true;
    job->finished.notify_all();
  });
  std::unique_lock lock(job->mutex);
  while (!job->finished.wait_for(lock, kStopPoll, [&] { return job->done; })) {
    if (sink.StopRequested()) {
      job->sink = nullptr;  // the thread drops the rest of this utterance
      return 0;
    }
  }
  job->sink = nullptr;
  return job->result;
}

std::string FliteEngine::FailureText(int, const std::string& what) const { return FliteFailureText(what); }

}  // namespace tovrin::speech::detail
