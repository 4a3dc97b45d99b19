/*
 * Finds the text to speak and returns it with a title, or returns a one-line error with an exit
 * code. Arguments win over documents, and a document comes from a file or from standard input.
 * Both document paths run the same steps: read the document, choose a chapter or the whole, then
 * put back the original bytes if it was plain UTF-8. A refusal travels in the same SayText, marked
 * by its absent text.
 */
#include "cli/say_input.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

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

std::optional<std::string> FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // A file that cannot be opened has its fail bit set without end of file, which gives nullopt
  // rather than empty text.
  if (!file.good() && !file.eof()) return std::nullopt;
  return bytes;
}

// The chapter asked for, or the whole book.
SayText Chosen(const Document& document, std::optional<int> chapter, const std::string& shownName) {
  if (!chapter) return {WholeText(document), document.title, {}, kExitOk};
  const size_t count = document.chapters.size();
  if (size_t(*chapter) > count)
    return Refused("--chapter " + std::to_string(*chapter) + ": " + shownName + " has " + std::to_string(count) +
                       (count == 1 ? " chapter" : " chapters"),
                   kExitUsage);
  // Chapters count from 1 and ParseSayArgs refuses anything lower, so this cannot wrap around:
  // --chapter 2 takes index 1.
  const size_t index = size_t(*chapter) - 1;
  return {document.chapters[index].text, ProposedTitle(document, index), {}, kExitOk};
}

// Plain UTF-8 text is spoken as the bytes stand; the reader has made its
// line ends "\n".
SayText AsGiven(SayText read, const Document& document, const std::optional<std::string>& bytes) {
  // A refused chapter has no text and must stay refused. Bytes that are not valid UTF-8 keep the
  // text the reader decoded from them.
  if (read.text && document.format == DocumentFormat::PlainText && bytes && IsValidUtf8(*bytes)) read.text = *bytes;
  return read;
}

ReadControl DocumentControl() {
  ReadControl control;
  control.beforeRichText = EnsureDocumentGui;
  return control;
}

// When asked is true the user named standard input with -f -, so empty input is an unreadable
// document; otherwise it means no text was given, a usage error.
SayText FromStandardInput(std::FILE* in, std::optional<int> chapter, bool asked) {
  const std::optional<std::string> bytes = ReadAll(in);
  if (!bytes) return Refused(std::string("cannot read standard input: ") + std::strerror(errno), kExitUnreadableInput);
  const DocumentResult read = ReadDocumentBytes(*bytes, "", DocumentControl());
  if (!read && read.error.fault == DocumentFault::NoText && !asked) return Refused(kNoText, kExitUsage);
  if (!read) return Refused(DocumentErrorLine(read.error, "standard input"), kExitUnreadableInput);
  // Standard input has no name: the title tag comes from the output's.
  SayText chosen = AsGiven(Chosen(*read.document, chapter, "standard input"), *read.document, bytes);
  chosen.title.clear();
  return chosen;
}

SayText FromFile(const std::string& path, std::optional<int> chapter) {
  const DocumentResult read = ReadDocumentFile(path, DocumentControl());
  if (!read) return Refused(DocumentErrorLine(read.error, path), kExitUnreadableInput);
  SayText chosen = Chosen(*read.document, chapter, path);
  if (read.document->format != DocumentFormat::PlainText) return chosen;
  // The file is read a second time for its raw bytes; if that fails, the reader's text is used.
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
