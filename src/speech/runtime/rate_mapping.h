#pragma once
// The voice's rate (-10 ... 10) for each engine. 0 is each engine's normal
// speed, each step of 10 above it triples the speed, and -10 is the slowest
// speech eSpeak NG really produces (80 words a minute; it speaks anything
// slower at 80): the steps between are geometric, so every step down is
// slower than the one above it. Flite follows the same speeds. Private.

namespace tovrin::speech::detail {

int EspeakWordsPerMinute(long rate);
// The factor on a Flite voice's own duration_stretch: 1 at rate 0 (the
// voice's own speed), 2 twice as long.
double FliteDurationStretch(long rate);

}  // namespace tovrin::speech::detail
