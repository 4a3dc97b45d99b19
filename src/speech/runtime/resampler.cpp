// Resampler over libsoxr: medium quality (16-bit precision, which is all the
// output keeps; high quality cost a tenth of the render time), no dither, so
// chunked output equals one-shot output bit for bit.
#include "speech/runtime/resampler.h"

#include <soxr.h>

namespace tovrin::speech::detail {

Resampler::Resampler(double inRate, double outRate, unsigned channels)
    : ratio_(outRate / inRate), channels_(channels) {
  soxr_error_t err = nullptr;
  soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
  io.flags = SOXR_NO_DITHER;
  soxr_quality_spec_t quality = soxr_quality_spec(SOXR_MQ, 0);
  soxr_ = soxr_create(inRate, outRate, channels, &err, &io, &quality, nullptr);
  if (err) {
    error_ = err;
    soxr_delete(soxr_);
    soxr_ = nullptr;
  }
}

Resampler::~Resampler() { soxr_delete(soxr_); }

void Resampler::Process(const int16_t* in, size_t frames, std::vector<int16_t>& out) {
  if (soxr_ && frames > 0) Run(in, frames, out);
}

void Resampler::Flush(std::vector<int16_t>& out) {
  if (soxr_) Run(nullptr, 0, out);
}

void Resampler::Run(const int16_t* in, size_t frames, std::vector<int16_t>& out) {
  // With null input soxr flushes; call it until it yields nothing more.
  const size_t room = size_t(double(frames) * ratio_) + 1024;  // frames
  for (;;) {
    const size_t start = out.size();
    out.resize(start + room * channels_);
    size_t consumed = 0, produced = 0;
    soxr_process(soxr_, in, frames, &consumed, out.data() + start, room, &produced);
    out.resize(start + produced * channels_);
    if (in) {
      in += consumed * channels_;
      frames -= consumed;
      if (frames == 0 && produced < room) return;
    } else if (produced == 0) {
      return;
    }
  }
}

}  // namespace tovrin::speech::detail
