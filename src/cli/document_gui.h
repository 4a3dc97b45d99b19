#pragma once
// Qt's HTML and Markdown importers (QTextDocument) need a QGuiApplication.
// tovrin-say makes one the first time a document needs it, on the
// "offscreen" platform, so it runs without a display and starts no Qt at
// all for plain text, RTF, DOCX and PDF.

namespace tovrin::cli {

// Makes the application once; later calls do nothing.
void EnsureDocumentGui();

}  // namespace tovrin::cli
