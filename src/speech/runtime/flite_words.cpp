// MatchFliteWords: Flite's tokens and words onto the reader's words.
#include "speech/runtime/flite_words.h"

#include <algorithm>

#include "speech/runtime/word_events.h"

namespace tovrin::speech::detail {
namespace {

// Letters and digits only, lower case: "don't" and Flite's "dont" agree, as
// do "A" and "_a".
std::string Key(std::string_view s) {
  std::string key;
  for (char c : s) {
    if (c >= 'A' && c <= 'Z') key.push_back(char(c - 'A' + 'a'));
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) key.push_back(c);
  }
  return key;
}

std::vector<TextSpan> ReaderWordsOf(std::string_view ascii) {
  return FindReaderWords(std::u16string(ascii.begin(), ascii.end()), false);
}

// The next spoken word from `from` on with a name at all ("#", "*" are said
// as symbols); size() when none.
size_t NextNamedWord(const std::vector<FliteWord>& words, size_t from) {
  while (from < words.size() && Key(words[from].name).empty()) ++from;
  return from;
}

void MatchToken(std::string_view text, uint32_t at, const FliteToken& token, std::vector<FliteMark>& out,
                uint64_t& lastSample) {
  const std::vector<TextSpan> pieces = ReaderWordsOf(text.substr(at, token.name.size()));
  const std::vector<FliteWord>& words = token.words;
  size_t next = 0;  // the first spoken word not yet used
  for (size_t i = 0; i < pieces.size(); ++i) {
    const std::string key = Key(text.substr(at + pieces[i].pos, pieces[i].len));
    size_t j = next;
    while (j < words.size() && Key(words[j].name) != key) ++j;
    if (j == words.size()) {
      // Said some other way ("10" as "ten"): the next spoken word, leaving
      // enough of them for the pieces still to come.
      j = NextNamedWord(words, next);
      if (j == words.size()) break;  // nothing left to time it: the repair places it
      const size_t left = pieces.size() - i;
      next = j + std::max<size_t>(1, (words.size() - j) / left);
    } else {
      next = j + 1;
    }
    lastSample = std::max(lastSample, words[j].sample);
    out.push_back({false, at + pieces[i].pos, pieces[i].len, lastSample});
  }
}

}  // namespace

std::vector<FliteMark> MatchFliteWords(std::string_view text, const std::vector<FliteToken>& tokens,
                                       bool continuesSentence) {
  std::vector<FliteMark> marks;
  size_t cursor = 0;
  uint64_t lastSample = 0;
  bool sentenceNext = !continuesSentence;
  for (const FliteToken& token : tokens) {
    if (token.name.empty()) continue;
    const size_t at = text.find(token.name, cursor);
    if (at == std::string_view::npos) continue;  // not from our text: nothing to mark
    cursor = at + token.name.size();
    if (sentenceNext && !token.words.empty()) {
      lastSample = std::max(lastSample, token.words.front().sample);
      marks.push_back({true, uint32_t(at), 0, lastSample});
      sentenceNext = false;
    }
    MatchToken(text, uint32_t(at), token, marks, lastSample);
    if (token.endsSentence) sentenceNext = true;
  }
  return marks;
}

}  // namespace tovrin::speech::detail
