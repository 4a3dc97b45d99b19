// StreamRenderer: an engine's output of one Speak call, made ready for the output.
#include "speech/runtime/stream_renderer.h"

#include <algorithm>

namespace tovrin::speech::detail {
namespace {

// A sentence longer than this goes to the engine in pieces after all.
constexpr size_t kLongestJoinedPiece = 4096;

// lParam carries the position and wParam the length, both in UTF-16 units of the whole text, so
// spans found within a piece need pieceStart_ added first.
SPEVENT TextEvent(SPEVENTENUM id, uint32_t stream, TextSpan span) {
  SPEVENT e;
  e.eEventId = id;
  e.elParamType = SPET_LPARAM_IS_UNDEFINED;
  e.ulStreamNum = stream;
  e.lParam = span.pos;
  e.wParam = span.len;
  return e;
}

}  // namespace

StreamRenderer::StreamRenderer(std::u16string_view text, bool isMarkup, long rate,
                               uint32_t streamNumber, uint16_t volume, bool startAtOnce,
                               FrameTarget& target, const std::atomic<bool>& stop, EventOut out)
    : text_(text),
      markup_(isMarkup),
      rate_(rate),
      startAtOnce_(startAtOnce),
      stream_(streamNumber),
      volume_(volume),
      target_(target),
      targetRate_(target.Rate()),
      targetChannels_(target.Channels()),
      stop_(stop),
      out_(std::move(out)) {}

// Only samples from the current rate's start onwards may be asked for: the subtraction is unsigned
// and would wrap for an earlier one. At 22,050 Hz with both bases 0, sample 11,025 becomes 11,025
// * 44,100 / 22,050 = frame 22,050. Multiplying before dividing keeps the rounding to one final
// truncation.
uint64_t StreamRenderer::FrameOf(uint64_t engineSample) const {
  if (engineRate_ <= 0) return rateFrameBase_;
  return rateFrameBase_ + (engineSample - rateSampleBase_) * kOutputRate / uint64_t(engineRate_);
}

void StreamRenderer::UseSampleRate(int rate) {
  if (rate == engineRate_ && resampler_) return;
  if (resampler_ && !failed_ && !stop_) {
    // The old rate's tail first, so the timeline goes on exactly where it ended.
    mono_.clear();
    resampler_->Flush(mono_);
    Emit(mono_);
  }
  resampler_ = std::make_unique<Resampler>(rate, targetRate_);
  if (!resampler_->ok()) failed_ = true;
  engineRate_ = rate;
  rateSampleBase_ = samplesIn_;
  rateFrameBase_ = FramesRendered();
}

bool StreamRenderer::NextPiece(const SpeechEngine& engine, const std::string& voiceName) {
  if (repair_ && pieceEnd_ >= text_.size()) return false;
  UseSampleRate(engine.SampleRate(voiceName));
  voiceName_ = voiceName;
  pieceStart_ = pieceEnd_;
  pieceEnd_ = WholePieceEnd(engine, pieceStart_, startAtOnce_ && pieceStart_ == 0);
  pieceSample_ = samplesIn_;
  const std::u16string_view piece = text_.substr(pieceStart_, pieceEnd_ - pieceStart_);
  engineText_ = engine.PrepareText(piece, markup_);
  repair_ = std::make_unique<WordEventRepair>(piece, markup_);
  return true;
}

size_t StreamRenderer::WholePieceEnd(const SpeechEngine& engine, size_t start, bool first) const {
  size_t end = engine.PieceEnd(text_, start, markup_, first);
  if (markup_ || sentenceStarts_.empty()) return end;
  // A piece cut short for length or for a quick start is kept: only a cut
  // the engine made at a sentence end of its own is moved on, and a piece
  // stops growing at kLongestJoinedPiece.
  while (end < text_.size() && end - start < kLongestJoinedPiece && EndsSentenceBefore(text_, end) &&
         !std::binary_search(sentenceStarts_.begin(), sentenceStarts_.end(), uint32_t(end)))
    end = engine.PieceEnd(text_, end, markup_, false);
  return end;
}

SynthRequest StreamRenderer::PieceRequest() const {
  SynthRequest r;
  r.text = engineText_.utf8;
  r.ssml = markup_;
  r.phonemes = phonemes_;
  r.voiceName = voiceName_;
  r.rate = rate_;
  r.firstPiece = startAtOnce_ && pieceStart_ == 0;
  r.continuesSentence = !markup_ && !EndsSentenceBefore(text_, pieceStart_);
  return r;
}

void StreamRenderer::EndPiece() {
  // After a stop or failure the missing words were perhaps not heard, so no events are made up for
  // them.
  if (!repair_ || stop_ || failed_) return;
  repair_->Finish(samplesIn_ - pieceSample_, words_);
  SendWords();
}

void StreamRenderer::OnMark(Mark mark, int textPosition, int length, uint64_t sample) {
  if (!repair_) return;
  if (mark == Mark::Sentence) {
    // The sentence waits here until a word at or after it is sent. Its length is left out because
    // SendSentence measures it in the whole text.
    pendingSentences_.push_back({uint32_t(pieceStart_) + MapEngineSpan(engineText_, textPosition, 0).pos,
                                 pieceSample_ + sample});
    return;
  }
  const TextSpan span = MapEngineSpan(engineText_, textPosition, length);
  repair_->OnEngineWord(span.pos, span.len, sample, words_);
  SendWords();
}

void StreamRenderer::SendWords() {
  for (RepairedWord& w : words_) {
    // Words arrive relative to their piece; from here on they count from the start of the text and
    // of the engine's audio.
    w.span.pos += uint32_t(pieceStart_);
    w.sample += pieceSample_;
    // A sentence goes out just before its first word, so events stay in order.
    while (!pendingSentences_.empty() && pendingSentences_.front().pos <= w.span.pos) {
      // The sentence may not begin later than its word: marks at 5,000 for the sentence and 4,800
      // for the word send both at 4,800.
      SendSentence(pendingSentences_.front().pos, std::min(pendingSentences_.front().sample, w.sample));
      pendingSentences_.erase(pendingSentences_.begin());
    }
    lastFrame_ = std::max(lastFrame_, FrameOf(w.sample));
    out_({TextEvent(SPEI_WORD_BOUNDARY, stream_, w.span), lastFrame_});
  }
  words_.clear();
}

void StreamRenderer::SendSentence(uint32_t pos, uint64_t sample) {
  lastFrame_ = std::max(lastFrame_, FrameOf(sample));
  const TextSpan span{pos, SentenceLengthAt(text_, pos)};
  out_({TextEvent(SPEI_SENTENCE_BOUNDARY, stream_, span), lastFrame_});
}

bool StreamRenderer::OnAudio(const int16_t* samples, size_t count) {
  // Counted before resampling, as marks and piece starts are measured in engine samples.
  samplesIn_ += count;
  mono_.clear();
  if (resampler_) resampler_->Process(samples, count, mono_);
  return Emit(mono_);
}

bool StreamRenderer::Emit(const std::vector<int16_t>& mono) {
  if (failed_ || mono.empty()) return !failed_;
  const size_t n = mono.size();
  frames_.resize(n * targetChannels_);
  // The gain in 1/65536 steps: a multiply and a shift per sample instead of
  // a division; 100 is exactly 65536, so full volume leaves samples as they are.
  const int32_t gain = int32_t(volume_) * 65536 / 100;
  const auto scaled = [gain](int16_t m) { return int16_t((int32_t(m) * gain) >> 16); };
  int16_t* out = frames_.data();
  // One loop per channel count the targets have, each simple enough to vectorise.
  if (targetChannels_ == 1) {
    for (size_t i = 0; i < n; ++i) out[i] = scaled(mono[i]);
  } else if (targetChannels_ == 2) {
    for (size_t i = 0; i < n; ++i) out[2 * i] = out[2 * i + 1] = scaled(mono[i]);
  } else {
    for (size_t i = 0; i < n * targetChannels_; ++i) out[i] = scaled(mono[i / targetChannels_]);
  }
  if (!target_.WriteFrames(frames_.data(), n)) failed_ = true;
  framesOut_ += mono.size();
  return !failed_;
}

bool StreamRenderer::Finish() {
  if (!failed_ && !stop_ && resampler_) {
    mono_.clear();
    resampler_->Flush(mono_);
    Emit(mono_);
  }
  // Checked again because the flush itself can fail or a stop can arrive during it.
  if (failed_ || stop_) return false;
  // These sentences had no word at or after them to send them out.
  for (const PendingSentence& s : pendingSentences_) SendSentence(s.pos, s.sample);
  pendingSentences_.clear();
  return true;
}

}  // namespace tovrin::speech::detail
