// eSpeak NG's IPA on the engine thread. While a voice speaks to the sound
// output the engine thread sits inside espeak_Synth, paced by playback, for
// as long as a piece of text takes to hear; a phoneme job then waits for
// that piece, so the caller gives up after a short wait instead.
#include <espeak-ng/speak_lib.h>

#include <condition_variable>
#include <mutex>

#include "speech/runtime/espeak_engine.h"

namespace tovrin::speech::detail {
namespace {

constexpr const char* kUsEnglish = "en-us";
// espeak_TextToPhonemes answers one clause a call; short texts have a few.
constexpr int kMaxClauses = 32;

// A phoneme job shared by the caller and the engine thread: the caller may
// give up on it before the engine thread takes it, never after.
struct IpaJob {
  enum class State { Queued, Taken, Done, Abandoned };
  std::mutex mutex;
  std::condition_variable changed;
  State state = State::Queued;
  std::string ipa;
};

}  // namespace

std::string EspeakEngine::TranslateToIpa(const std::string& text) {
  if (loadedVoice_ != kUsEnglish) {
    loadedVoice_.clear();  // the next synthesis loads its voice again
    if (espeak_SetVoiceByName(kUsEnglish) != EE_OK) return {};
  }
  // A synthesis stopped midway leaves the characters it had read ahead for
  // espeak_TextToPhonemes to take as the start of this text; a synthesis of
  // nothing starts the reading afresh.
  espeak_Synth("", 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
  std::string ipa;
  const void* next = text.c_str();
  for (int clause = 0; next && clause < kMaxClauses; ++clause) {
    const char* phonemes = espeak_TextToPhonemes(&next, espeakCHARS_UTF8, espeakPHONEMES_IPA);
    if (!phonemes || !*phonemes) continue;
    if (!ipa.empty()) ipa += ' ';
    ipa += phonemes;
  }
  return ipa;
}

std::optional<std::string> EspeakEngine::UsEnglishIpa(const std::string& text, std::chrono::milliseconds wait) {
  auto job = std::make_shared<IpaJob>();
  Post([this, job, text] {
    {
      std::lock_guard lock(job->mutex);
      if (job->state == IpaJob::State::Abandoned) return;
      job->state = IpaJob::State::Taken;
    }
    job->changed.notify_all();
    std::string ipa = TranslateToIpa(text);
    std::lock_guard lock(job->mutex);
    job->ipa = std::move(ipa);
    job->state = IpaJob::State::Done;
    job->changed.notify_all();
  });
  std::unique_lock lock(job->mutex);
  if (!job->changed.wait_for(lock, wait, [&] { return job->state != IpaJob::State::Queued; })) {
    job->state = IpaJob::State::Abandoned;
    return std::nullopt;
  }
  job->changed.wait(lock, [&] { return job->state == IpaJob::State::Done; });  // microseconds once taken
  return job->ipa;
}

}  // namespace tovrin::speech::detail
