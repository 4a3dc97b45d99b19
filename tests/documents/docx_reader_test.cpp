/*
 * Tests reading DOCX files from bytes to plain text. Small helpers build paragraphs and runs as
 * raw WordprocessingML, the fixtures wrap them into an archive, and the reader's text, title or
 * fault is compared with the expected one. The cases are tables whose name is printed on failure,
 * covering the text's layout, where the title comes from, and files that must be refused.
 */
#include <gtest/gtest.h>

#include "document_fixtures.h"
#include "documents/open_document.h"
#include "read_helpers.h"

namespace tovrin {
namespace {

using test::ErrorText;
using test::Repeat;
using test::MakeDocx;
using test::WordDocumentXml;

// Properties go ahead of the runs, where the format requires them, and the element is left out
// when there are none.
std::string Paragraph(const std::string& runs, const std::string& properties = "") {
  return "<w:p>" + (properties.empty() ? "" : "<w:pPr>" + properties + "</w:pPr>") + runs + "</w:p>";
}
// The text goes in as XML, so an ampersand has to be passed as "&amp;". The space attribute marks
// blanks at the ends as significant, which cases such as " 7" rely on.
std::string TextRun(const std::string& text) { return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>"; }
std::string Style(const std::string& id) { return "<w:pStyle w:val=\"" + id + "\"/>"; }
const std::string kListItem = "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>";

// Goes through a complete archive. A file that cannot be read also comes back as a string, the
// fault's text, so a failure appears in the comparison.
std::string ReadDocx(const std::string& body) { return test::ReadText(MakeDocx(WordDocumentXml(body)), "a.docx"); }


// Paragraphs are separated by an empty line, a tab inside a run becomes a blank and a break
// becomes a line end; the tab stop in the paragraph's properties adds nothing. In the revision
// case the deleted "old" and the field code PAGE are dropped, while the inserted "new" and the
// field's result " 7" stay, giving "new 7". The text box occurs in both Choice and Fallback but is
// read once, and it splits its paragraph into "Before" and "after".
TEST(DocxReader, ParagraphsInOrderWithoutXmlDebris) {
  struct Case { const char* name; std::string body; std::string text; };
  const Case cases[] = {
      {"a heading, paragraphs and a list",
       Paragraph(TextRun("Lesson One"), Style("Heading1")) +
           Paragraph(TextRun("The first ") + "<w:r><w:rPr><w:b/></w:rPr><w:t>paragraph</w:t></w:r>" + TextRun(".")) +
           Paragraph(TextRun("item one"), kListItem) + Paragraph(TextRun("item two"), kListItem),
       "Lesson One\n\nThe first paragraph.\n\nitem one\n\nitem two"},
      {"tabs and line breaks, not tab stops",
       Paragraph("<w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:br/><w:t>c</w:t></w:r>",
                 "<w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/></w:tabs>"),
       "a b\nc"},
      {"deleted revisions and field codes",
       Paragraph("<w:del><w:r><w:delText>old</w:delText></w:r></w:del><w:ins>" + TextRun("new") + "</w:ins>"
                 "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> PAGE </w:instrText></w:r>"
                 "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" + TextRun(" 7") +
                 "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>"),
       "new 7"},
      {"footnote and comment references leave nothing",
       Paragraph(TextRun("Text") + "<w:r><w:footnoteReference w:id=\"1\"/></w:r><w:commentRangeStart w:id=\"0\"/>" +
                 TextRun(".") + "<w:commentRangeEnd w:id=\"0\"/><w:r><w:commentReference w:id=\"0\"/></w:r>"),
       "Text."},
      {"alternate content is read once, a text box apart",
       Paragraph(TextRun("Before") + "<w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing><w:txbxContent>" +
                 Paragraph(TextRun("Box")) + "</w:txbxContent></w:drawing></mc:Choice><mc:Fallback><w:pict><w:txbxContent>" +
                 Paragraph(TextRun("Box")) + "</w:txbxContent></w:pict></mc:Fallback></mc:AlternateContent></w:r>" + TextRun("after")),
       "Before\n\nBox\n\nafter"},
      {"table cells",
       "<w:tbl><w:tblPr><w:tblW w:w=\"0\"/></w:tblPr><w:tr><w:tc>" + Paragraph(TextRun("a")) + "</w:tc><w:tc>" +
           Paragraph(TextRun("b")) + "</w:tc></w:tr></w:tbl>",
       "a\n\nb"},
      {"hyperlinks and content controls",
       Paragraph("<w:hyperlink r:id=\"rId9\">" + TextRun("link") + "</w:hyperlink><w:sdt><w:sdtPr><w:alias w:val=\"Field\"/>"
                 "</w:sdtPr><w:sdtContent>" + TextRun(" and control") + "</w:sdtContent></w:sdt>"),
       "link and control"},
      {"entities and white space", Paragraph(TextRun("Tom &amp; Jerry,  twice")), "Tom & Jerry, twice"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadDocx(c.body), c.text) << c.name;
}

TEST(DocxReader, TitleFromCorePropertiesThenTheFirstHeading) {
  // The paragraph with the Title style comes second, so taking the first paragraph as the title
  // would give "intro" and fail.
  const std::string body = Paragraph(TextRun("intro")) + Paragraph(TextRun("Big Heading"), Style("Title"));
  const std::string coreTitle = "Core &amp; Title";
  // Its address is passed below, so the core properties exist with an empty title, and the reader
  // has to move on to the heading.
  const std::string empty;
  struct Case { const char* name; std::string docx; std::string title; };
  const Case cases[] = {
      {"core properties", MakeDocx(WordDocumentXml(body), &coreTitle), "Core & Title"},
      {"empty core title, a Title paragraph", MakeDocx(WordDocumentXml(body), &empty), "Big Heading"},
      {"the file's name", MakeDocx(WordDocumentXml(Paragraph(TextRun("plain")))), "Handout 3"},
  };
  for (const Case& c : cases) {
    // The name supplies the last fallback: with neither a core title nor a heading, "Handout
    // 3.docx" becomes "Handout 3", without its extension.
    const DocumentResult result = ReadDocumentBytes(c.docx, "Handout 3.docx");
    // Fatal, because the next line dereferences the document, which a failed read does not
    // provide.
    ASSERT_TRUE(result) << c.name;
    EXPECT_EQ(result.document->title, c.title) << c.name;
  }
}

TEST(DocxReader, BrokenAndHostileFilesAreRefused) {
  // 40 << 20 is 41,943,040 bytes, above the limit of 33,554,432. Being one repeated character, it
  // deflates to a small fraction of that.
  const std::string huge(40 << 20, ' ');  // beyond the 32 MiB an entry may inflate to
  struct Case { const char* name; std::string docx; DocumentFault fault; };
  // The size cases need different checks. A claim of 10 << 30 bytes over a tiny part can be
  // refused from the header, but a claim of 1000 bytes over 40 MiB looks harmless there, so the
  // output must be counted while it inflates. The nesting case opens 10,000 elements and closes
  // none of them, so the depth limit has to act before the parser meets the mismatched end tags,
  // or the fault would be DamagedArchive. Paragraphs holding nothing but blanks count as no text.
  const Case cases[] = {
      {"broken XML", MakeDocx(WordDocumentXml("<w:p><w:r><w:t>unclosed</w:r></w:p>")), DocumentFault::DamagedArchive},
      {"deep nesting", MakeDocx(WordDocumentXml(Repeat("<w:sdt><w:sdtContent>", 5000))), DocumentFault::NestedTooDeeply},
      {"billion laughs", MakeDocx(test::EntityBombDocumentXml()), DocumentFault::ContentTooLarge},
      {"an entry claiming 10 GB",
       test::MakeZip({{"word/document.xml", WordDocumentXml(Paragraph(TextRun("x"))), true, 10ull << 30}}),
       DocumentFault::ContentTooLarge},
      {"an entry inflating far beyond its claim",
       test::MakeZip({{"word/document.xml", huge, true, 1000}}), DocumentFault::ContentTooLarge},
      {"an entry that says how large it is", test::MakeZip({test::ZipEntry{"word/document.xml", huge}}), DocumentFault::ContentTooLarge},
      {"no text", MakeDocx(WordDocumentXml("<w:p/><w:p><w:r><w:t> </w:t></w:r></w:p>")), DocumentFault::NoText},
  };
  for (const Case& c : cases) EXPECT_EQ(test::ReadText(c.docx, "a.docx"), ErrorText(c.fault)) << c.name;
}

}  // namespace
}  // namespace tovrin
