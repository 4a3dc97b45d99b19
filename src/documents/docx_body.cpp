/*
 * Streams through the XML of a DOCX main part and gathers its paragraphs into the caller's
 * DocxBody. Run hands start and end tags to Start and End; characters count only while inText_ is
 * set, inside a t element, and collect in paragraph_ until Flush moves them to the body. The
 * paragraph's properties set style_, which Flush reads to recognise a heading.
 */
#include "documents/docx_body.h"

#include "documents/xml_part.h"

namespace tovrin {
namespace {

// The transitional and the strict variant of the format name the same elements in different
// namespaces; InWord accepts both.
constexpr QStringView kWordNamespaces[] = {u"http://schemas.openxmlformats.org/wordprocessingml/2006/main",
                                           u"http://purl.oclc.org/ooxml/wordprocessingml/main"};
constexpr QStringView kCompatibilityNamespace = u"http://schemas.openxmlformats.org/markup-compatibility/2006";

// Elements whose whole content is not text to read.
constexpr QStringView kSkipped[] = {u"delText", u"instrText", u"del", u"moveFrom", u"rPr", u"tblPr",
                                    u"trPr", u"tcPr", u"sectPr", u"sdtPr", u"sym", u"footnotePr", u"endnotePr"};

// Case and spaces do not count, so "Heading 1" and "heading1" both match.
bool IsHeadingStyle(const QString& style) {
  QString key = style.toLower();
  key.remove(u' ');
  return key == u"title" || key == u"heading1";
}

class BodyWalk {
 public:
  BodyWalk(const std::string& xml, DocxBody& body) : part_(xml, "word/document.xml"), body_(body) {}

  std::optional<DocumentError> Run() {
    while (part_.Next()) {
      QXmlStreamReader& r = part_.reader();
      if (r.isStartElement()) Start();
      else if (r.isEndElement()) End();
      else if (r.isCharacters() && inText_) paragraph_ += r.text();
    }
    // Keeps the text still pending when reading stops before the paragraph's end tag.
    if (!paragraph_.isEmpty()) Flush();
    return part_.Error();
  }

 private:
  bool InWord() const {
    const QStringView ns = part_.reader().namespaceUri();
    return ns == kWordNamespaces[0] || ns == kWordNamespaces[1];
  }

  void Start() {
    const QStringView name = part_.reader().name();
    // Has to come before the InWord check: Fallback is in another namespace, so that check would
    // return without skipping it, and its copy of the text would be read as well.
    if (name == u"Fallback" && part_.reader().namespaceUri() == kCompatibilityNamespace) return part_.SkipElement();
    if (!InWord()) return;
    for (QStringView skipped : kSkipped)
      if (name == skipped) return part_.SkipElement();
    if (name == u"p") {
      if (!paragraph_.isEmpty()) Flush();  // a text box inside a paragraph
      // Without this, a paragraph that has no style of its own would keep the previous one's and
      // could be taken for a heading.
      style_.clear();
    } else if (name == u"pPr") {
      ReadParagraphProperties();
    } else if (name == u"t") {
      inText_ = true;
    } else if (name == u"tab") {
      paragraph_ += u' ';
    } else if (name == u"br" || name == u"cr") {
      paragraph_ += u'\n';
    } else if (name == u"noBreakHyphen") {
      paragraph_ += u'-';
    }
  }

  void End() {
    if (!InWord()) return;
    const QStringView name = part_.reader().name();
    if (name == u"t") inText_ = false;
    else if (name == u"p") Flush();
  }

  // Takes the tags up to a closing pPr itself, so that Start does not see them: a tab stop defined
  // there is also a tab element and would add a space to the text.
  void ReadParagraphProperties() {
    while (part_.Next() && !part_.IsEnd(u"pPr")) {
      if (part_.IsStart(u"pStyle")) style_ = part_.Attribute(u"val");
      else if (part_.IsStart(u"rPr")) part_.SkipElement();
    }
  }

  // Runs at a paragraph's end, when another paragraph starts inside it, and for text left over at
  // the end. Clearing paragraph_ keeps the same text from being added twice.
  void Flush() {
    if (body_.firstHeading.isEmpty() && IsHeadingStyle(style_)) body_.firstHeading = SimplifiedLine(paragraph_);
    body_.text.Add(paragraph_);
    paragraph_.clear();
  }

  XmlPart part_;
  DocxBody& body_;
  QString paragraph_;
  QString style_;
  bool inText_ = false;
};

}  // namespace

std::optional<DocumentError> ReadDocxBody(const std::string& xml, DocxBody& body) {
  return BodyWalk(xml, body).Run();
}

}  // namespace tovrin
