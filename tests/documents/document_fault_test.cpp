/*
 * Checks the texts shown when a document cannot be opened. One test walks the list of faults and
 * requires a distinct text for each in both languages; the others compare whole messages, the
 * window's in Chinese and the command line's in English.
 */
#include "documents/document_fault.h"

#include <gtest/gtest.h>

#include <set>

#include "core/text_codec.h"

namespace tovrin {
namespace {

TEST(DocumentFault, EveryReasonHasItsOwnChineseAndEnglishText) {
  // Sets drop duplicates, so two faults sharing a text would leave a set smaller than the list,
  // which the size checks below detect.
  std::set<std::string_view> chinese, english;
  for (DocumentFault fault : kDocumentFaults) {
    const int code = static_cast<int>(fault);
    EXPECT_FALSE(DocumentFaultText(fault).empty()) << code;
    EXPECT_FALSE(DocumentFaultReason(fault).empty()) << code;
    EXPECT_TRUE(IsValidUtf8(DocumentFaultText(fault))) << code;
    chinese.insert(DocumentFaultText(fault));
    english.insert(DocumentFaultReason(fault));
  }
  EXPECT_EQ(chinese.size(), std::size(kDocumentFaults));
  EXPECT_EQ(english.size(), std::size(kDocumentFaults));
  // The list names every reason: the last one closes the enumeration.
  EXPECT_EQ(static_cast<int>(kDocumentFaults[std::size(kDocumentFaults) - 1]), std::size(kDocumentFaults) - 1);
}

// The fault's detail, "ignored here", must not appear in the window's message.
TEST(DocumentFault, WindowMessageNamesTheFileAndTheReason) {
  const std::string message = DocumentErrorMessage({DocumentFault::NoTextLayer, "ignored here"}, "课文.pdf");
  EXPECT_EQ(message, "无法打开“课文.pdf”：这个 PDF 没有文字层（可能是扫描件），无法朗读。");
}

TEST(DocumentFault, CommandLineReasonIsOneEnglishLine) {
  // The detail follows the reason in brackets; with an empty detail, as in the next check, the
  // brackets go too.
  EXPECT_EQ(DocumentErrorLine({DocumentFault::Unreadable, "No such file or directory"}, "a.txt"),
            "cannot open a.txt: cannot read the file (No such file or directory)");
  EXPECT_EQ(DocumentErrorLine({DocumentFault::UnknownFormat, ""}, "x.bin"),
            "cannot open x.bin: not a document format this program reads");
  // The detail contains a line break, which must not survive into the one-line message.
  const std::string line = DocumentErrorLine({DocumentFault::DamagedArchive, "word/document.xml line 3:\nbad"}, "a.docx");
  EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

}  // namespace
}  // namespace tovrin
