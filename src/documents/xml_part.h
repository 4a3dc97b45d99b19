#pragma once
// QXmlStreamReader over one XML part of a DOCX or EPUB with the limits all
// parts share: elements nested deeper than kMaxXmlDepth stop the reading
// (NestedTooDeeply); Qt stops an entity that expands past its expansion
// limit, and an error in a part that declares entities is taken for such a
// "billion laughs" bomb (ContentTooLarge: no DOCX or EPUB writer declares
// any); any other XML error makes the part DamagedArchive. External
// entities are never fetched.

#include <QByteArray>
#include <QXmlStreamReader>
#include <optional>
#include <string>

#include "documents/document_fault.h"

namespace tovrin {

inline constexpr int kMaxXmlDepth = 256;

class XmlPart {
 public:
  XmlPart(const std::string& bytes, std::string name);

  // The next token, or false at the end of the part or at an error.
  bool Next();
  QXmlStreamReader& reader() { return reader_; }
  const QXmlStreamReader& reader() const { return reader_; }
  // Skips the rest of the current element, its end tag included.
  void SkipElement();
  // The text inside the rest of the current element, its end tag included.
  QString ElementText();

  bool IsStart(QStringView localName) const { return reader_.isStartElement() && reader_.name() == localName; }
  bool IsEnd(QStringView localName) const { return reader_.isEndElement() && reader_.name() == localName; }
  QString Attribute(QStringView localName) const;

  // After the last Next(): what went wrong, if anything.
  std::optional<DocumentError> Error() const;

 private:
  QByteArray bytes_;
  QXmlStreamReader reader_;
  std::string name_;
  int depth_ = 0;
  bool tooDeep_ = false;
  bool declaresEntities_ = false;
};

}  // namespace tovrin
