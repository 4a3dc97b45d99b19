#pragma once
// An audio file stream: takes 44,100 Hz 16-bit stereo frames, or frames at
// the file's own rate and channels, and writes them as WAV (WavWriter) or
// MP3, OGG Vorbis, FLAC or Opus (libsndfile) into a temporary file beside
// its path, which Close puts in place. Private to the runtime; reached
// through ISpStream.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "speech/runtime/failure_details.h"
#include "tovrin/speech_runtime.h"

struct sf_private_tag;

namespace tovrin::speech::detail {

class Resampler;
class WavWriter;

// Paths longer than this (in bytes, PATH_MAX less its NUL) are refused.
constexpr size_t kMaxPathBytes = 4095;

class AudioFileStream : public ISpStream {
 public:
  explicit AudioFileStream(AudioFileType type);
  ~AudioFileStream() override;
  HRESULT GetFormat(SpFormatId* formatId, WAVEFORMATEX* format) const override;
  HRESULT BindToFile(const std::string& path, SPFILEMODE mode, SpFormatId formatId,
                     const WAVEFORMATEX* format, uint64_t eventInterest) override;
  HRESULT Close() override;
  HRESULT Discard() override;
  HRESULT SetTags(const AudioFileTags& tags) override;
  HRESULT SetLyrics(const std::string& lyrics) override;
  HRESULT Write(const void* data, uint32_t bytes, uint32_t* written) override;
  std::string ResultMessage(HRESULT hr) const override { return details_.Message(hr); }
  // Why a write failed, for the voice that was writing; empty while none did.
  std::string WriteFailure() const { return details_.Detail(SPERR_FILE_WRITE_FAILED); }

  // Appends interleaved frames; false when the stream is not bound or a
  // write failed (the stream then refuses everything until it is closed).
  bool WriteFrames(const int16_t* interleaved, size_t frames);

  // The file's own rate and channels (see AudioFileType), and frames in
  // them appended as they stand: a renderer resamples once, straight from
  // the engine's rate, instead of to 44,100 Hz stereo and again here.
  uint32_t FileRate() const;
  uint16_t FileChannels() const;
  // Whether an encoder takes the frames (all types but WAV): writing then
  // costs more than rendering.
  bool Encodes() const { return type_ != AudioFileType::Wav; }
  bool WriteFileFrames(const int16_t* interleaved, size_t frames);

  // How much sample data a plain WAV file takes before the file becomes
  // RF64 (tests set a small limit; call it after BindToFile).
  void SetPlainWavLimit(uint64_t bytes);

  // A stream opened for reading: up to `frames` frames of the file as
  // 44,100 Hz stereo; 0 at its end.
  bool IsForReading() const;
  size_t ReadFrames(int16_t* interleaved, size_t frames);

  // libsndfile's file operations, over the temporary file's descriptor.
  struct Io;

 private:
  bool Bound() const { return file_ || wav_; }  // under mutex_
  bool WriteNow(const int16_t* samples, size_t frames);  // file frames; under mutex_
  bool FlushResampler();  // what 44,100 Hz frames still hold back; under mutex_
  void EndFile();  // finishes the file, closes the descriptor; under mutex_
  void PrependId3();  // an MP3's tag before its finished audio; under mutex_
  void NoteFailure(const std::string& reason);  // keeps the first one
  HRESULT OpenForReading(const std::string& path);
  // A new temporary file with its writer (ours for WAV, libsndfile's for
  // the others); false (errno set) on failure.
  bool OpenTemp(int sndfileFormat, int sampleRate);

  const AudioFileType type_;
  mutable std::mutex mutex_;
  sf_private_tag* file_ = nullptr;
  std::unique_ptr<WavWriter> wav_;  // writing WAV (file_ stays null)
  std::unique_ptr<Io> io_;
  int channels_ = 2;  // of the file
  int mode_ = -1;  // permissions of the file replaced, kept by the new one
  // Opus: 44,100 to 48,000 Hz, made for the first such frames and
  // flushed before the next file frames, which follow them.
  std::unique_ptr<Resampler> resampler_;
  std::vector<int16_t> mono_, resampled_;
  std::string path_, temp_;
  std::optional<AudioFileTags> tags_;  // of the file bound
  std::string lyrics_;                 // of an MP3
  bool audioGiven_ = false;            // since the file was bound
  std::string failure_;  // the first write failure; empty while all is well
  FailureDetails details_;  // this stream's own, for ResultMessage
  // Reading: the file's own channels, its frames mixed to mono and brought
  // to 44,100 Hz, and what was converted but not yet taken.
  bool reading_ = false;
  int fileChannels_ = 0;
  std::vector<int16_t> fileFrames_, converted_;
  size_t convertedTaken_ = 0;
  bool fileEnded_ = false;
};

}  // namespace tovrin::speech::detail
