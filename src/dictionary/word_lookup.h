#pragma once
// CWordLookup: one word looked up offline, giving the card's model. WordNet
// gives senses and base forms; every StarDict dictionary found gives its
// entries for the word and for its base forms. Nothing is opened at
// construction: the first lookup finds and opens the dictionaries (a few
// milliseconds each), later lookups reuse them.

#include <array>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/stardict_dictionary.h"
#include "dictionary/word_card.h"
#include "dictionary/wordnet.h"

namespace tovrin::dictionary {

struct LookupOptions {
  std::vector<std::string> dictionaryFolders = DefaultFolders();
  std::string wordNetFolder = CWordNet::kDebianFolder;
  size_t sensesPerPartOfSpeech = 3;
  size_t entriesPerDictionary = 3;

  static std::vector<std::string> DefaultFolders();
};

class CWordLookup {
 public:
  CWordLookup() = default;
  explicit CWordLookup(LookupOptions options) : options_(std::move(options)) {}

  // The card for the text of a word as the reader picked it ("Apples," is
  // looked up as "Apples"). The card's ipa is left empty.
  WordCard Lookup(std::string_view text);

  // The StarDict dictionaries found (after the first lookup), usable or not.
  size_t dictionaryCount() const { return found_; }

 private:
  using PartForms = std::array<std::vector<std::string>, kPartsOfSpeech.size()>;

  void StartOpening();
  void FinishOpening();
  void Keep(std::unique_ptr<CStarDict> dictionary);
  PartForms BaseFormsByPart(const std::string& word) const;
  static std::vector<std::string> AllBaseForms(const PartForms& byPart);
  std::vector<PartOfSpeechSenses> Senses(const std::string& word, const PartForms& byPart) const;
  void AddEntries(const std::string& word, const std::vector<std::string>& baseForms, WordCard& card);

  LookupOptions options_;
  bool opened_ = false;
  size_t found_ = 0;
  bool haveWordNet_ = false;
  CWordNet wordNet_;
  std::vector<std::future<std::unique_ptr<CStarDict>>> opening_;  // during the first lookup
  std::vector<std::unique_ptr<CStarDict>> dictionaries_;
  std::vector<DictionaryNote> openNotes_;  // dictionaries skipped at opening, and damaged .syn files
};

// The word in a picked text: without the spaces and punctuation around it,
// typographic apostrophes made ASCII ones ("don’t" -> "don't").
std::string LookupForm(std::string_view text);

}  // namespace tovrin::dictionary
