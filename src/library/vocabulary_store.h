#pragma once
// CVocabularyStore: the vocabulary notebook (生词本), in two tables of its
// own beside the articles in "UserStorage.db":
//   VocabularyWord(Id INTEGER PRIMARY KEY, WordKey TEXT UNIQUE, Word, BaseForm)
//   VocabularySentence(Id INTEGER PRIMARY KEY, WordId, Sentence, Title, Position, Added)
// One entry per word (WordKey: the word in ASCII lower case, so "Apple" at
// a sentence start and "apple" are one), holding every sentence it was
// added from. Plain UTF-8 text in bound parameters; the Article table is
// never touched. Answers true or false and shows nothing; lastError says why.

#include <cstdint>
#include <string>
#include <vector>

namespace tovrin {

struct VocabularySentence {
  int64_t id = 0;
  std::string sentence;
  std::string title;   // the article's title; empty for text never saved
  int position = -1;   // where the sentence starts in the article, -1 when unknown
  int64_t added = 0;   // seconds since 1970 (UTC)
};

struct VocabularyEntry {
  int64_t id = 0;
  std::string word;      // as it was first added
  std::string baseForm;  // the latest one given
  std::vector<VocabularySentence> sentences;  // newest first
  int64_t added() const { return sentences.empty() ? 0 : sentences.front().added; }
};

struct VocabularyAddition {
  std::string word;
  std::string baseForm;
  std::string sentence;
  std::string title;
  int position = -1;
  int64_t added = 0;  // 0: now
};

class CVocabularyStore {
 public:
  // The database file of the article store; only AddWord writes to it,
  // creating its tables when they are missing.
  void SetPath(const std::string& path) { path_ = path; }

  // Adds the word with its sentence. Adding a word the notebook has adds the
  // sentence to its entry; adding the same sentence (title and position)
  // again only dates it anew. Either way the entry becomes the newest.
  bool AddWord(const VocabularyAddition& addition);
  // Newest first: by the latest sentence added. True and none when the
  // file has no notebook yet.
  bool GetEntries(std::vector<VocabularyEntry>& entries);
  bool HasWord(const std::string& word, bool& found);
  // True also when there was no such entry or sentence. Deleting an entry's
  // last sentence deletes the entry.
  bool DeleteEntry(int64_t entryId);
  bool DeleteSentence(int64_t sentenceId);

  const std::string& path() const { return path_; }
  const std::string& lastError() const { return lastError_; }

 private:
  std::string path_;
  std::string lastError_;
};

// The key one entry is kept under: the word without surrounding white
// space, ASCII letters in lower case.
std::string VocabularyKey(const std::string& word);

}  // namespace tovrin
