// AudioFileStream: rendered audio into an audio file, WAV by WavWriter (which
// turns a file past 4 GiB into RF64 without a copy), the other types by
// libsndfile.
//
// libsndfile writes through our own file operations, so that every failed
// write (a full disk, a file-size limit) is seen: with compressed types the
// encoder's writes happen inside libsndfile and would otherwise go unnoticed.
#include "speech/runtime/audio_file_stream.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "speech/runtime/audio_file_format.h"
#include "speech/runtime/audio_file_tags.h"
#include "speech/runtime/output_format.h"
#include "speech/runtime/resampler.h"
#include "speech/runtime/result_codes.h"
#include "speech/runtime/temp_files.h"
#include "speech/runtime/user_files.h"
#include "speech/runtime/wav_writer.h"

namespace tovrin::speech {

// Creates and runs a stream that either writes a new file or reads an existing one. Frames given
// to WriteFrames are mixed and resampled to the file's layout and passed to WriteNow, the one
// place that hands samples to a writer; Close then flushes, finishes and tags the temporary file
// and renames it over the path. mutex_ is not recursive, so the public methods lock it and the
// private helpers expect it held, except OpenForReading, which locks for itself. The first write
// failure stays in failure_, stops further audio and makes Close drop the file.
HRESULT CreateFileStream(std::shared_ptr<ISpStream>* stream, AudioFileType type) {
  if (!stream) return E_POINTER;
  *stream = std::make_shared<detail::AudioFileStream>(type);
  return S_OK;
}

namespace detail {

struct AudioFileStream::Io {
  int fd = -1;
  int error = 0;  // errno of the first failed write or seek

