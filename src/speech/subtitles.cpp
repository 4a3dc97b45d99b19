// SRT and LRC text from sentence cues.
#include "speech/subtitles.h"

#include <algorithm>
#include <cstdio>

#include "core/text_codec.h"
#include "text/whole_sentences.h"

namespace tovrin {
namespace {

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' ||
         c == u'\u00A0' || c == u'\u2028' || c == u'\u2029' || c == u'\u3000' || c == u'\uFEFF';
}

// The text on one line: runs of white space become one space, none at the ends.
std::u16string OneLine(std::u16string_view text) {
  std::u16string line;
  bool gap = false;
  for (char16_t c : text) {
    if (IsBlank(c)) {
      gap = !line.empty();
      continue;
    }
    if (gap) line += u' ';
    gap = false;
    line += c;
  }
  return line;
}

std::string SrtTime(uint64_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%02llu:%02llu:%02llu,%03llu",
                static_cast<unsigned long long>(ms / 3600000), static_cast<unsigned long long>(ms / 60000 % 60),
                static_cast<unsigned long long>(ms / 1000 % 60), static_cast<unsigned long long>(ms % 1000));
  return text;
}

std::string LrcTime(uint64_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "[%02llu:%02llu.%02llu]", static_cast<unsigned long long>(ms / 60000),
                static_cast<unsigned long long>(ms / 1000 % 60), static_cast<unsigned long long>(ms % 1000 / 10));
  return text;
}

}  // namespace

std::string SrtText(const std::vector<SubtitleCue>& cues) {
  std::string out;
  int number = 0;
  for (const SubtitleCue& cue : cues) {
    out += std::to_string(++number) + "\n";
    out += SrtTime(cue.startMs) + " --> " + SrtTime(cue.endMs) + "\n";
    out += cue.text + "\n\n";
  }
  return out;
}

std::string LrcText(const std::vector<SubtitleCue>& cues) {
  std::string out;
  for (const SubtitleCue& cue : cues) out += LrcTime(cue.startMs) + cue.text + "\n";
  if (!cues.empty()) out += LrcTime(cues.back().endMs) + "\n";
  return out;
}

std::vector<SubtitleCue> SentenceCues(std::u16string_view text, std::vector<SentenceStart> starts,
                                      uint64_t endMs) {
  std::stable_sort(starts.begin(), starts.end(),
                   [](const SentenceStart& a, const SentenceStart& b) { return a.pos < b.pos; });
  // A sentence begins at the start of its first word: the engine may place
  // it after an opening mark ("<https://..."), which belongs to it.
  for (size_t i = 0; i < starts.size(); ++i) {
    const size_t given = std::min<size_t>(starts[i].pos, text.size());
    const size_t floor = i == 0 ? 0 : starts[i - 1].pos;
    size_t pos = given;
    while (pos > floor && !IsBlank(text[pos - 1])) --pos;
    // Within the word the sentence before begins at: keep the engine's place.
    if (pos == floor && i > 0) pos = given;
    starts[i].pos = uint32_t(pos);
  }
  std::vector<SubtitleCue> cues;
  uint64_t lastMs = 0;
  for (size_t i = 0; i < starts.size(); ++i) {
    const size_t from = starts[i].pos;
    const size_t to = i + 1 < starts.size() ? starts[i + 1].pos : text.size();
    const uint64_t startMs = std::clamp(starts[i].ms, lastMs, std::max(lastMs, endMs));
    lastMs = startMs;
    const std::u16string line = OneLine(text.substr(from, to - from));
    if (line.empty()) continue;
    if (!cues.empty()) cues.back().endMs = startMs;
    cues.push_back({startMs, startMs, Utf16ToUtf8(line)});
  }
  if (!cues.empty()) cues.back().endMs = std::max(cues.back().startMs, endMs);
  return cues;
}

std::vector<SentenceStart> HeardSentenceStarts(std::u16string_view text, std::vector<WordHeard> words) {
  std::stable_sort(words.begin(), words.end(), [](const WordHeard& a, const WordHeard& b) { return a.pos < b.pos; });
  const std::vector<TextRange> sentences = WholeSentences(text);
  std::vector<SentenceStart> starts;
  // Words heard in a text with nothing to say (the engine read its marks) get one cue.
  if (sentences.empty() && !words.empty()) return {{0, words.front().ms}};
  for (size_t i = 0; i < sentences.size(); ++i) {
    const uint32_t from = uint32_t(sentences[i].start);
    const auto word = std::lower_bound(words.begin(), words.end(), from,
                                       [](const WordHeard& w, uint32_t p) { return w.pos < p; });
    const uint64_t ms = word == words.end() ? UINT64_MAX : word->ms;
    starts.push_back({i == 0 ? 0 : from, ms});
  }
  return starts;
}

}  // namespace tovrin
