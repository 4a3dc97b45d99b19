/*
 * Prints the word card of the first argument to out, adding the US IPA to what the dictionaries
 * found. Missing IPA only puts a message on err; the card is still printed.
 */
#include "cli/say_lookup.h"

#include <cerrno>

#include "cli/say_options.h"
#include "cli/standard_output.h"
#include "core/text_codec.h"
#include "dictionary/word_lookup.h"
#include "tovrin/speech_phonetics.h"

namespace tovrin::cli {

int LookUpWord(const std::string& text, std::FILE* out, std::FILE* err) {
  dictionary::CWordLookup lookup;
  dictionary::WordCard card = lookup.Lookup(text);
  if (card.word.empty()) {
    std::fprintf(err, "tovrin-say: --lookup \"%s\" holds no word\n", text.c_str());
    return kExitUsage;
  }
  std::u16string ipa;
  const speech::HRESULT hr = speech::GetUsEnglishIpa(Utf8ToUtf16(card.word), &ipa);
  if (speech::Succeeded(hr)) card.ipa = Utf16ToUtf8(ipa);
  else std::fprintf(err, "tovrin-say: no IPA for \"%s\": %s\n", card.word.c_str(), speech::ResultMessage(hr).c_str());
  // Clears what the lookup may have left in errno, so a value found after the write does not stem
  // from it.
  errno = 0;
  std::fputs(dictionary::CardText(card).c_str(), out);
  return CheckStandardOutput(kExitOk, out, err);
}

}  // namespace tovrin::cli
