// CAudioFileRender: a text into an audio file on the runtime's threads.
#include "speech/audio_file_render.h"

#include <algorithm>
#include <cstdio>

#include "tovrin/user_files.h"

namespace tovrin {

using namespace speech;

// Renders a text into an audio file and turns the voice's events into progress, length, word marks
// and subtitle cues. Begin resets the marks and starts asynchronous speech; Poll drains the
// waiting events into Take, which updates the shared offsets and marks; Complete waits for the
// voice and polls once more, so the length and the cues are final only after it. The free
// functions give a render its own voice, format a length, swap an extension and write the subtitle
// files.
HRESULT CreateVoiceLike(const SpVoice& model, std::unique_ptr<SpVoice>* voice) {
  HRESULT hr = SpVoice::Create(voice);
  if (Failed(hr)) return hr;
  SpObjectToken token;
  long rate = 0;
  uint16_t volume = 100;
  SpVoice::SentenceStartFinder sentences;
  // A setting the model cannot report is skipped, and the new voice keeps its own. Only creating
  // the voice and setting its interest decide the result.
  if (Succeeded(model.GetVoice(&token))) (*voice)->SetVoice(&token);
  if (Succeeded(model.GetSentenceStarts(&sentences))) (*voice)->SetSentenceStarts(std::move(sentences));
  if (Succeeded(model.GetRate(&rate))) (*voice)->SetRate(rate);
  if (Succeeded(model.GetVolume(&volume))) (*voice)->SetVolume(volume);
  return (*voice)->SetInterest(SPFEI_ALL_TTS_EVENTS, SPFEI_ALL_TTS_EVENTS);
}

std::string DurationText(uint64_t ms) {
  // Rounding comes before the split, so it carries into the minutes: 59,499 ms gives "0:59" and
  // 59,500 ms gives "1:00".
  const uint64_t seconds = (ms + 500) / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%llu:%02llu", static_cast<unsigned long long>(seconds / 60),
                static_cast<unsigned long long>(seconds % 60));
  return text;
}

std::string PathWithExtension(const std::string& path, const std::string& extension) {
  const size_t slash = path.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  // A dot in a folder name lies before nameStart and does not count: "/a.b/song" with "srt"
  // becomes "/a.b/song.srt".
  const size_t dot = path.rfind('.');
  // A leading dot names a hidden file, not an extension.
  const bool hasExtension = dot != std::string::npos && dot > nameStart;
  return (hasExtension ? path.substr(0, dot) : path) + "." + extension;
}

bool WriteSubtitleFiles(const std::vector<SubtitleCue>& cues, const std::string& srtPath,
                        const std::string& lrcPath, std::string* error) {
  const std::pair<const std::string*, std::string> files[] = {{&srtPath, SrtText(cues)},
                                                              {&lrcPath, LrcText(cues)}};
  for (const auto& [path, bytes] : files) {
    if (path->empty()) continue;
    std::string reason;
    if (WriteUserFile(*path, bytes, &reason)) continue;
    if (error) *error = "\"" + *path + "\": " + reason;
    return false;
  }
  return true;
}

void CAudioFileRender::Begin(std::u16string text) {
  text_ = std::make_shared<const std::u16string>(std::move(text));
  heard_.clear();
  words_.clear();
  lastOffset_ = endOffset_ = 0;
  progress_ = 0;
  FailIfVoiceFailed(spoken_.Speak(voice_, lexicon_.get(), text_, SPF_ASYNC | SPF_IS_NOT_XML, &streamNumber_));
}

bool CAudioFileRender::Poll() {
  if (!running()) return false;
  DrainEvents(voice_, [this](const SPEVENT& event) { return Take(event); });
  // A wait of zero only asks: S_OK means the voice is done, so the result is true while it still
  // speaks.
  return voice_.WaitUntilDone(0) != S_OK;
}

bool CAudioFileRender::Take(SPEVENT event) {
  // Events of another stream, and those MapEvent turns down, leave the marks untouched. The event
  // is a copy, so mapping it changes nothing for the caller.
  if (event.ulStreamNum != streamNumber_ || !spoken_.MapEvent(event)) return true;
  const uint64_t offset = event.ullAudioStreamOffset;
  const uint32_t pos = uint32_t(event.lParam);
  if (event.eEventId == SPEI_SENTENCE_BOUNDARY) {
    lastOffset_ = offset;
  } else if (event.eEventId == SPEI_WORD_BOUNDARY) {
    lastOffset_ = offset;
    const uint32_t len = uint32_t(event.wParam);
    progress_ = uint32_t(pos + int64_t(len));
    // The subtitles' sentences are ours, timed by the first word heard in each.
    if (keep_ & kKeepSentences) heard_.push_back({pos, StreamOffsetMs(offset)});
    if (keep_ & kKeepWords) words_.push_back({pos, len, offset});
  } else if (event.eEventId == SPEI_END_INPUT_STREAM) {
    endOffset_ = offset;
    progress_ = uint32_t(text().size());
  }
  return true;
}

double CAudioFileRender::Progress() const {
  if (text().empty()) return running() ? 0.0 : 1.0;
  return std::min(1.0, double(progress_) / double(text().size()));
}

void CAudioFileRender::Complete() {
  voice_.WaitUntilDone(INFINITE);
  // Takes the events queued since the caller's last poll, the end of the stream among them, which
  // DurationMs needs for the full length.
  Poll();
  if (cancelled()) return;
  SPVOICESTATUS status;
  voice_.GetStatus(&status, nullptr);
  FailIfVoiceFailed(status.hrLastResult);
}

uint64_t CAudioFileRender::DurationMs() const {
  // Until the end of the stream is heard, the start of the latest word or sentence stands in for
  // it.
  return StreamOffsetMs(endOffset_ != 0 ? endOffset_ : lastOffset_);
}

std::vector<SubtitleCue> CAudioFileRender::SentenceCues() const {
  if (!(keep_ & kKeepSentences)) return {};
  const std::u16string_view shown = Shown(text());
  // The qualifier is needed because the member's name hides the free function. The shown text is
  // as long as the spoken one, so the heard positions fit it.
  return tovrin::SentenceCues(shown, HeardSentenceStarts(shown, heard_), DurationMs());
}

}  // namespace tovrin
