#pragma once
// Characters eSpeak NG 1.51 cannot read safely: on each of these rare code
// points (of the Armenian, Indic, Sinhala, Georgian, Hangul Jamo, Latin
// Extended-D and E, Phags-pa and neighbouring blocks, many unassigned), the
// library switches to another language's rules twice and reads memory it
// has just freed, with the English voices and the others tried alike. The
// text eSpeak reads has a blank in their place. Measured under valgrind with
// bench/espeak_freed_reads over every code point up to U+FFFF, each alone
// between two words ("a X b", also U+10000 ... U+10FFF and U+1F000 ...
// U+20FFF: none there) and each after a dagger ("a †X b"), which brings out
// about as many again. Other neighbours may bring out
// others: eSpeak's own fault, seen so far only as reads, never a crash.
// Private to the runtime.

namespace tovrin::speech::detail {

bool IsUnsafeForEspeak(char32_t c);

}  // namespace tovrin::speech::detail
