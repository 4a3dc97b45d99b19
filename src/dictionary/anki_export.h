#pragma once
// The notebook's export for Anki, without the audio: the UTF-8 CSV or TSV
// text (a header Anki 2.1.55 and later reads, one note a line, fields as
// HTML), and the list of MP3 files it references with [sound:...], each
// with the text to speak into it. The caller renders those files into the
// folder it copies to Anki's collection.media.

#include <string>
#include <string_view>
#include <vector>

#include "dictionary/word_card.h"

namespace tovrin::dictionary {

// One word of the notebook with what its card shows.
struct AnkiNote {
  std::string word;
  std::string baseForm;
  std::string ipa;
  std::vector<std::string> senses;     // e.g. "n. fruit with red or yellow or green skin"
  std::vector<std::string> chinese;    // the StarDict entries
  std::vector<std::string> sentences;  // where the word was met, plain text
};

enum class AnkiSeparator { Comma, Tab };

struct AnkiMedia {
  std::string fileName;  // a bare file name, see MediaFileName
  std::string text;      // what to speak into it
};

struct AnkiExport {
  std::string text;
  std::vector<AnkiMedia> media;  // every file the text references, each once
};

// Columns: 单词, 音标, 释义, 中文, 例句 (the word in bold), 单词发音, 例句发音.
AnkiExport MakeAnkiExport(const std::vector<AnkiNote>& notes, AnkiSeparator separator);

// The note of a notebook word from its card.
AnkiNote AnkiNoteFromCard(const WordCard& card, std::vector<std::string> sentences);

// The sentence as HTML with every whole-word occurrence of the word (or,
// when it has none, of the base form) in <b>, ignoring ASCII case.
std::string SentenceWithBoldWord(std::string_view sentence, std::string_view word, std::string_view baseForm);

// "tovrin-<kind>-<the text's ASCII letters and digits, at most 32>-<16 hex
// digits of a hash of the text>.mp3": only [a-z0-9-], the same for the same
// text on every export, different for different texts.
std::string MediaFileName(std::string_view kind, std::string_view text);

}  // namespace tovrin::dictionary
