// Which characters make eSpeak NG read memory it has freed: each code point
// of a range is spoken between two words ("a X b", or "a " BEFORE X " b")
// and counted when valgrind saw a new error. Prints those, and whether the
// runtime's table of unsafe characters (espeak_unsafe_chars.h) holds each.
// Run it under valgrind:
//   valgrind -q --error-limit=no build/bench/espeak_freed_reads [FROM TO [VOICE [BEFORE]]]
// FROM and TO in hexadecimal, 0900 and 0E00 by default; VOICE en-us; the
// table was made with BEFORE empty and "†".
#include <espeak-ng/speak_lib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define ERRORS_SO_FAR() VALGRIND_COUNT_ERRORS
#else
#define ERRORS_SO_FAR() 0u
#endif

#include "core/text_codec.h"
#include "speech/runtime/espeak_unsafe_chars.h"

namespace {

int Discard(short*, int, espeak_EVENT*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
  const char32_t from = argc > 2 ? char32_t(std::strtoul(argv[1], nullptr, 16)) : 0x0900;
  const char32_t to = argc > 2 ? char32_t(std::strtoul(argv[2], nullptr, 16)) : 0x0E00;
  const char* voice = argc > 3 ? argv[3] : "en-us";
  const std::string before = argc > 4 ? argv[4] : "";
  if (!RUNNING_ON_VALGRIND) std::printf("not under valgrind: nothing can be counted\n");
  if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 20, nullptr, espeakINITIALIZE_DONT_EXIT) <= 0) return 1;
  espeak_SetSynthCallback(Discard);
  unsigned found = 0, inTable = 0, errors = ERRORS_SO_FAR();
  for (char32_t c = from; c < to; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    espeak_SetVoiceByName(voice);  // back from any language the last one switched to
    std::string text = "a " + before;
    tovrin::AppendUtf8(text, c);
    text += " b";
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    const unsigned now = ERRORS_SO_FAR();
    if (now == errors) continue;
    errors = now;
    const bool listed = tovrin::speech::detail::IsUnsafeForEspeak(c);
    ++found;
    inTable += listed;
    std::printf("U+%04X%s\n", unsigned(c), listed ? "" : "  not in the table");
  }
  std::printf("%u characters read freed memory with %s between U+%04X and U+%04X; %u of them in the table\n",
              found, voice, unsigned(from), unsigned(to), inTable);
  return 0;
}
