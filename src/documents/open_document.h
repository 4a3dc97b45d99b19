#pragma once
// Opening a file as a document: the one way in for the window and for
// tovrin-say. The format comes from the content (a name's extension only
// tells Markdown from plain text and helps to recognise an HTML fragment):
// PDF, DOCX, EPUB, RTF, HTML, Markdown, or plain text in any encoding
// uchardet recognises. Bad input gives a DocumentError, never a crash or a
// hang: archives, markup and expansions are capped.
//
// Reading may take a while (a long PDF), so it runs on any thread: it
// reports progress through a callback on that thread and stops early, with
// DocumentFault::Cancelled, once the stop token is set. HTML, Markdown and
// EPUB go through QTextDocument, which needs a QGuiApplication to exist:
// a caller without one makes it when ReadControl::beforeRichText is called
// (tovrin-say makes one on the "offscreen" platform).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string_view>

#include "documents/document.h"
#include "documents/document_fault.h"

namespace tovrin {

// Files above this size are refused before they are read (50 MiB).
inline constexpr std::uintmax_t kMaxDocumentBytes = 50u * 1024 * 1024;

struct ReadControl {
  // The share of the work done, 0 to 1, rising; called on the reading thread.
  std::function<void(double share)> progress;
  std::stop_token stop;
  // Called on the reading thread before the first QTextDocument is made.
  std::function<void()> beforeRichText = {};

  void Report(double share) const {
    if (progress) progress(share);
  }
  void BeforeRichText() const {
    if (beforeRichText) beforeRichText();
  }
  bool Stopped() const { return stop.stop_requested(); }
};

struct DocumentResult {
  std::optional<Document> document;  // present when the file could be read
  DocumentError error;               // why not, when it is absent

  explicit operator bool() const { return document.has_value(); }
};

DocumentResult ReadDocumentFile(const std::filesystem::path& path, const ReadControl& control = {});

// The same for bytes already in memory (standard input, a drop); `name` is
// the file's name, for its extension and as the title of last resort.
DocumentResult ReadDocumentBytes(std::string_view bytes, std::string_view name,
                                 const ReadControl& control = {});

}  // namespace tovrin
