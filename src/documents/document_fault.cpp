/*
 * Turns a fault code into text through a single table. Row finds the code's entry, two lookup
 * functions pick its Chinese or English column, and two builders wrap that text around the file's
 * name. An error's detail goes into the English line only; the Chinese message leaves it out.
 */
#include "documents/document_fault.h"

namespace tovrin {
namespace {

// The views point at string literals, so they stay valid after the lookup functions hand them out.
struct FaultTexts {
  DocumentFault fault;
  std::string_view chinese;
  std::string_view english;
};

// One row per reason; the test checks that every reason has its row.
constexpr FaultTexts kFaultTexts[] = {
    {DocumentFault::Unreadable, "无法读取这个文件", "cannot read the file"},
    {DocumentFault::TooLarge, "文件超过 50 MB，太大了", "the file is larger than 50 MB"},
    {DocumentFault::UnknownFormat,
     "不是可以打开的文档格式（可以打开文本、RTF、HTML、Markdown、Word 文档 DOCX、EPUB 和 PDF）",
     "not a document format this program reads"},
    {DocumentFault::DamagedArchive, "文件已损坏，无法解压或读取其中的内容",
     "the file is damaged (its ZIP archive or XML cannot be read)"},
    {DocumentFault::DamagedPdf, "PDF 文件已损坏", "the PDF file is damaged"},
    {DocumentFault::NoTextLayer, "这个 PDF 没有文字层（可能是扫描件），无法朗读",
     "the PDF has no text layer (scanned pages?)"},
    {DocumentFault::Locked, "这个 PDF 有密码保护", "the PDF is protected by a password"},
    {DocumentFault::ContentTooLarge, "文件解压或展开后过大，已拒绝打开",
     "its content expands far beyond the file (a ZIP or XML bomb?)"},
    {DocumentFault::NestedTooDeeply, "文件的结构嵌套过深，已拒绝打开", "its markup is nested too deeply"},
    {DocumentFault::NoText, "文件中没有可以朗读的文字", "the document holds no text"},
    {DocumentFault::Cancelled, "已取消打开", "reading was cancelled"},
};

// Null for a code without a row, which both lookup functions turn into an empty view. Otherwise
// the pointer refers to the static table and needs no freeing.
const FaultTexts* Row(DocumentFault fault) {
  for (const FaultTexts& row : kFaultTexts)
    if (row.fault == fault) return &row;
  return nullptr;
}

}  // namespace

std::string_view DocumentFaultText(DocumentFault fault) {
  const FaultTexts* row = Row(fault);
  return row ? row->chinese : std::string_view();
}

std::string_view DocumentFaultReason(DocumentFault fault) {
  const FaultTexts* row = Row(fault);
  return row ? row->english : std::string_view();
}

std::string DocumentErrorMessage(const DocumentError& error, std::string_view fileName) {
  std::string message = "无法打开“";
  message += fileName;
  message += "”：";
  message += DocumentFaultText(error.fault);
  message += "。";
  return message;
}

std::string DocumentErrorLine(const DocumentError& error, std::string_view fileName) {
  std::string line = "cannot open ";
  line += fileName;
  line += ": ";
  line += DocumentFaultReason(error.fault);
  if (!error.detail.empty()) line += " (" + error.detail + ")";
  // Runs last, over the finished line, because a line break can come in with the file's name or
  // with the detail. Each such character becomes one space, so a CR LF pair leaves two.
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return line;
}

}  // namespace tovrin
