#include "workspace/spoken_highlighter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

#include "settings/highlight_unit_setting.h"
#include "settings/settings_store.h"
#include "text/spoken_text.h"

namespace tovrin {
namespace {

int DocumentEnd(const QTextDocument* doc) { return doc->characterCount() - 1; }

// Qt lays a paragraph out and then drops its shaped text, so every caret
// place, mark edge or repaint in it shapes the whole paragraph again: tens
// of milliseconds for a pasted page that is one paragraph. While it is read,
// a long paragraph keeps its shapes.
constexpr int kLongBlock = 4096;

void KeepShapesOfLongBlocks(QTextDocument* doc, bool keep) {
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
    if (block.length() >= kLongBlock && block.layout()) block.layout()->setCacheEnabled(keep);
}

}  // namespace

CSpokenHighlighter::CSpokenHighlighter(QTextEdit* textBox) : textBox_(textBox), marks_(textBox) {}

std::u16string CSpokenHighlighter::BeginReading() {
  marks_.Clear();
  shown_ = {};
  lastSentence_ = QTextCursor();
  QTextDocument* doc = textBox_->document();
  WatchDocument(doc);
  KeepShapesOfLongBlocks(doc, true);
  spokenTextW = doc->toRawText().toStdU16String();
  spokenText = PlainTextUtf8(spokenTextW);  // from the copy made: a long article is costly to copy
  colouring_ = SentenceColouring(spokenTextW);
  return EngineText(spokenTextW);
}

void CSpokenHighlighter::WatchDocument(QTextDocument* doc) {
  QObject::disconnect(watching_);
  capturedDoc_ = doc;
  replaced_ = false;
  replacementPending_ = false;
  revision_ = 0;
  cachedRevision_ = ~0u;
  watching_ = QObject::connect(doc, &QTextDocument::contentsChange, &watch_,
                   [this](int position, int removed, int added) {
                     OnContentsChange(position, removed, added);
                   });
}

// A change that takes out the whole text replaces it, unless the same text
// came back (the same article loaded again, the whole document formatted
// anew). Qt reports a load in two changes, the document still empty after
// the first, so the text is compared once the load is done: at the next
// word, or from the event loop, whichever comes first.
void CSpokenHighlighter::OnContentsChange(int position, int removed, int added) {
  ++revision_;
  if (replaced_) return;
  const QTextDocument* doc = textBox_->document();
  const int before = doc->characterCount() - added + removed;
  if (position != 0 || removed < before - 1) {
    if (!replacementPending_) shown_ = {marks_.sentence(), marks_.word()};  // where the edit moved them
    return;
  }
  if (replacementPending_) return;
  replacementPending_ = true;
  QTimer::singleShot(0, &watch_, [this] { SettleReplacement(); });
}

// The same text back: the marks return to where they stood before the load.
void CSpokenHighlighter::SettleReplacement() {
  if (!replacementPending_) return;
  replacementPending_ = false;
  QTextDocument* doc = textBox_->document();
  if (doc == capturedDoc_ && doc->toRawText().toStdU16String() == spokenTextW) {
    marks_.Show(shown_.sentence, shown_.word);
    if (shown_.sentence.end > shown_.sentence.start) {
      lastSentence_ = QTextCursor(doc);
      lastSentence_.setPosition(shown_.sentence.start);
    }
    KeepShapesOfLongBlocks(doc, true);
    return;
  }
  replaced_ = true;
  marks_.Clear();
}

bool CSpokenHighlighter::TextIsCurrent() {
  SettleReplacement();
  return capturedDoc_ && !replaced_ && capturedDoc_ == textBox_->document();
}

void CSpokenHighlighter::HighlightSpoken(int start, int end, const std::string& settingsPath) {
  if (!TextIsCurrent()) {
    marks_.Clear();
    return;
  }
  const bool sentenceOn = GetProfileInt(settingsPath, "Set", "ColorSentence", 1) != 0;
  const bool wordOn = GetProfileInt(settingsPath, "Set", "ColorWord", 0) != 0;
  if (!sentenceOn && !wordOn) return;
  // With sentences off, the sentence shown before stays until the stop.
  TextRange sentence = marks_.sentence();
  if (sentenceOn) {
    sentence = SentenceAt(start, ReadHighlightUnit(settingsPath));
    if (sentence.start < sentence.end) {
      lastSentence_ = QTextCursor(textBox_->document());
      lastSentence_.setPosition(sentence.start);
    }
  }
  const TextRange word = wordOn ? TextRange{start, end} : TextRange{};
  marks_.Show(sentence, word);
  shown_ = {marks_.sentence(), marks_.word()};
}

void CSpokenHighlighter::EndReading() {
  replacementPending_ = false;
  marks_.Clear();
  shown_ = {};
  lastSentence_ = QTextCursor();
  KeepShapesOfLongBlocks(textBox_->document(), false);
}

int CSpokenHighlighter::SearchFrom() const {
  if (lastSentence_.isNull() || lastSentence_.document() != textBox_->document()) return 0;
  return lastSentence_.position();
}

// The sentence being spoken lies where the voice is; only when the text box
// no longer holds the captured text there is it searched for.
TextRange CSpokenHighlighter::SentenceAt(int p, HighlightUnit unit) const {
  const TextRange captured = colouring_.At(p, unit);
  if (captured.start >= captured.end) return captured;
  if (cachedRevision_ == revision_ && cachedCaptured_.start == captured.start &&
      cachedCaptured_.end == captured.end)
    return cachedFound_;
  cachedFound_ = BoxHoldsCaptured(captured) ? captured : SearchCaptured(captured);
  cachedCaptured_ = captured;
  cachedRevision_ = revision_;
  return cachedFound_;
}

bool CSpokenHighlighter::BoxHoldsCaptured(TextRange range) const {
  const QTextDocument* doc = textBox_->document();
  if (range.end > DocumentEnd(doc)) return false;
  for (int i = range.start; i < range.end; ++i)
    if (doc->characterAt(i).unicode() != spokenTextW[i]) return false;
  return true;
}

// Case-insensitive, not limited to whole words, ending within the captured
// text's length; an empty range when there is no match.
TextRange CSpokenHighlighter::SearchCaptured(TextRange captured) const {
  const QString raw = textBox_->document()->toRawText();
  const int limit = std::min<int>(static_cast<int>(spokenTextW.size()), raw.size());
  const int from = SearchFrom();
  if (from > limit) return {};
  const QStringView needle(spokenTextW.data() + captured.start, captured.end - captured.start);
  const qsizetype at = QStringView(raw).first(limit).indexOf(needle, from, Qt::CaseInsensitive);
  if (at < 0) return {};
  return {static_cast<int>(at), static_cast<int>(at + needle.size())};
}

}  // namespace tovrin
