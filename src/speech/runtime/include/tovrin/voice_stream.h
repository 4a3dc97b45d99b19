#pragma once
// What every user of a voice does with its stream, over the runtime's public
// operations: take the events that wait, and let the voice speak into an
// audio file for a while. The window, the file renders and tovrin-say all
// go through these, so the rules are written once.

#include <functional>
#include <memory>
#include <string>

#include "tovrin/speech_runtime.h"

namespace tovrin::speech {

// Hands the voice's queued events to `take` in order until the queue is
// empty, or until `take` returns false: the events after that one stay
// queued. The number of events taken.
size_t DrainEvents(SpVoice& voice, const std::function<bool(const SPEVENT&)>& take);

// The voice speaks into a new audio file at `path` while this object lives
// (a thin handle, in the manner of a scoped file): the constructor binds the
// file stream and routes the voice's output into it; Close routes the voice
// back to its previous output and puts the file in place. Without Close, or
// after a failed one, the voice goes back all the same and the file is
// dropped: the path keeps its old content.
class ScopedFileOutput {
 public:
  ScopedFileOutput(SpVoice& voice, const std::string& path, AudioFileType type);
  ~ScopedFileOutput();
  ScopedFileOutput(const ScopedFileOutput&) = delete;
  ScopedFileOutput& operator=(const ScopedFileOutput&) = delete;

  // True while the voice speaks into the file.
  explicit operator bool() const { return stream_ && Succeeded(result_); }
  // Why the file could not be bound, the output not swapped or the file
  // not closed: the code, and its text with the stream's own detail.
  HRESULT result() const { return result_; }
  const std::string& error() const { return error_; }
  // The bound stream, for audio of the caller's own (ISpStream::Write).
  ISpStream& stream() { return *stream_; }
  // Ends the output: the voice goes back, then the file is finished and put
  // in place. Call it once the voice has spoken everything into the file.
  HRESULT Close();
  // Ends the output and drops the file.
  void Discard();

 private:
  void RestoreOutput();

  SpVoice& voice_;
  std::shared_ptr<ISpStream> stream_;
  std::shared_ptr<ISpStreamFormat> previous_;
  bool routed_ = false;
  HRESULT result_ = S_OK;
  std::string error_;
};

}  // namespace tovrin::speech
