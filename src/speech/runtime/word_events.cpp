// WordEventRepair: maps eSpeak's word events onto the reader's words.
#include "speech/runtime/word_events.h"

#include <algorithm>

namespace tovrin::speech::detail {

TextSpan MapEngineSpan(const EngineText& text, int textPosition, int length) {
  const std::vector<uint32_t>& map = text.codePointToUtf16;
  const size_t last = map.size() - 1;  // the entry for the end of the text
  const size_t first = std::clamp<size_t>(textPosition > 0 ? size_t(textPosition - 1) : 0, 0, last);
  const size_t end = std::clamp<size_t>(first + size_t(std::max(length, 0)), first, last);
  return {map[first], map[end] - map[first]};
}

WordEventRepair::WordEventRepair(std::u16string_view text, bool isMarkup)
    : words_(FindReaderWords(text, isMarkup)) {}

size_t WordEventRepair::WordAt(uint32_t pos) const {
  // The first word not yet emitted that ends after pos: the word holding pos,
  // or the one that follows the punctuation the event starts on.
  auto it = std::partition_point(words_.begin() + next_, words_.end(),
                                 [pos](const TextSpan& w) { return w.pos + w.len <= pos; });
  return size_t(it - words_.begin());
}

bool WordEventRepair::RepeatsLastEvent(TextSpan event) const {
  // Ideographs read one by one come as several events over the whole run;
  // each repeat belongs to the next ideograph of that run.
  return event == lastEvent_ && next_ < words_.size() &&
         words_[next_].pos >= event.pos && words_[next_].pos + words_[next_].len <= event.pos + event.len;
}

void WordEventRepair::OnEngineWord(uint32_t pos, uint32_t len, uint64_t sample,
                                   std::vector<RepairedWord>& out) {
  const TextSpan event{pos, len};
  const bool repeat = RepeatsLastEvent(event);
  lastEvent_ = event;
  sample = std::max(sample, lastSample_);
  if (!repeat && next_ > 0 && pos < emittedEnd_) return;  // drift inside a word already emitted
  const size_t k = repeat ? next_ : WordAt(pos);
  if (k >= words_.size()) return;  // past the last word: a trailing event
  if (len > 0 && words_[k].pos >= pos + len) {
    OnPunctuation(k, sample, out);
    return;
  }
  FlushPending(k, out);
  EmitUpTo(k, sample, out);
}

void WordEventRepair::OnPunctuation(size_t k, uint64_t sample, std::vector<RepairedWord>& out) {
  // An event over punctuation alone ("--", "$", an emoji) is either spoken
  // itself or the only event the following word gets; which, only the next
  // event tells. Hold it until then.
  if (pending_ && pendingWord_ == k) return;
  FlushPending(k, out);
  pending_ = true;
  pendingWord_ = k;
  pendingSample_ = sample;
}

void WordEventRepair::FlushPending(size_t before, std::vector<RepairedWord>& out) {
  if (!pending_) return;
  pending_ = false;
  if (pendingWord_ < before) EmitUpTo(pendingWord_, pendingSample_, out);
}

void WordEventRepair::Finish(uint64_t endSample, std::vector<RepairedWord>& out) {
  FlushPending(words_.size(), out);
  if (next_ >= words_.size()) return;
  const uint64_t end = std::max(endSample, lastSample_);
  const uint32_t anchor = next_ > 0 ? words_[next_ - 1].pos : 0;
  const uint32_t textEnd = words_.back().pos + words_.back().len;
  Interpolate(words_.size(), anchor, textEnd, end, out);
}

void WordEventRepair::EmitUpTo(size_t k, uint64_t sample, std::vector<RepairedWord>& out) {
  const uint32_t anchor = next_ > 0 ? words_[next_ - 1].pos : 0;
  Interpolate(k, anchor, words_[k].pos, sample, out);
  Emit(sample, out);
}

void WordEventRepair::Interpolate(size_t stop, uint32_t fromPos, uint32_t toPos, uint64_t toSample,
                                  std::vector<RepairedWord>& out) {
  // Words the engine passed over get times spread by their place in the text
  // between the last word with a time and the next one.
  const uint64_t fromSample = lastSample_;
  const uint64_t spanChars = toPos > fromPos ? toPos - fromPos : 1;
  while (next_ < stop) {
    const uint32_t at = std::max(words_[next_].pos, fromPos);
    const uint64_t offset = std::min<uint64_t>(at - fromPos, spanChars);
    Emit(fromSample + (toSample - fromSample) * offset / spanChars, out);
    out.back().interpolated = true;
  }
}

void WordEventRepair::Emit(uint64_t sample, std::vector<RepairedWord>& out) {
  const TextSpan& w = words_[next_++];
  lastSample_ = std::max(sample, lastSample_);
  emittedEnd_ = w.pos + w.len;
  out.push_back({w, lastSample_});
}

}  // namespace tovrin::speech::detail
