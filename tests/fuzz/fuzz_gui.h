#pragma once
// For the document fuzzers: QTextDocument's importers need a
// QGuiApplication; one on the offscreen platform lives for the whole run,
// and a first document warms Qt's caches so that they do not pass for a
// leak of the first input.

namespace tovrin::fuzz {

void StartGui();

}  // namespace tovrin::fuzz
