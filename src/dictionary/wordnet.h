#pragma once
// CWordNet: English senses and base forms from WordNet's database files as
// Debian's wordnet-base installs them (index.*, data.*, *.exc). A sense is
// found by binary search in the sorted index file of its part of speech
// and a seek into the data file; nothing is loaded whole.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/mapped_file.h"
#include "dictionary/sorted_lines.h"

namespace tovrin::dictionary {

enum class PartOfSpeech { Noun, Verb, Adjective, Adverb };
inline constexpr std::array<PartOfSpeech, 4> kPartsOfSpeech = {PartOfSpeech::Noun, PartOfSpeech::Verb,
                                                               PartOfSpeech::Adjective, PartOfSpeech::Adverb};

// "n.", "v.", "adj.", "adv.", as learners' dictionaries mark them.
const char* PartOfSpeechLabel(PartOfSpeech pos);

struct WordSense {
  std::string lemma;                  // as WordNet spells it, spaces for underscores
  std::vector<std::string> synonyms;  // the synset's other words
  std::string gloss;                  // the definition, then examples in quotes
};

class CWordNet {
 public:
  static constexpr const char* kDebianFolder = "/usr/share/wordnet";

  // Maps the files of `folder`; false when it holds no index file at all.
  bool Open(const std::string& folder = kDebianFolder);

  bool IsLemma(std::string_view word, PartOfSpeech pos) const;
  // The first `limit` senses of the word as a lemma of that part of speech,
  // most frequent first; none when it is no lemma there.
  std::vector<WordSense> Senses(std::string_view word, PartOfSpeech pos, size_t limit) const;
  // Base forms of the word in that part of speech by WordNet's morphology:
  // the exception list when it names the word, otherwise the first
  // detachment rule ("studies" -> "study") whose result is a lemma there.
  // The word itself is not among them.
  std::vector<std::string> BaseForms(std::string_view word, PartOfSpeech pos) const;

 private:
  std::string_view DataLine(PartOfSpeech pos, std::string_view offset) const;

  struct Files {
    CSortedLines index, exceptions;
    CMappedFile data;
  };
  std::array<Files, 4> files_;
};

// The form WordNet's files key a word by: ASCII lower case, underscores
// for spaces.
std::string WordNetKey(std::string_view word);

}  // namespace tovrin::dictionary
