/*
 * Applies the reader's callbacks as edits at one cursor that starts at the end of the document, so
 * the content lands in the order it is reported. The character format of the latest text run is
 * kept in lastFormat_, because line breaks and paragraph ends arrive without one. RTF settles a
 * paragraph's format only at its end, so the open block is formatted then and not when it is
 * begun.
 */
#include "rtf/rtf_document_sink.h"

#include <QImage>
#include <QTextBlockFormat>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace tovrin {
namespace {

// Twips to the document's pixels at 96 dots per inch.
qreal TwipsToPixels(int twips) { return twips / 15.0; }

QColor ToQColor(const RtfColor& c) { return QColor(c.red, c.green, c.blue); }

// Font size is halved from half points, so 25 becomes 12.5 points. An empty font name or a missing
// colour sets no property, which leaves the document's own default in force.
QTextCharFormat ToCharFormat(const RtfCharFormat& f) {
  QTextCharFormat out;
  out.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
  out.setFontItalic(f.italic);
  out.setFontUnderline(f.underline);
  out.setFontStrikeOut(f.strike);
  out.setFontPointSize(f.fontSizeHalfPoints / 2.0);
  if (!f.fontFamily.empty()) out.setFontFamilies({QString::fromStdString(f.fontFamily)});
  if (f.color) out.setForeground(ToQColor(*f.color));
  if (f.background) out.setBackground(ToQColor(*f.background));
  switch (f.verticalAlign) {
    case RtfVerticalAlign::Normal: break;
    case RtfVerticalAlign::Superscript: out.setVerticalAlignment(QTextCharFormat::AlignSuperScript); break;
    case RtfVerticalAlign::Subscript: out.setVerticalAlignment(QTextCharFormat::AlignSubScript); break;
  }
  return out;
}

QTextBlockFormat ToBlockFormat(const RtfParaFormat& f) {
  QTextBlockFormat out;
  switch (f.alignment) {
    case RtfAlignment::Left: out.setAlignment(Qt::AlignLeft); break;
    case RtfAlignment::Centre: out.setAlignment(Qt::AlignHCenter); break;
    case RtfAlignment::Right: out.setAlignment(Qt::AlignRight); break;
    case RtfAlignment::Justify: out.setAlignment(Qt::AlignJustify); break;
  }
  // At 15 twips to a pixel, an indent of 720 twips becomes 48 pixels.
  out.setLeftMargin(TwipsToPixels(f.leftIndent));
  out.setRightMargin(TwipsToPixels(f.rightIndent));
  out.setTextIndent(TwipsToPixels(f.firstLineIndent));
  out.setTopMargin(TwipsToPixels(f.spaceBefore));
  out.setBottomMargin(TwipsToPixels(f.spaceAfter));
  return out;
}

}  // namespace

CRtfDocumentSink::CRtfDocumentSink(QTextDocument* document, std::function<QString()> newPictureName)
    : document_(document), cursor_(document), newPictureName_(std::move(newPictureName)) {
  cursor_.movePosition(QTextCursor::End);
}

void CRtfDocumentSink::Text(std::string_view utf8, const RtfCharFormat& format) {
  lastFormat_ = ToCharFormat(format);
  cursor_.insertText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), lastFormat_);
}

void CRtfDocumentSink::ParagraphEnd(const RtfParaFormat& format) {
  // The block that just ended takes its final format here. The block opened next starts with the
  // same one, until its own end or End() replaces it.
  cursor_.setBlockFormat(ToBlockFormat(format));
  cursor_.insertBlock(ToBlockFormat(format), lastFormat_);
}

// A line separator breaks the line inside the current block, so the paragraph's margins and
// spacing are not applied again.
void CRtfDocumentSink::LineBreak() { cursor_.insertText(QString(QChar::LineSeparator), lastFormat_); }

void CRtfDocumentSink::Picture(const RtfPicture& picture, const RtfCharFormat& format) {
  const QString name = newPictureName_ ? newPictureName_() : QString();
  // A null kind marks a format that is not decoded here. It is tested first below, so such a
  // picture is dropped before loadFromData is reached.
  const char* kind = picture.format == RtfPictureFormat::Png    ? "PNG"
                     : picture.format == RtfPictureFormat::Jpeg ? "JPEG"
                                                                : nullptr;
  QImage image;
  if (!kind || name.isEmpty() ||
      !image.loadFromData(reinterpret_cast<const uchar*>(picture.data.data()),
                          static_cast<int>(picture.data.size()), kind))
    return;  // the name stays used: no later picture takes it
  // The image format refers to the picture by name only, so the resource has to be registered
  // under that same name.
  document_->addResource(QTextDocument::ImageResource, QUrl(name), image);
  QTextImageFormat imageFormat;
  imageFormat.merge(ToCharFormat(format));
  imageFormat.setName(name);
  // The goal size is used only when both sides are given; otherwise no size is set and the image
  // shows at its own. A width of 1440 twips at a scale of 50 gives 96 * 50 / 100 = 48 pixels.
  if (picture.widthGoal > 0 && picture.heightGoal > 0) {
    imageFormat.setWidth(TwipsToPixels(picture.widthGoal) * picture.scaleX / 100.0);
    imageFormat.setHeight(TwipsToPixels(picture.heightGoal) * picture.scaleY / 100.0);
  }
  cursor_.insertImage(imageFormat);
}

void CRtfDocumentSink::End(const RtfParaFormat& lastParagraph) {
  // Formats the block still open after the last ParagraphEnd, and adds no further block.
  cursor_.setBlockFormat(ToBlockFormat(lastParagraph));
}

}  // namespace tovrin
