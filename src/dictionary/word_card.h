#pragma once
// The word card's model: what a lookup found for one word, widget-free, so
// the card window and tovrin-say --lookup show the same thing.

#include <string>
#include <vector>

#include "dictionary/dictionary_fault.h"
#include "dictionary/wordnet.h"

namespace tovrin::dictionary {

struct PartOfSpeechSenses {
  PartOfSpeech pos = PartOfSpeech::Noun;
  std::vector<WordSense> senses;
};

// One StarDict entry, with the name of the dictionary it came from.
struct DictionaryEntry {
  std::string dictionary;
  std::string headword;
  std::string text;
  bool operator==(const DictionaryEntry&) const = default;
};

// A dictionary left out of the card, or one of whose entries was.
struct DictionaryNote {
  std::string dictionary;
  DictionaryFault fault = DictionaryFault::None;
};

struct WordCard {
  std::string word;                    // as looked up
  std::vector<std::string> baseForms;  // WordNet's, other than the word: "ran" -> "run"
  std::string ipa;                     // US IPA; the caller fills it from the voice's engine
  std::vector<PartOfSpeechSenses> senses;
  std::vector<DictionaryEntry> entries;
  std::vector<DictionaryNote> notes;

  bool FoundNowhere() const { return senses.empty() && entries.empty(); }
};

inline constexpr const char* kFoundNowhere = "词典中没有找到";

// The footer line of a note, e.g. "词典“牛津”已跳过：索引文件不完整".
std::string NoteText(const DictionaryNote& note);

// The card as plain UTF-8 text: the word, its base forms, the IPA, the
// senses by part of speech, each dictionary's entries under its name, then
// kFoundNowhere when nothing was found, and the notes.
std::string CardText(const WordCard& card);

}  // namespace tovrin::dictionary
