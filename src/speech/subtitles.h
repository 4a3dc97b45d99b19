#pragma once
// Subtitles for spoken text: one cue per whole sentence (WholeSentences),
// written as SubRip (.srt) or as lyrics (.lrc, the timed lines music players
// show). Pure logic.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin {

struct SubtitleCue {
  uint64_t startMs = 0;
  uint64_t endMs = 0;
  std::string text;  // UTF-8, one line
  bool operator==(const SubtitleCue&) const = default;
};

// Numbered cues, "00:00:01,250 --> 00:00:03,000", a blank line after each.
std::string SrtText(const std::vector<SubtitleCue>& cues);
// "[mm:ss.xx]text" per cue, then an empty line at the last cue's end so the
// last line is cleared when the audio ends.
std::string LrcText(const std::vector<SubtitleCue>& cues);

// Where a sentence begins in the spoken text (UTF-16 position) and when its
// audio begins.
struct SentenceStart {
  uint32_t pos = 0;
  uint64_t ms = 0;
};

// One cue per sentence: from its start to the next sentence's start, the last
// one to endMs. Each cue holds the text up to the next sentence with its white
// space run together; sentences with nothing to show join the cue before.
// Starts are taken in order of position; times never go back.
std::vector<SubtitleCue> SentenceCues(std::u16string_view text, std::vector<SentenceStart> starts,
                                      uint64_t endMs);

// A word the voice said: where it begins in the spoken text, when its audio begins.
struct WordHeard {
  uint32_t pos = 0;
  uint64_t ms = 0;
};

// The start of each whole sentence of the text, timed by the first word
// heard at or after it: the sentences are ours, not the engine's, which
// would end one at "Dr." or at the end of a wrapped line. The first starts
// at 0, so what comes before it (an opening mark, a lone "...") is shown
// with it. A sentence with no word heard from its start on is timed at the
// end (SentenceCues keeps it within the audio).
std::vector<SentenceStart> HeardSentenceStarts(std::u16string_view text, std::vector<WordHeard> words);

}  // namespace tovrin
