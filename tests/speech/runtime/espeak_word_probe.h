#pragma once
// Drives the real eSpeak NG engine synchronously and collects its raw word
// events, for tests and benchmarks of the word event repair.

#include <cstdint>
#include <string>
#include <vector>

namespace tovrin::speech::probe {

struct RawWordEvent {
  int textPosition = 0;  // 1-based code point, as the engine reports it
  int length = 0;        // in code points
  uint64_t sample = 0;
};

struct RawSynthesis {
  std::vector<RawWordEvent> words;
  uint64_t endSample = 0;  // samples produced in all
  bool ok = false;
};

// Initialises the engine once (English voice); false when it cannot.
bool StartEngine();
// Speaks utf8 into nothing and returns the engine's word events.
RawSynthesis Synthesize(const std::string& utf8, bool isMarkup);

}  // namespace tovrin::speech::probe
