/*
 * Runs text through eSpeak NG and gathers the word events and sample count that its callback
 * delivers. Synthesize points a file-wide pointer at its local result for the length of one call,
 * and OnSynth fills it. That pointer is shared, so calls must not overlap.
 */
#include "espeak_word_probe.h"

#include <espeak-ng/speak_lib.h>

namespace tovrin::speech::probe {
namespace {

RawSynthesis* current = nullptr;

int OnSynth(short* wav, int numsamples, espeak_EVENT* events) {
  if (current == nullptr) return 0;
  if (wav != nullptr && numsamples > 0) current->endSample += uint64_t(numsamples);
  for (espeak_EVENT* e = events; e != nullptr && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
    if (e->type == espeakEVENT_WORD)
      current->words.push_back({e->text_position, e->length, uint64_t(e->sample)});
  }
  return 0;
}

}  // namespace

bool StartEngine() {
  // The static runs this once, so a failed start is remembered and not tried again.
  static const bool started = [] {
    if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr, 0) <= 0) return false;
    espeak_SetSynthCallback(OnSynth);
    return espeak_SetVoiceByName("en") == EE_OK;
  }();
  return started;
}

RawSynthesis Synthesize(const std::string& utf8, bool isMarkup) {
  RawSynthesis result;
  if (!StartEngine()) return result;
  current = &result;
  const unsigned flags = espeakCHARS_UTF8 | (isMarkup ? espeakSSML : 0u);
  // The size includes the closing zero byte.
  result.ok = espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, flags, nullptr,
                           nullptr) == EE_OK;
  current = nullptr;
  return result;
}

}  // namespace tovrin::speech::probe