  static Io& Of(void* user) { return *static_cast<Io*>(user); }
  static sf_count_t Length(void* user) {
    struct stat st;
    return ::fstat(Of(user).fd, &st) == 0 ? sf_count_t(st.st_size) : -1;
  }
  static sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    const off_t at = ::lseek(Of(user).fd, off_t(offset), whence);
    if (at < 0) Of(user).Note(errno);
    return sf_count_t(at);
  }
  static sf_count_t Read(void* data, sf_count_t count, void* user) {
    sf_count_t done = 0;
    while (done < count) {
      const ssize_t n = ::read(Of(user).fd, static_cast<char*>(data) + done, size_t(count - done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += n;
    }
    return done;
  }
  // Repeats after a short write: of 10,000 bytes with 4,096 taken, the next call offers 5,904. A
  // write that takes nothing without an error is recorded as a full disk, since repeating it could
  // loop forever.
  static sf_count_t Write(const void* data, sf_count_t count, void* user) {
    sf_count_t done = 0;
    while (done < count) {
      const ssize_t n = ::write(Of(user).fd, static_cast<const char*>(data) + done, size_t(count - done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        Of(user).Note(n < 0 ? errno : ENOSPC);
        break;
      }
      done += n;
    }
    return done;
  }
  static sf_count_t Tell(void* user) { return sf_count_t(::lseek(Of(user).fd, 0, SEEK_CUR)); }

  void Note(int err) {
    if (error == 0) error = err;
  }
};

namespace {

SF_VIRTUAL_IO VirtualIo() {
  SF_VIRTUAL_IO io{};
  io.get_filelen = &AudioFileStream::Io::Length;
  io.seek = &AudioFileStream::Io::Seek;
  io.read = &AudioFileStream::Io::Read;
  io.write = &AudioFileStream::Io::Write;
  io.tell = &AudioFileStream::Io::Tell;
  return io;
}

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

void RemoveTemp(const std::string& temp) {
  ::unlink(temp.c_str());
  ForgetTemp(temp);
}

}  // namespace

AudioFileStream::AudioFileStream(AudioFileType type) : type_(type) {}

// A stream still bound here is closed as usual, so a file being written is put at its path; a
// caller who wants nothing left there must call Discard first.
AudioFileStream::~AudioFileStream() { Close(); }

HRESULT AudioFileStream::GetFormat(SpFormatId* formatId, WAVEFORMATEX* format) const {
  if (!formatId || !format) return E_POINTER;
  *formatId = SPDFID_WaveFormatEx;
  *format = CdQualityStereoFormat();
  return S_OK;
}

HRESULT AudioFileStream::BindToFile(const std::string& path, SPFILEMODE mode, SpFormatId formatId,
                                    const WAVEFORMATEX* format, uint64_t /*eventInterest*/) {
  if (mode == SPFM_OPEN_READONLY) return OpenForReading(path);
  if (mode != SPFM_CREATE_ALWAYS)
    return details_.Fail(E_INVALIDARG, "only SPFM_CREATE_ALWAYS and SPFM_OPEN_READONLY are supported");
  if (path.empty()) return FileCreateFailure(details_, path, "the path is empty");
  if (path.size() > kMaxPathBytes) return details_.Fail(SPERR_PATH_TOO_LONG, "a path of " + std::to_string(path.size()) + " bytes");
  // A null format is accepted on the format id alone.
  if (formatId != SPDFID_WaveFormatEx || (format && !IsCdQualityStereo(*format)))
    return details_.Fail(SPERR_UNSUPPORTED_FORMAT, "files take 44,100 Hz 16-bit stereo PCM only");
  // A link at the path is replaced, not written through.
  int keptMode = -1;
  if (std::optional<std::string> why = WhyNotReplace(path, &keptMode)) return FileCreateFailure(details_, path, *why);

  std::lock_guard lock(mutex_);
  // Checked before path_ and the fields after it change, so a second BindToFile cannot disturb the
  // file being written.
  if (Bound()) return details_.Fail(E_FAIL, "the stream is already bound to " + Quoted(path_));
  path_ = path;
  failure_.clear();
  tags_.reset();
  lyrics_.clear();
  audioGiven_ = false;
  // Still -1 when WhyNotReplace gave no permissions; both fchmod calls are then skipped.
  mode_ = keptMode;
  const AudioFileFormat kind = FormatOf(type_);
  // Must be set before OpenTemp, which passes it to the writer.
  channels_ = kind.channels;
  if (!OpenTemp(kind.sndfileFormat, int(kind.sampleRate)))
    return FileCreateFailure(details_, path, failure_.empty() ? std::strerror(errno) : failure_);
  // A file that failed or was discarded can leave a resampler with samples inside, and one that
  // was read can leave a resampler for other rates; neither may reach this file.
  resampler_.reset();
  failure_.clear();
  return S_OK;
}

// On success io_, temp_ and one of wav_ and file_ are set; on failure all but the old name in
// temp_ are cleared, so Bound() stays false. failure_ is filled only when a writer refuses to
// start, as the cleanup after that may change errno; when no temporary file could be made it stays
// empty and BindToFile reads errno.
bool AudioFileStream::OpenTemp(int sndfileFormat, int sampleRate) {
  io_ = std::make_unique<Io>();
  io_->fd = CreateTempBeside(path_, &temp_);
  if (io_->fd < 0) {
    io_.reset();
    return false;
  }
  // A replaced file keeps its permissions.
  if (mode_ >= 0) (void)::fchmod(io_->fd, mode_t(mode_));
  if (type_ == AudioFileType::Wav) {
    // libsndfile writes RF64 only with a header it chooses at the start.
    wav_ = std::make_unique<WavWriter>();
    if (wav_->Start(io_->fd, uint32_t(sampleRate), uint16_t(channels_))) return true;
    failure_ = std::strerror(wav_->error());
    wav_.reset();
  } else {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels_;
    info.format = sndfileFormat;
    SF_VIRTUAL_IO vio = VirtualIo();
    // libsndfile copies the table of functions but keeps the Io pointer, so io_ has to outlive
    // file_. EndFile therefore closes file_ first.
    file_ = sf_open_virtual(&vio, SFM_WRITE, &info, io_.get());
    if (file_) return true;
    failure_ = sf_strerror(nullptr);
  }
  ::close(io_->fd);
  RemoveTemp(temp_);
  io_.reset();
  return false;
}

void AudioFileStream::SetPlainWavLimit(uint64_t bytes) {
  std::lock_guard lock(mutex_);
  if (wav_) wav_->SetPlainLimit(bytes);
}

void AudioFileStream::NoteFailure(const std::string& reason) {
  if (failure_.empty()) failure_ = reason.empty() ? "the file could not be written" : reason;
}

bool AudioFileStream::WriteFrames(const int16_t* interleaved, size_t frames) {
  std::lock_guard lock(mutex_);
  if (!Bound() || reading_ || !failure_.empty()) return false;
  audioGiven_ = true;
  const int16_t* samples = interleaved;
  if (channels_ == 1) {
    // The sum is taken in 32 bits, since two samples of 32767 make 65534, and the shift brings it
    // back into range. It rounds down: 5 and -2 give 1, -3 and 0 give -2.
    mono_.resize(frames);
    for (size_t i = 0; i < frames; ++i)
      mono_[i] = int16_t((int32_t(interleaved[2 * i]) + interleaved[2 * i + 1]) >> 1);
    samples = mono_.data();
  }
  if (FileRate() == kOutputRate) return WriteNow(samples, frames);
  // Made once and kept between calls, because it carries samples over from one block to the next;
  // a new one for each block would break the sound at the joins. At 48,000 Hz, 441 frames in
  // become 480 out over time.
  if (!resampler_) resampler_ = std::make_unique<Resampler>(kOutputRate, FileRate(), unsigned(channels_));
  resampled_.clear();
  resampler_->Process(samples, frames, resampled_);
  // The vector counts samples, the writer frames: 960 stereo samples are 480 frames.
  return WriteNow(resampled_.data(), resampled_.size() / size_t(channels_));
}

uint32_t AudioFileStream::FileRate() const { return FormatOf(type_).sampleRate; }

uint16_t AudioFileStream::FileChannels() const { return uint16_t(FormatOf(type_).channels); }

bool AudioFileStream::WriteFileFrames(const int16_t* interleaved, size_t frames) {
  std::lock_guard lock(mutex_);
  if (!Bound() || reading_ || !failure_.empty()) return false;
  // Held-back audio goes first to keep the order, and if writing it fails the new frames are not
  // written at all.
  return FlushResampler() && WriteNow(interleaved, frames);
}

bool AudioFileStream::FlushResampler() {
  if (!resampler_) return true;
  resampled_.clear();
  resampler_->Flush(resampled_);
  // A flushed resampler is finished; the next 44,100 Hz frames make a new one, and a second flush
  // has nothing to do.
  resampler_.reset();
  return WriteNow(resampled_.data(), resampled_.size() / size_t(channels_));
}

bool AudioFileStream::WriteNow(const int16_t* samples, size_t frames) {
  if (frames == 0) return true;
  // An encoder can accept every frame while a write beneath it fails, so for libsndfile the count
  // alone is no proof and the recorded errno is checked too.
  if (wav_ ? wav_->Write(samples, frames)
           : sf_writef_short(file_, samples, sf_count_t(frames)) == sf_count_t(frames) && io_->error == 0)
    return true;
  // The errno is preferred to libsndfile's own text because it names the actual cause, such as a
  // full disk.
  NoteFailure(wav_ ? std::strerror(wav_->error()) : io_->error ? std::strerror(io_->error) : sf_strerror(file_));
  details_.Fail(SPERR_FILE_WRITE_FAILED, "writing " + Quoted(path_) + ": " + failure_);
  return false;
}

// Needs a file open for writing: io_ is used without a check. sf_close may still write the
// encoder's last data, so io_->error is read after it, and before err, because NoteFailure keeps
// only the first reason.
void AudioFileStream::EndFile() {
  if (wav_) {
    if (!wav_->Finish()) NoteFailure(std::strerror(wav_->error()));
    wav_.reset();
  } else {
    const int err = sf_close(file_);
    file_ = nullptr;
    if (io_->error) NoteFailure(std::strerror(io_->error));
    if (err != 0) NoteFailure(sf_error_number(err));
  }
  // Some file systems report a failed write only when the file is closed.
  if (::close(io_->fd) != 0) NoteFailure(std::strerror(errno));
  io_.reset();
}

// Each step runs only while failure_ is empty, except EndFile, which must release the writer and
// the descriptor in any case. Until the rename the path still holds its old file, if there was
// one, so a failure costs only the temporary file. Returns S_FALSE when nothing is bound.
HRESULT AudioFileStream::Close() {
  std::lock_guard lock(mutex_);
  if (!Bound()) return S_FALSE;
  // Reading uses sf_open on the path and has no io_ or temporary file, so it must leave before
  // EndFile.
  if (reading_) {
    sf_close(file_);
    file_ = nullptr;
    reading_ = false;
    return S_OK;
  }
  if (failure_.empty()) FlushResampler();
  EndFile();
  if (failure_.empty()) PrependId3();
  if (failure_.empty() && ::rename(temp_.c_str(), path_.c_str()) != 0) NoteFailure(std::strerror(errno));
  if (failure_.empty()) {
    ForgetTemp(temp_);
    return S_OK;
  }
  RemoveTemp(temp_);
  return details_.Fail(SPERR_FILE_WRITE_FAILED, "writing " + Quoted(path_) + ": " + failure_);
}

HRESULT AudioFileStream::Write(const void* data, uint32_t bytes, uint32_t* written) {
  if (written) *written = 0;
  if (!data || bytes % kFrameBytes != 0) return E_INVALIDARG;
  // A failed write has told its reason already.
  if (!WriteFrames(static_cast<const int16_t*>(data), bytes / kFrameBytes)) return SPERR_FILE_WRITE_FAILED;
  if (written) *written = bytes;
  return S_OK;
}

HRESULT AudioFileStream::SetTags(const AudioFileTags& tags) {
  std::lock_guard lock(mutex_);
  if (!Bound() || reading_ || audioGiven_) return details_.Fail(E_FAIL, "tags go into a new file before its audio");
  // For an MP3 the tags only wait here until PrependId3 runs in Close.
  tags_ = tags;
  if (type_ == AudioFileType::Mp3) return S_OK;
  if (wav_) {
    wav_->SetTrailer(WavInfoChunk(tags));
    return S_OK;
  }
  const std::string why = SetSndfileTags(file_, tags);
  return why.empty() ? S_OK : details_.Fail(E_FAIL, "tagging " + Quoted(path_) + ": " + why);
}

HRESULT AudioFileStream::SetLyrics(const std::string& lyrics) {
  std::lock_guard lock(mutex_);
  // Lyrics are used only in Close, so unlike tags they may come after audio. The type is checked
  // first: other types get S_FALSE even when unbound.
  if (type_ != AudioFileType::Mp3) return S_FALSE;
  if (!Bound() || reading_) return details_.Fail(E_FAIL, "the stream is not bound for writing");
  lyrics_ = lyrics;
  return S_OK;
}

// The finished audio is copied behind the tag into a new temporary file,
// which takes the old one's place.
void AudioFileStream::PrependId3() {
  if (type_ != AudioFileType::Mp3 || (!tags_ && lyrics_.empty())) return;
  std::string tagged;
  const int out = CreateTempBeside(path_, &tagged);
  if (out < 0) return NoteFailure(std::strerror(errno));
  if (mode_ >= 0) (void)::fchmod(out, mode_t(mode_));
  const int in = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
  std::string why = in < 0 ? std::strerror(errno) : WriteTaggedMp3(in, out, tags_.value_or(AudioFileTags{}), lyrics_);
  if (in >= 0) ::close(in);
  if (::close(out) != 0 && why.empty()) why = std::strerror(errno);
  // temp_ still names the untagged file here, and Close removes that one once it sees the failure.
  if (!why.empty()) {
    RemoveTemp(tagged);
    return NoteFailure(why);
  }
  // The untagged file goes only after the tagged one is complete and closed; Close then renames
  // whatever temp_ names.
  RemoveTemp(temp_);
  temp_ = tagged;
}

HRESULT AudioFileStream::Discard() {
  std::lock_guard lock(mutex_);
  if (!Bound() || reading_) return S_FALSE;
  // Finishing is the way to free the writer, though the result is thrown away; a failure noted
  // here is not returned.
  EndFile();
  RemoveTemp(temp_);
  return S_OK;
}

HRESULT AudioFileStream::OpenForReading(const std::string& path) {
  std::lock_guard lock(mutex_);
  if (Bound()) return details_.Fail(E_FAIL, "the stream is already bound to " + Quoted(path_));
  SF_INFO info{};
  file_ = sf_open(path.c_str(), SFM_READ, &info);
  if (!file_) return details_.Fail(SPERR_NOT_FOUND, Quoted(path) + ": " + sf_strerror(nullptr));
  reading_ = true;
  path_ = path;
  fileChannels_ = info.channels;
  converted_.clear();
  convertedTaken_ = 0;
  fileEnded_ = false;
  resampler_.reset();
  // One channel, because ReadFrames mixes to mono before it resamples.
  if (uint32_t(info.samplerate) != kOutputRate)
    resampler_ = std::make_unique<Resampler>(info.samplerate, kOutputRate, 1);
  return S_OK;
}

bool AudioFileStream::IsForReading() const {
  std::lock_guard lock(mutex_);
  return reading_;
}

// Converts whole chunks and keeps the surplus for later calls. Asked for 1,000 frames at a time
// from a long 44,100 Hz file, the first call reads 4,096; the fifth finds 96 left and reads again.
// Fewer than asked for are returned only once the file has ended.
size_t AudioFileStream::ReadFrames(int16_t* interleaved, size_t frames) {
  std::lock_guard lock(mutex_);
  if (!reading_) return 0;
  constexpr sf_count_t kChunk = 4096;
  // A recording is one voice: its channels are mixed to mono, brought to the
  // output's rate and given to both output channels.
  std::vector<int16_t> mono;
  while (converted_.size() - convertedTaken_ < frames && !fileEnded_) {
    fileFrames_.resize(size_t(kChunk) * size_t(fileChannels_));
    // A negative count would become a huge size in resize, so it is treated as the end.
    const sf_count_t n = std::max<sf_count_t>(sf_readf_short(file_, fileFrames_.data(), kChunk), 0);
    mono.resize(size_t(n));
    for (size_t i = 0; i < mono.size(); ++i) {
      int32_t sum = 0;
      for (int c = 0; c < fileChannels_; ++c) sum += fileFrames_[i * size_t(fileChannels_) + size_t(c)];
      mono[i] = int16_t(sum / fileChannels_);
    }
    // The round that reads nothing still runs on to flush the resampler; the flag then stops later
    // calls from flushing again.
    fileEnded_ = n == 0;
    if (!resampler_) converted_.insert(converted_.end(), mono.begin(), mono.end());
    else if (n > 0) resampler_->Process(mono.data(), mono.size(), converted_);
    else resampler_->Flush(converted_);
  }
  const size_t taken = std::min(frames, converted_.size() - convertedTaken_);
  for (size_t i = 0; i < taken; ++i)
    interleaved[2 * i] = interleaved[2 * i + 1] = converted_[convertedTaken_ + i];
  convertedTaken_ += taken;
  if (convertedTaken_ == converted_.size()) {
    converted_.clear();
    convertedTaken_ = 0;
  }
  return taken;
}

}  // namespace detail
}  // namespace tovrin::speech
