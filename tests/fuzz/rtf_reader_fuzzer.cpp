// libFuzzer target for the RTF reader: any bytes must be read to the end
// without a crash, a hang or undefined behaviour, and give valid UTF-8 runs.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/text_codec.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_sink.h"

namespace {

class CheckingSink : public tovrin::IRtfSink {
 public:
  void Text(std::string_view utf8, const tovrin::RtfCharFormat&) override {
    if (utf8.empty() || !tovrin::IsValidUtf8(utf8) || ended_) std::abort();
  }
  void ParagraphEnd(const tovrin::RtfParaFormat&) override { if (ended_) std::abort(); }
  void LineBreak() override { if (ended_) std::abort(); }
  void Picture(const tovrin::RtfPicture&, const tovrin::RtfCharFormat&) override { if (ended_) std::abort(); }
  void End(const tovrin::RtfParaFormat&) override {
    if (ended_) std::abort();
    ended_ = true;
  }
  bool ended() const { return ended_; }

 private:
  bool ended_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckingSink sink;
  tovrin::ReadRtf(std::string_view(reinterpret_cast<const char*>(data), size), sink);
  if (!sink.ended()) std::abort();
  return 0;
}
