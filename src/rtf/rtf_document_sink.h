#pragma once
// A sink that writes what the RTF reader finds into a QTextDocument: text
// runs with their character formats, paragraphs with alignment, indents and
// spacing, and PNG or JPEG pictures as image resources of the document.

#include <QTextCursor>
#include <functional>

#include "rtf/rtf_sink.h"

class QTextDocument;

namespace tovrin {

class CRtfDocumentSink : public IRtfSink {
 public:
  // newPictureName gives the resource name for each picture met, in order;
  // every picture takes a name, also one that cannot be decoded.
  CRtfDocumentSink(QTextDocument* document, std::function<QString()> newPictureName);

  void Text(std::string_view utf8, const RtfCharFormat& format) override;
  void ParagraphEnd(const RtfParaFormat& format) override;
  void LineBreak() override;
  void Picture(const RtfPicture& picture, const RtfCharFormat& format) override;
  void End(const RtfParaFormat& lastParagraph) override;

 private:
  QTextDocument* document_;
  QTextCursor cursor_;
  std::function<QString()> newPictureName_;
  QTextCharFormat lastFormat_;
};

}  // namespace tovrin
