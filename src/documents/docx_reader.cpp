/*
 * Turns a DOCX archive into a document with a single chapter. ReadDocx loads the main part, has
 * ReadDocxBody collect its paragraphs, and then picks a title. An error in the main part ends the
 * reading, while a missing or broken title in the core properties only moves the choice on to the
 * next candidate.
 */
#include "documents/docx_reader.h"

#include "documents/docx_body.h"
#include "documents/document_title.h"
#include "documents/xml_part.h"
#include "documents/zip_archive.h"

namespace tovrin {
namespace {

constexpr std::string_view kMainPart = "word/document.xml";
constexpr std::string_view kCoreProperties = "docProps/core.xml";

// dc:title of the core properties; empty when there is none or it is broken.
QString CoreTitle(ZipArchive& archive) {
  std::string xml;
  // Read returns an error or nothing, so a true value here means it failed.
  if (!archive.Contains(kCoreProperties) || archive.Read(kCoreProperties, xml)) return {};
  XmlPart part(xml, std::string(kCoreProperties));
  while (part.Next())
    if (part.IsStart(u"title")) return part.ElementText();
  return {};
}

}  // namespace

DocumentResult ReadDocx(ZipArchive& archive, std::string_view name, const ReadControl& control) {
  std::string xml;
  if (std::optional<DocumentError> error = archive.Read(kMainPart, xml)) return {std::nullopt, *error};
  control.Report(0.3);
  DocxBody body;
  if (std::optional<DocumentError> error = ReadDocxBody(xml, body)) return {std::nullopt, *error};
  if (body.text.empty()) return {std::nullopt, {DocumentFault::NoText, {}}};
  const QString title = FirstTitle({CoreTitle(archive), body.firstHeading}, name);
  // The chapter carries the document's title too; with one chapter, ProposedTitle gives that title
  // alone.
  return {Document{DocumentFormat::Docx, title.toStdString(), {{title.toStdString(), body.text.Utf8()}}}, {}};
}

}  // namespace tovrin
