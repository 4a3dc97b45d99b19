#pragma once
// A sink that keeps everything the RTF reader hands it, for tests.

#include <string>
#include <vector>

#include "rtf/rtf_sink.h"

namespace tovrin::test {

struct RtfRun {
  std::string text;
  RtfCharFormat format;
};

class CRecordingSink : public IRtfSink {
 public:
  void Text(std::string_view utf8, const RtfCharFormat& format) override {
    runs.push_back({std::string(utf8), format});
    plain.append(utf8);
  }
  void ParagraphEnd(const RtfParaFormat& format) override {
    paragraphs.push_back(format);
    plain += '\n';
  }
  void LineBreak() override { plain += '\n'; }
  void Picture(const RtfPicture& picture, const RtfCharFormat&) override { pictures.push_back(picture); }
  void End(const RtfParaFormat& last) override {
    lastParagraph = last;
    ++ends;
  }

  // The format of the run that holds `text`; fails the test when none does.
  const RtfCharFormat* FormatOf(const std::string& text) const {
    for (const RtfRun& run : runs)
      if (run.text.find(text) != std::string::npos) return &run.format;
    return nullptr;
  }

  std::vector<RtfRun> runs;
  std::vector<RtfParaFormat> paragraphs;
  std::vector<RtfPicture> pictures;
  RtfParaFormat lastParagraph;
  std::string plain;
  int ends = 0;
};

}  // namespace tovrin::test
