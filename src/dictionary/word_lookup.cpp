/*
 * Turns a picked piece of text into a filled word card. The first Lookup starts opening the
 * dictionaries on background threads, answers from WordNet in the meantime, then waits for them
 * before searching their entries. WordNet's base forms link the two halves: they add senses here
 * and further search words there. Opened dictionaries and the notes about failed ones stay in the
 * object and serve each later lookup.
 */
#include "dictionary/word_lookup.h"

#include <algorithm>
#include <cctype>
#include <future>

#include "core/ascii_case.h"
#include "core/text_codec.h"
#include "dictionary/dictionary_folders.h"

namespace tovrin::dictionary {
namespace {

// Letters, digits and the marks inside words (apostrophes, hyphens) stay;
// everything else around a word goes.
bool KeepsAtEdge(char16_t c) {
  // ASCII apostrophes and hyphens do not count, so they survive only between kept characters:
  // "don't" stays whole, "-well-known-" becomes "well-known".
  if (c < 0x80) return std::isalnum(int(c)) != 0;
  // Outside ASCII a character is kept unless listed: no-break space, general and CJK punctuation,
  // guillemets and the first full-width marks. Surrogates are not listed, so trimming cannot split
  // a pair.
  return !(c == 0x00A0 || (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) || c == 0x00AB ||
           c == 0x00BB || (c >= 0xFF00 && c <= 0xFF0F));
}

// Keeps the order of first appearance. The search is linear, which suits the short lists used
// here.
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
  // base() turns the reverse position into one past the last kept character. When nothing is kept,
  // `first` is the end and `last` the beginning, so the test below gives an empty string.
  const auto last = std::find_if(word.rbegin(), word.rend(), KeepsAtEdge).base();
  return first < last ? Utf16ToUtf8(std::u16string(first, last)) : std::string();
}

// The dictionaries open side by side, and beside WordNet's first lookup:
// on a cold page cache each waits for its files to come off the disk, and
// those reads overlap.
void CWordLookup::StartOpening() {
  if (opened_) return;
  // Never reset: dictionaries installed after the first lookup are not noticed by this object.
  opened_ = true;
  haveWordNet_ = wordNet_.Open(options_.wordNetFolder);
  if (!haveWordNet_) openNotes_.push_back({"WordNet", DictionaryFault::NotInstalled});
  const std::vector<std::string> paths = FindDictionaries(options_.dictionaryFolders);
  found_ = paths.size();
  // The async policy forces a thread; a deferred task would not start until get(). Each task holds
  // its own copy of the path, since `paths` is gone once this function returns. Open's answer can
  // be dropped because fault() keeps it for Keep.
  for (const std::string& path : paths)
    opening_.push_back(std::async(std::launch::async, [path] {
      auto dictionary = std::make_unique<CStarDict>();
      dictionary->Open(path);
      return dictionary;
    }));
}

void CWordLookup::FinishOpening() {
  // Waiting in list order keeps dictionaries_ in the order the paths were found, whichever
  // finishes first. get() may be called once per future, hence the clear; later lookups then find
  // nothing to wait for.
  for (auto& pending : opening_) Keep(pending.get());
  opening_.clear();
}

void CWordLookup::Keep(std::unique_ptr<CStarDict> dictionary) {
  if (dictionary->fault() != DictionaryFault::None) {
    openNotes_.push_back({dictionary->name(), dictionary->fault()});
    return;
  }
  // Damaged synonyms earn a note, but the dictionary is still kept for its headwords.
  if (dictionary->synonymsFault() != DictionaryFault::None)
    openNotes_.push_back({dictionary->name(), dictionary->synonymsFault()});
  dictionaries_.push_back(std::move(dictionary));
}

CWordLookup::PartForms CWordLookup::BaseFormsByPart(const std::string& word) const {
  PartForms forms;
  if (haveWordNet_)
    for (const PartOfSpeech pos : kPartsOfSpeech) forms[size_t(pos)] = wordNet_.BaseForms(word, pos);
  return forms;
}

// Every part's base forms once, in the parts' order, spaces for underscores.
std::vector<std::string> CWordLookup::AllBaseForms(const PartForms& byPart) {
  std::vector<std::string> forms;
  for (const std::vector<std::string>& part : byPart)
    for (std::string form : part) {
      // Replacing before AddOnce lets forms from different parts of speech be compared as they
      // will be shown and searched.
      std::replace(form.begin(), form.end(), '_', ' ');
      AddOnce(forms, std::move(form));
    }
  return forms;
}

// Per part of speech: the senses of the word itself, then of its base forms there.
std::vector<PartOfSpeechSenses> CWordLookup::Senses(const std::string& word, const PartForms& byPart) const {
  std::vector<PartOfSpeechSenses> parts;
  if (!haveWordNet_) return parts;
  for (const PartOfSpeech pos : kPartsOfSpeech) {
    std::vector<std::string> lemmas{word};
    const std::vector<std::string>& forms = byPart[size_t(pos)];
    lemmas.insert(lemmas.end(), forms.begin(), forms.end());
    PartOfSpeechSenses part{pos, {}};
    for (const std::string& lemma : lemmas) {
      // CWordNet::Senses returns at most `room` senses, so this cannot wrap. With a limit of 3, a
      // word giving 2 leaves 1 for its base forms; at 0 the remaining calls return nothing.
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
      // Leaving here also keeps the subtraction below from wrapping. Room is counted after
      // duplicates are dropped, so an entry reached through both the word and its base form uses
      // one place.
      if (found.size() >= options_.entriesPerDictionary) break;
      const size_t room = options_.entriesPerDictionary - found.size();
      for (StarDictHit& hit : dictionary->Lookup(form, room, &unreadable))
        AddOnce(found, DictionaryEntry{dictionary->name(), std::move(hit.headword), std::move(hit.text)});
    }
    card.entries.insert(card.entries.end(), found.begin(), found.end());
    // The flag is shared by all forms, so a dictionary adds at most one such note per lookup.
    if (unreadable) card.notes.push_back({dictionary->name(), DictionaryFault::EntryUnreadable});
  }
}

WordCard CWordLookup::Lookup(std::string_view text) {
  StartOpening();
  WordCard card;
  card.word = LookupForm(text);
  if (!card.word.empty()) {
    const PartForms byPart = BaseFormsByPart(card.word);
    card.baseForms = AllBaseForms(byPart);
    card.senses = Senses(card.word, byPart);
  }
  // Must come before openNotes_ is copied and dictionaries_ is searched, as both are completed
  // here. It also runs for an empty word, so that card still carries the opening notes.
  FinishOpening();
  // Assigned before AddEntries, which appends its own notes; the other way round those would be
  // overwritten.
  card.notes = openNotes_;
  if (!card.word.empty()) AddEntries(card.word, card.baseForms, card);
  return card;
}

}  // namespace tovrin::dictionary
