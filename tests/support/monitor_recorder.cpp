/*
 * Captures the output of a parec child process through a pipe and answers questions about its
 * loudness and timing. Start spawns the child and a reader thread; ReadLoop appends whole frames
 * to samples_ and notes in chunks_ when they came. Both, with done_, are guarded by mutex_, and
 * arrived_ wakes waiting callers after a read and at the end of the stream. Stop ends the child
 * first, because only the end of the stream lets the reader thread finish.
 */
#include "monitor_recorder.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

extern char** environ;

namespace tovrin::test {

namespace {

constexpr size_t kFrameBytes = MonitorRecorder::kChannels * sizeof(int16_t);

// The comparison is strict, so threshold 0 accepts any nonzero sample. One loud channel is enough.
bool Loud(const int16_t* frame, int threshold) {
  for (int c = 0; c < MonitorRecorder::kChannels; ++c)
    if (std::abs(frame[c]) > threshold) return true;
  return false;
}

}  // namespace

std::string MonitorRecorder::DefaultSource() {
  const char* sink = std::getenv("TOVRIN_TEST_SINK");
  return std::string(sink && *sink ? sink : "tovrin_test") + ".monitor";
}

MonitorRecorder::MonitorRecorder(std::string source) : source_(std::move(source)) {}

MonitorRecorder::~MonitorRecorder() { Stop(); }

bool MonitorRecorder::Start(std::string* error) {
  int fds[2];
  // The comma operator stores the reason and then returns false, so error must not be null.
  if (pipe(fds) != 0) return *error = std::strerror(errno), false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::string device = "--device=" + source_;
  const char* argv[] = {"parec",          device.c_str(),     "--format=s16le", "--rate=44100",
                        "--channels=2",   "--raw",            "--latency-msec=10", nullptr};
  const int rc = posix_spawnp(&pid_, "parec", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end: while it stays open, read never reports end of file and
  // joining the reader would hang.
  close(fds[1]);
  // posix_spawnp returns the error number itself, so the message is built from rc and not from
  // errno.
  if (rc != 0) {
    close(fds[0]);
    pid_ = -1;
    return *error = std::string("cannot start parec: ") + std::strerror(rc), false;
  }
  reader_ = std::thread(&MonitorRecorder::ReadLoop, this, fds[0]);
  // A successful spawn does not prove that audio flows. If parec exits at once, done_ ends this
  // wait before the ten seconds are up.
  if (WaitForFrames(1, std::chrono::seconds(10))) return true;
  *error = "parec delivers no audio from " + source_;
  Stop();
  return false;
}

// A second call does nothing, since pid_ is reset and the thread is no longer joinable; the
// destructor relies on this after an explicit Stop.
void MonitorRecorder::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  if (reader_.joinable()) reader_.join();
}

void MonitorRecorder::ReadLoop(int fd) {
  std::vector<char> pending;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    pending.insert(pending.end(), buffer, buffer + n);
    // A read may end inside a frame. With 4-byte frames, 4095 pending bytes give 4092 to store and
    // 3 to keep for the next round.
    const size_t whole = pending.size() / kFrameBytes * kFrameBytes;
    std::lock_guard lock(mutex_);
    const size_t old = samples_.size();
    samples_.resize(old + whole / sizeof(int16_t));
    std::memcpy(samples_.data() + old, pending.data(), whole);
    pending.erase(pending.begin(), pending.begin() + static_cast<ptrdiff_t>(whole));
    chunks_.emplace_back(samples_.size() / kChannels, Clock::now());
    arrived_.notify_all();
  }
  close(fd);
  std::lock_guard lock(mutex_);
  done_ = true;
  arrived_.notify_all();
}

size_t MonitorRecorder::Frames() const {
  std::lock_guard lock(mutex_);
  return samples_.size() / kChannels;
}

std::vector<int16_t> MonitorRecorder::Samples() const {
  std::lock_guard lock(mutex_);
  return samples_;
}

bool MonitorRecorder::WaitForFrames(size_t frames, std::chrono::milliseconds limit) const {
  std::unique_lock lock(mutex_);
  return arrived_.wait_for(lock, limit, [&] { return done_ || samples_.size() / kChannels >= frames; }) &&
         samples_.size() / kChannels >= frames;
}

bool MonitorRecorder::WaitForSoundThenSilence(size_t silence, std::chrono::milliseconds limit) const {
  std::unique_lock lock(mutex_);
  auto ready = [&] {
    // Scans back to the last nonzero frame: with 1000 frames and the last sound at 899, 100 silent
    // frames follow. Without any sound the answer is false, however long the silence.
    for (size_t f = samples_.size() / kChannels; f-- > 0;)
      if (Loud(&samples_[f * kChannels], 0)) return samples_.size() / kChannels - f - 1 >= silence;
    return false;
  };
  return arrived_.wait_for(lock, limit, [&] { return done_ || ready(); }) && ready();
}

std::optional<size_t> MonitorRecorder::FirstSoundFrame(int threshold) const {
  std::lock_guard lock(mutex_);
  return FirstSoundIn(samples_, 0, threshold);
}

std::optional<size_t> MonitorRecorder::LastSoundFrame(int threshold) const {
  std::lock_guard lock(mutex_);
  for (size_t f = samples_.size() / kChannels; f-- > 0;)
    if (Loud(&samples_[f * kChannels], threshold)) return f;
  return std::nullopt;
}

std::optional<MonitorRecorder::Clock::time_point> MonitorRecorder::ArrivalOf(size_t frame) const {
  std::lock_guard lock(mutex_);
  // The stored end is exclusive: after chunks ending at 441 and 882, frame 441 belongs to the
  // second.
  for (const auto& [end, when] : chunks_)
    if (frame < end) return when;
  return std::nullopt;
}

std::optional<size_t> FirstSoundIn(const std::vector<int16_t>& interleaved, size_t from, int threshold) {
  for (size_t f = from; f < interleaved.size() / MonitorRecorder::kChannels; ++f)
    if (Loud(&interleaved[f * MonitorRecorder::kChannels], threshold)) return f;
  return std::nullopt;
}

std::vector<int16_t> SoundOnly(const std::vector<int16_t>& interleaved) {
  std::vector<int16_t> sound;
  for (size_t i = 0; i + MonitorRecorder::kChannels <= interleaved.size(); i += MonitorRecorder::kChannels)
    if (Loud(&interleaved[i], 0)) sound.insert(sound.end(), &interleaved[i], &interleaved[i] + MonitorRecorder::kChannels);
  return sound;
}

}  // namespace tovrin::test
