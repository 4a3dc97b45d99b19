#include "scoring/sentence_words.h"

#include "core/text_codec.h"
#include "scoring/word_forms.h"

namespace tovrin::scoring {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool IsWordLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
         (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);  // Latin letters with accents
}

// Characters that join two letters into one word.
bool IsJoiner(char16_t c) {
  return c == u'\'' || c == u'\u2019' || c == u'\u02BC' || c == u'-' || c == u'\u2010' || c == u'\u2011' ||
         c == u'.' || c == u',';
}

// Where the word that starts at `start` ends.
size_t WordEnd(std::u16string_view text, size_t start) {
  size_t end = start;
  while (end < text.size()) {
    if (IsWordLetter(text[end])) {
      ++end;
      continue;
    }
    if (!IsJoiner(text[end]) || end + 1 >= text.size() || !IsWordLetter(text[end + 1])) break;
    // A comma joins only digits: "1,200" is one word, "red,green" two.
    if (text[end] == u',' && !(IsDigit(text[end - 1]) && IsDigit(text[end + 1]))) break;
    end += 2;
  }
  return end;
}

}  // namespace

std::vector<SentenceWord> SentenceWords(std::u16string_view sentence, int offset) {
  std::vector<SentenceWord> words;
  for (size_t at = 0; at < sentence.size();) {
    if (!IsWordLetter(sentence[at])) {
      ++at;
      continue;
    }
    const size_t end = WordEnd(sentence, at);
    SentenceWord word{offset + int(at), offset + int(end), Utf16ToUtf8(sentence.substr(at, end - at)), {}};
    word.forms = SpokenForms(word.text);
    if (!word.forms.empty()) words.push_back(std::move(word));
    at = end;
  }
  return words;
}

}  // namespace tovrin::scoring
