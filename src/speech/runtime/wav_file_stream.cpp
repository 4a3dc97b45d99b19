// WavFileStream: rendered audio into a WAV file with libsndfile.
#include "speech/runtime/wav_file_stream.h"

#include <sndfile.h>

#include "speech/runtime/output_format.h"
#include "speech/runtime/result_codes.h"

namespace tovrin::speech {

HRESULT CreateFileStream(std::shared_ptr<ISpStream>* stream) {
  if (!stream) return E_POINTER;
  *stream = std::make_shared<detail::WavFileStream>();
  return S_OK;
}

namespace detail {

// The derived fields must agree too: 4 bytes a frame and 176,400 bytes a second. A format that
// leaves them at zero is refused.
bool IsCdQualityStereo(const WAVEFORMATEX& f) {
  const WAVEFORMATEX cd = CdQualityStereoFormat();
  return f.wFormatTag == cd.wFormatTag && f.nChannels == cd.nChannels &&
         f.nSamplesPerSec == cd.nSamplesPerSec && f.wBitsPerSample == cd.wBitsPerSample &&
         f.nBlockAlign == cd.nBlockAlign && f.nAvgBytesPerSec == cd.nAvgBytesPerSec;
}

// Finishes a file that was never closed. An error at this point reaches nobody, so call Close to
// learn of one.
WavFileStream::~WavFileStream() { Close(); }

HRESULT WavFileStream::GetFormat(SpFormatId* formatId, WAVEFORMATEX* format) const {
  if (!formatId || !format) return E_POINTER;
  *formatId = SPDFID_WaveFormatEx;
  *format = CdQualityStereoFormat();
  return S_OK;
}

HRESULT WavFileStream::BindToFile(const std::string& path, SPFILEMODE mode, SpFormatId formatId,
                                  const WAVEFORMATEX* format, uint64_t /*eventInterest*/) {
  // The arguments are checked before anything is opened, so a refused call leaves an existing file
  // untouched.
  if (mode != SPFM_CREATE_ALWAYS) return Fail(E_INVALIDARG, "only SPFM_CREATE_ALWAYS is supported");
  if (path.empty()) return FileCreateFailure(path, "the path is empty");
  if (path.size() > kMaxPathBytes) return Fail(SPERR_PATH_TOO_LONG, "a path of " + std::to_string(path.size()) + " bytes");
  // A null format is accepted and means the one format written here.
  if (formatId != SPDFID_WaveFormatEx || (format && !IsCdQualityStereo(*format)))
    return Fail(SPERR_UNSUPPORTED_FORMAT, "files are written as 44,100 Hz 16-bit stereo PCM only");
  std::lock_guard lock(mutex_);
  // One file at a time: after Close the stream can be bound again.
  if (file_) return Fail(E_FAIL, "the stream is already bound to \"" + path_ + "\"");
  SF_INFO info{};
  info.samplerate = detail::kOutputRate;
  info.channels = detail::kOutputChannels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  // Opening for writing empties an existing file at once.
  file_ = sf_open(path.c_str(), SFM_WRITE, &info);
  // There is no handle after a failed open; with null, libsndfile gives the reason of that
  // failure.
  if (!file_) return FileCreateFailure(path, sf_strerror(nullptr));
  path_ = path;
  return S_OK;
}

// Gives S_FALSE when nothing is open, so closing twice does no harm, and the destructor relies on
// that.
HRESULT WavFileStream::Close() {
  std::lock_guard lock(mutex_);
  if (!file_) return S_FALSE;
  const int err = sf_close(file_);
  // The handle is gone even if sf_close reports an error, so it is cleared either way and the
  // message below is made from the error number alone.
  file_ = nullptr;
  return err == 0 ? S_OK : Fail(E_FAIL, "closing \"" + path_ + "\": " + sf_error_number(err));
}

bool WavFileStream::WriteFrames(const int16_t* interleaved, size_t frames) {
  std::lock_guard lock(mutex_);
  if (!file_) return false;
  // Counts frames, not samples: each frame is two 16-bit values, left and right.
  const sf_count_t n = sf_writef_short(file_, interleaved, sf_count_t(frames));
  // Fewer frames than asked for count as a failure, and the rest is not tried again.
  if (n == sf_count_t(frames)) return true;
  Fail(E_FAIL, "writing \"" + path_ + "\": " + sf_strerror(file_));
  return false;
}

void WavFileStream::Sync() {
  // Brings the header up to date so the file reads whole before it is
  // closed. No fsync: forcing hundreds of megabytes to disk would double the
  // render time, and the file is complete without it.
  std::lock_guard lock(mutex_);
  if (file_) sf_command(file_, SFC_UPDATE_HEADER_NOW, nullptr, 0);
}

}  // namespace detail
}  // namespace tovrin::speech
