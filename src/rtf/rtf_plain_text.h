#pragma once
// A sink that keeps only the words: runs of text joined, one "\n" for each
// paragraph end or line break. Pictures leave nothing behind.

#include <string>
#include <string_view>

#include "rtf/rtf_sink.h"

namespace tovrin {

class CRtfPlainTextSink : public IRtfSink {
 public:
  void Text(std::string_view utf8, const RtfCharFormat& format) override;
  void ParagraphEnd(const RtfParaFormat& format) override;
  void LineBreak() override;
  void Picture(const RtfPicture& picture, const RtfCharFormat& format) override;
  void End(const RtfParaFormat& lastParagraph) override;

  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The plain UTF-8 text of an RTF document.
std::string RtfToPlainText(std::string_view rtf);

}  // namespace tovrin
