/*
 * Walks a pull parser over its own copy of an XML part, counting open elements so that callers can
 * consume whole subtrees. Next() is the one place where the parser advances, and SkipElement() and
 * ElementText() loop on it, so the depth limit and the entity flag hold there too. Once Next()
 * answers false, Error() tells a normal end from a failure.
 */
#include "documents/xml_part.h"

namespace tovrin {

XmlPart::XmlPart(const std::string& bytes, std::string name)
    : bytes_(bytes.data(), static_cast<qsizetype>(bytes.size())), reader_(bytes_), name_(std::move(name)) {}

bool XmlPart::Next() {
  if (tooDeep_ || reader_.atEnd()) return false;
  const QXmlStreamReader::TokenType token = reader_.readNext();
  if (token == QXmlStreamReader::StartElement && ++depth_ > kMaxXmlDepth) {
    tooDeep_ = true;
    return false;
  }
  if (token == QXmlStreamReader::EndElement) --depth_;
  if (token == QXmlStreamReader::DTD && !reader_.entityDeclarations().isEmpty()) declaresEntities_ = true;
  return token != QXmlStreamReader::Invalid && token != QXmlStreamReader::EndDocument;
}

void XmlPart::SkipElement() {
  // Call it with the start tag just read. For an element at depth 3, a child takes depth_ to 4 and
  // back to 3 and the loop goes on; the element's own end tag makes it 2 and stops it.
  const int depth = depth_;
  while (depth_ >= depth && Next()) {
  }
}

QString XmlPart::ElementText() {
  QString text;
  const int depth = depth_;
  while (depth_ >= depth && Next())
    if (reader_.isCharacters()) text += reader_.text();
  return text;
}

QString XmlPart::Attribute(QStringView localName) const {
  for (const QXmlStreamAttribute& a : reader_.attributes())
    if (a.name() == localName) return a.value().toString();
  return {};
}

std::optional<DocumentError> XmlPart::Error() const {
  if (tooDeep_) return DocumentError{DocumentFault::NestedTooDeeply, name_ + ": elements nested deeper than " + std::to_string(kMaxXmlDepth)};
  if (!reader_.hasError()) return std::nullopt;
  const std::string where = name_ + " line " + std::to_string(reader_.lineNumber()) + ": " + reader_.errorString().toStdString();
  if (declaresEntities_) return DocumentError{DocumentFault::ContentTooLarge, where};
  return DocumentError{DocumentFault::DamagedArchive, where};
}

}  // namespace tovrin
