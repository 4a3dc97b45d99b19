/*
 * Gathers the reader's callbacks into one UTF-8 string, which RtfToPlainText fills through a local
 * sink and returns as a copy.
 */
#include "rtf/rtf_plain_text.h"

#include "rtf/rtf_reader.h"

namespace tovrin {

void CRtfPlainTextSink::Text(std::string_view utf8, const RtfCharFormat&) { text_.append(utf8); }
void CRtfPlainTextSink::ParagraphEnd(const RtfParaFormat&) { text_ += '\n'; }
void CRtfPlainTextSink::LineBreak() { text_ += '\n'; }
void CRtfPlainTextSink::Picture(const RtfPicture&, const RtfCharFormat&) {}
// Adds no closing newline after the last paragraph.
void CRtfPlainTextSink::End(const RtfParaFormat&) {}

std::string RtfToPlainText(std::string_view rtf) {
  CRtfPlainTextSink sink;
  ReadRtf(rtf, sink);
  return sink.text();
}

}  // namespace tovrin
