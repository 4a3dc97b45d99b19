#include "cli/say_input.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "cli/document_gui.h"
#include "core/text_codec.h"
#include "documents/open_document.h"

namespace tovrin::cli {

namespace {

constexpr const char* kNoText = "no text to speak (give it as arguments, with -f FILE, or on standard input)";

// No space is put before the first non-empty word, but an empty word in the middle leaves two
// spaces.
std::string JoinWords(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return text;
}

SayText Refused(std::string error, int exitCode) { return {std::nullopt, {}, std::move(error), exitCode}; }

// Standard input up to one byte past the document limit, so an oversized
// pipe is refused by the reader as an oversized file is.
std::optional<std::string> ReadAll(std::FILE* in) {
  std::string bytes;
  char buffer[65536];
  size_t n = 0;
  // The size is checked before each read, so the result can pass the limit by up to one buffer,
  // and a longer pipe is left unread.
  while (bytes.size() <= kMaxDocumentBytes && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
    bytes.append(buffer, n);
  if (std::ferror(in)) return std::nullopt;
  return bytes;
}

// Read in one piece of the file's size: a string grown as it reads would
// hold up to twice the text.
std::optional<std::string> FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return std::nullopt;
  const std::streamoff size = file.tellg();
  if (size < 0 || !file.seekg(0)) return std::nullopt;
  std::string bytes(static_cast<size_t>(size), '\0');
  file.read(bytes.data(), size);
  if (file.gcount() != size) return std::nullopt;
  return bytes;
}

// The chapter asked for, or the whole book; a book of one chapter gives its text up.
SayText Chosen(Document& document, std::optional<int> chapter, const std::string& shownName) {
  if (!chapter && document.chapters.size() == 1)
    return {std::move(document.chapters.front().text), document.title, {}, kExitOk};
  if (!chapter) return {WholeText(document), document.title, {}, kExitOk};
  const size_t count = document.chapters.size();
  if (size_t(*chapter) > count)
    return Refused("--chapter " + std::to_string(*chapter) + ": " + shownName + " has " + std::to_string(count) +
                       (count == 1 ? " chapter" : " chapters"),
                   kExitUsage);
  const size_t index = size_t(*chapter) - 1;
  return {document.chapters[index].text, ProposedTitle(document, index), {}, kExitOk};
}

// Plain UTF-8 text is spoken as the bytes stand; the reader has made its
// line ends "\n".
SayText AsGiven(SayText read, const Document& document, std::optional<std::string> bytes) {
  if (read.text && document.format == DocumentFormat::PlainText && bytes && IsValidUtf8(*bytes))
    read.text = std::move(*bytes);
  return read;
}

ReadControl DocumentControl() {
  ReadControl control;
  control.beforeRichText = EnsureDocumentGui;
  return control;
}

SayText FromStandardInput(std::FILE* in, std::optional<int> chapter, bool asked) {
  std::optional<std::string> bytes = ReadAll(in);
  if (!bytes) return Refused(std::string("cannot read standard input: ") + std::strerror(errno), kExitUnreadableInput);
  DocumentResult read = ReadDocumentBytes(*bytes, "", DocumentControl());
  if (!read && read.error.fault == DocumentFault::NoText && !asked) return Refused(kNoText, kExitUsage);
  if (!read) return Refused(DocumentErrorLine(read.error, "standard input"), kExitUnreadableInput);
  // Standard input has no name: the title tag comes from the output's.
  SayText chosen = AsGiven(Chosen(*read.document, chapter, "standard input"), *read.document, std::move(bytes));
  chosen.title.clear();
  return chosen;
}

SayText FromFile(const std::string& path, std::optional<int> chapter) {
  DocumentResult read = ReadDocumentFile(path, DocumentControl());
  if (!read) return Refused(DocumentErrorLine(read.error, path), kExitUnreadableInput);
  SayText chosen = Chosen(*read.document, chapter, path);
  if (read.document->format != DocumentFormat::PlainText) return chosen;
  return AsGiven(std::move(chosen), *read.document, FileBytes(path));
}

}  // namespace

SayText ReadSayText(const SayOptions& options, std::FILE* standardInput) {
  if (!options.words.empty()) return {JoinWords(options.words), {}, {}, kExitOk};
  // Checked before any read, which would wait for someone to type; an explicit -f - does read from
  // a terminal.
  if (options.inputFiles.empty() && isatty(fileno(standardInput))) return Refused(kNoText, kExitUsage);
  if (options.inputFiles.empty()) return FromStandardInput(standardInput, options.chapter, false);
  const std::string& input = options.inputFiles.front();
  if (input == "-") return FromStandardInput(standardInput, options.chapter, true);
  return FromFile(input, options.chapter);
}

}  // namespace tovrin::cli
