#include "dictionary/word_lookup.h"

#include <algorithm>
#include <cctype>

#include "core/ascii_case.h"
#include "core/text_codec.h"
#include "dictionary/dictionary_folders.h"

namespace tovrin::dictionary {
namespace {

// Letters, digits and the marks inside words (apostrophes, hyphens) stay;
// everything else around a word goes.
bool KeepsAtEdge(char16_t c) {
  if (c < 0x80) return std::isalnum(int(c)) != 0;
  return !(c == 0x00A0 || (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) || c == 0x00AB ||
           c == 0x00BB || (c >= 0xFF00 && c <= 0xFF0F));
}

template <typename T>
void AddOnce(std::vector<T>& list, T value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(std::move(value));
}

}  // namespace

std::vector<std::string> LookupOptions::DefaultFolders() { return DefaultDictionaryFolders(); }

std::string LookupForm(std::string_view text) {
  std::u16string word = Utf8ToUtf16(text);
  std::replace(word.begin(), word.end(), u'\u2019', u'\'');
  const auto first = std::find_if(word.begin(), word.end(), KeepsAtEdge);
  const auto last = std::find_if(word.rbegin(), word.rend(), KeepsAtEdge).base();
  return first < last ? Utf16ToUtf8(std::u16string(first, last)) : std::string();
}

void CWordLookup::OpenOnce() {
  if (opened_) return;
  opened_ = true;
  haveWordNet_ = wordNet_.Open(options_.wordNetFolder);
  if (!haveWordNet_) openNotes_.push_back({"WordNet", DictionaryFault::NotInstalled});
  for (const std::string& path : FindDictionaries(options_.dictionaryFolders)) {
    auto dictionary = std::make_unique<CStarDict>();
    const DictionaryFault fault = dictionary->Open(path);
    if (fault != DictionaryFault::None) {
      openNotes_.push_back({dictionary->name(), fault});
      continue;
    }
    if (dictionary->synonymsFault() != DictionaryFault::None)
      openNotes_.push_back({dictionary->name(), dictionary->synonymsFault()});
    dictionaries_.push_back(std::move(dictionary));
  }
}

std::vector<std::string> CWordLookup::BaseForms(const std::string& word) const {
  std::vector<std::string> forms;
  if (!haveWordNet_) return forms;
  const std::string key = WordNetKey(word);
  for (const PartOfSpeech pos : kPartsOfSpeech)
    for (std::string& form : wordNet_.BaseForms(word, pos))
      if (form != key) AddOnce(forms, std::move(form));
  for (std::string& form : forms) std::replace(form.begin(), form.end(), '_', ' ');
  return forms;
}

// Per part of speech: the senses of the word itself, then of its base forms there.
std::vector<PartOfSpeechSenses> CWordLookup::Senses(const std::string& word) const {
  std::vector<PartOfSpeechSenses> parts;
  if (!haveWordNet_) return parts;
  for (const PartOfSpeech pos : kPartsOfSpeech) {
    std::vector<std::string> lemmas{word};
    for (std::string& form : wordNet_.BaseForms(word, pos)) lemmas.push_back(std::move(form));
    PartOfSpeechSenses part{pos, {}};
    for (const std::string& lemma : lemmas) {
      const size_t room = options_.sensesPerPartOfSpeech - part.senses.size();
      for (WordSense& sense : wordNet_.Senses(lemma, pos, room)) part.senses.push_back(std::move(sense));
    }
    if (!part.senses.empty()) parts.push_back(std::move(part));
  }
  return parts;
}

void CWordLookup::AddEntries(const std::string& word, const std::vector<std::string>& baseForms, WordCard& card) {
  std::vector<std::string> forms{word};
  forms.insert(forms.end(), baseForms.begin(), baseForms.end());
  for (const auto& dictionary : dictionaries_) {
    std::vector<DictionaryEntry> found;
    bool unreadable = false;
    for (const std::string& form : forms) {
      if (found.size() >= options_.entriesPerDictionary) break;
      const size_t room = options_.entriesPerDictionary - found.size();
      for (StarDictHit& hit : dictionary->Lookup(form, room, &unreadable))
        AddOnce(found, DictionaryEntry{dictionary->name(), std::move(hit.headword), std::move(hit.text)});
    }
    card.entries.insert(card.entries.end(), found.begin(), found.end());
    if (unreadable) card.notes.push_back({dictionary->name(), DictionaryFault::EntryUnreadable});
  }
}

WordCard CWordLookup::Lookup(std::string_view text) {
  OpenOnce();
  WordCard card;
  card.word = LookupForm(text);
  card.notes = openNotes_;
  if (card.word.empty()) return card;
  card.baseForms = BaseForms(card.word);
  card.senses = Senses(card.word);
  AddEntries(card.word, card.baseForms, card);
  return card;
}

}  // namespace tovrin::dictionary
