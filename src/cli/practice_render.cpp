/*
 * Renders the practice schedule step by step into one file. RenderPractice lets the voice speak
 * each sentence into the FileOutput's stream, measures the reading by its end event, and writes
 * the silences to the same stream itself. A running count of frames places the cues and gives the
 * duration. Only a successful walk through the steps reaches Close; an earlier return leaves the
 * clean-up to FileOutput's destructor.
 */
#include "cli/practice_render.h"

#include <algorithm>

#include "speech/audio_file_render.h"
#include "text/sentence_steps.h"

namespace tovrin::cli {

using namespace speech;

namespace {

constexpr size_t kSilenceChunkFrames = 44100;

// The voice speaks into the file until the object goes; the file is put in
// place only by Close.
class FileOutput {
 public:
  FileOutput(SpVoice& voice, const std::string& path, AudioFileType type) : voice_(voice) {
    const WAVEFORMATEX format = CdQualityStereoFormat();
    hr_ = CreateFileStream(&stream_, type);
    if (Succeeded(hr_))
      hr_ = stream_->BindToFile(path, SPFM_CREATE_ALWAYS, SPDFID_WaveFormatEx, &format, SPFEI_ALL_EVENTS);
    if (Failed(hr_)) return;
    voice_.GetOutputStream(&previous_);
    hr_ = voice_.SetOutput(stream_, true);
  }
  ~FileOutput() {
    if (!stream_) return;
    // The voice is switched back only if it was switched at all; a failure in the constructor
    // leaves hr_ failed and previous_ perhaps unset.
    if (Succeeded(hr_)) voice_.SetOutput(previous_, false);
    stream_->Discard();
  }
  HRESULT result() const { return hr_; }
  ISpStream& stream() { return *stream_; }
  HRESULT Close() {
    voice_.SetOutput(previous_, false);
    const HRESULT hr = stream_->Close();
    // Cleared even when closing failed, so the destructor does nothing more; stream() must not be
    // used after this.
    stream_ = nullptr;
    return hr;
  }

 private:
  SpVoice& voice_;
  std::shared_ptr<ISpStream> stream_;
  std::shared_ptr<ISpStreamFormat> previous_;
  HRESULT hr_ = S_OK;
};

// Speaks one reading to its end; its length in frames, from its end event.
HRESULT SpeakReading(SpVoice& voice, std::u16string_view sentence, uint64_t* frames) {
  uint32_t stream = 0;
  // The text is spoken as it stands, so a "<" in a sentence is not taken for markup.
  HRESULT hr = voice.Speak(sentence, SPF_IS_NOT_XML, &stream);
  if (Failed(hr)) return hr;
  SPVOICESTATUS status;
  voice.GetStatus(&status, nullptr);
  // Speak can succeed although the speaking itself failed, so the status is asked as well.
  if (Failed(status.hrLastResult)) return status.hrLastResult;
  SPEVENT event;
  uint32_t fetched = 0;
  *frames = 0;
  // Empties the event queue, so nothing of this reading is left for the next. The end event's
  // offset is in bytes: 176400 bytes at 4 a frame are 44100 frames.
  while (voice.GetEvents(1, &event, &fetched) == S_OK && fetched == 1)
    if (event.eEventId == SPEI_END_INPUT_STREAM && event.ulStreamNum == stream)
      *frames = event.ullAudioStreamOffset / CdQualityStereoFormat().nBlockAlign;
  return S_OK;
}

HRESULT WriteSilence(ISpStream& stream, uint64_t frames) {
  static const std::vector<int16_t> zeros(2 * kSilenceChunkFrames, 0);
  while (frames > 0) {
    const uint64_t chunk = std::min<uint64_t>(frames, kSilenceChunkFrames);
    // A frame is two 16-bit samples, 4 bytes. A silence of 100000 frames goes out as 44100, 44100
    // and 11800.
    const HRESULT hr = stream.Write(zeros.data(), uint32_t(chunk * 4), nullptr);
    if (Failed(hr)) return hr;
    frames -= chunk;
  }
  return S_OK;
}

// Rounds down; at 44100 frames a second, 66150 frames are 1500 ms.
uint64_t FramesToMs(uint64_t frames) { return frames * 1000 / CdQualityStereoFormat().nSamplesPerSec; }
uint64_t MsToFrames(uint64_t ms) { return ms * CdQualityStereoFormat().nSamplesPerSec / 1000; }

}  // namespace

PracticeRenderResult RenderPractice(SpVoice& voice, std::u16string_view text, const std::string& path,
                                    AudioFileType type, PracticeSettings settings,
                                    const std::function<void(double)>& progress) {
  PracticeRenderResult result;
  voice.Resume();  // a paused voice would hold the file's frames for ever
  FileOutput output(voice, path, type);
  if (Failed(output.result())) {
    result.error = ResultMessage(output.result());
    return result;
  }
  const SentenceList sentences(text);
  const std::vector<PracticeStep> steps = PracticeSchedule(0, sentences.size(), settings);
  // readingFrames outlives its step because the silence after a reading is measured by it.
  uint64_t frames = 0, readingFrames = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    const PracticeStep& step = steps[i];
    HRESULT hr;
    if (step.phase == PracticePhase::Speaking) {
      const TextRange r = sentences[step.sentence];
      const std::u16string_view sentence = text.substr(r.start, r.end - r.start);
      hr = SpeakReading(voice, sentence, &readingFrames);
      // Both times are converted from the total in frames, so rounding does not add up from
      // reading to reading.
      const uint64_t startMs = FramesToMs(frames), endMs = FramesToMs(frames + readingFrames);
      for (SubtitleCue& cue : SentenceCues(sentence, {{0, startMs}}, endMs))
        result.cues.push_back(std::move(cue));
      frames += readingFrames;
    } else {
      const uint64_t gap = MsToFrames(GapMs(int64_t(FramesToMs(readingFrames)), settings.gapPercent));
      hr = WriteSilence(output.stream(), gap);
      frames += gap;
    }
    if (Failed(hr)) {
      result.error = ResultMessage(hr);
      return result;
    }
    if (progress) progress(double(i + 1) / double(steps.size()));
  }
  // Closed explicitly, because its failure has to be reported as the render's. A text without
  // sentences skips the loop and comes straight here.
  const HRESULT hr = output.Close();
  if (Failed(hr)) {
    result.error = ResultMessage(hr);
    return result;
  }
  result.ok = true;
  result.durationMs = FramesToMs(frames);
  return result;
}

}  // namespace tovrin::cli
