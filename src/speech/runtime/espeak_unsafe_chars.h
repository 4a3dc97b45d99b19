#pragma once
// Characters eSpeak NG 1.51 cannot read safely: on each of them (unassigned
// and rare code points of the Armenian, Indic, Sinhala, Georgian and Hangul
// Jamo blocks), alone between two words, the library switches to another
// language's rules twice and reads memory it has just freed, with the
// English voices and the others tried alike. The text eSpeak reads has a
// blank in their place. Measured under valgrind with bench/espeak_freed_reads
// over every code point up to U+20FFF. Private to the runtime.

namespace tovrin::speech::detail {

bool IsUnsafeForEspeak(char32_t c);

}  // namespace tovrin::speech::detail
