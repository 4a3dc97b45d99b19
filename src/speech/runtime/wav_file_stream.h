#pragma once
// A WAV file stream (libsndfile): 44,100 Hz 16-bit stereo PCM, always
// created anew. Private to the runtime; reached through ISpStream.

#include <mutex>
#include <string>

#include "tovrin/speech_runtime.h"

struct sf_private_tag;

namespace tovrin::speech::detail {

// Paths longer than this (in bytes, PATH_MAX less its NUL) are refused.
constexpr size_t kMaxPathBytes = 4095;

bool IsCdQualityStereo(const WAVEFORMATEX& format);

class WavFileStream : public ISpStream {
 public:
  ~WavFileStream() override;
  HRESULT GetFormat(SpFormatId* formatId, WAVEFORMATEX* format) const override;
  HRESULT BindToFile(const std::string& path, SPFILEMODE mode, SpFormatId formatId,
                     const WAVEFORMATEX* format, uint64_t eventInterest) override;
  HRESULT Close() override;

  // Appends interleaved frames; false when the stream is not bound or writing failed.
  bool WriteFrames(const int16_t* interleaved, size_t frames);
  // Pushes what was written to the file, so a reader sees it complete.
  void Sync();

 private:
  mutable std::mutex mutex_;
  sf_private_tag* file_ = nullptr;
  std::string path_;
};

}  // namespace tovrin::speech::detail
