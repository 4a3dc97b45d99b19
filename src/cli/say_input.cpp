#include "cli/say_input.h"

#include <cerrno>
#include <cstring>

#include "rtf/rtf_plain_text.h"
#include "rtf/rtf_reader.h"

namespace tovrin::cli {

namespace {

std::string JoinWords(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return text;
}

// Every byte up to the end; nothing on a read error (e.g. a folder).
std::optional<std::string> ReadAll(std::FILE* in) {
  std::string bytes;
  char buffer[65536];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, n);
  if (std::ferror(in)) return std::nullopt;
  return bytes;
}

// An RTF document is spoken as its plain text; event positions count in it.
SayText FromFile(std::string bytes) {
  if (LooksLikeRtf(bytes)) return {RtfToPlainText(bytes), {}};
  return {std::move(bytes), {}};
}

}  // namespace

SayText ReadSayText(const SayOptions& options, std::FILE* standardInput) {
  if (!options.inputFile) return {JoinWords(options.words), {}};
  if (*options.inputFile == "-") {
    std::optional<std::string> text = ReadAll(standardInput);
    if (!text) return {std::nullopt, std::string("cannot read standard input: ") + std::strerror(errno)};
    return FromFile(std::move(*text));
  }
  std::FILE* file = std::fopen(options.inputFile->c_str(), "rb");
  std::optional<std::string> text = file ? ReadAll(file) : std::nullopt;
  int error = errno;
  if (file) std::fclose(file);
  if (!text) return {std::nullopt, "cannot read " + *options.inputFile + ": " + std::strerror(error)};
  return FromFile(std::move(*text));
}

}  // namespace tovrin::cli
