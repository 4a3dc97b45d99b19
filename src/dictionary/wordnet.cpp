/*
 * Looks up senses in WordNet's text files, held per part of speech as an index, a data file and an
 * exception list. Senses turns the word into a key, finds its index line, takes the synset offsets
 * from it, and uses each offset as a byte position in the data file, where ParseSynset reads words
 * and gloss. Lines that do not parse are skipped, so damage costs single senses and not the whole
 * lookup. Open has to run first.
 */
#include "dictionary/wordnet.h"

#include <algorithm>
#include <charconv>

#include "core/ascii_case.h"

namespace tovrin::dictionary {
namespace {

// Indexed by the PartOfSpeech value, so the order must match that enumeration.
constexpr std::array<const char*, 4> kFileEndings = {"noun", "verb", "adj", "adv"};

size_t Index(PartOfSpeech pos) { return size_t(pos); }

bool ParseNumber(std::string_view text, size_t& out, int base = 10) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
  return ec == std::errc() && end == text.data() + text.size();
}

// The synset offsets of an index line: "lemma pos synset_cnt p_cnt
// [ptr_symbol...] sense_cnt tagsense_cnt synset_offset...".
std::vector<std::string_view> SynsetOffsets(std::string_view line) {
  const std::vector<std::string_view> f = SplitFields(line);
  size_t synsets = 0, pointers = 0;
  if (f.size() < 4 || !ParseNumber(f[2], synsets) || !ParseNumber(f[3], pointers)) return {};
  // Skips the four leading fields, the pointer symbols and the two sense counts. For "dog n 2 1 @
  // 2 1 A B", with A and B as offsets, it is 4 + 1 + 2 = 7, and the 9 - 7 = 2 fields left match
  // synset_cnt.
  const size_t first = 4 + pointers + 2;
  if (f.size() < first || f.size() - first != synsets) return {};
  return {f.begin() + long(first), f.end()};
}

// A synset's word as shown: spaces for underscores, without an adjective's
// position marker such as "(a)" or "(ip)".
std::string ShownWord(std::string_view word) {
  // "good(a)" becomes "good"; without an opening bracket rfind gives npos and the word stays
  // whole.
  if (word.ends_with(')')) word = word.substr(0, word.rfind('('));
  std::string shown(word);
  std::replace(shown.begin(), shown.end(), '_', ' ');
  return shown;
}

// A data line: "offset lex_filenum ss_type w_cnt word lex_id ... | gloss".
bool ParseSynset(std::string_view line, std::string_view key, WordSense& sense) {
  const size_t bar = line.find(" | ");
  const std::vector<std::string_view> f = SplitFields(line.substr(0, bar));
  size_t words = 0;
  // The word count is hexadecimal: "0a" means ten words. Each takes two fields, and the size test
  // keeps the indexing below in range.
  if (bar == std::string_view::npos || f.size() < 4 || !ParseNumber(f[3], words, 16) || f.size() < 4 + 2 * words)
    return false;
  for (size_t i = 0; i < words; ++i) {
    const std::string_view word = f[4 + 2 * i];
    std::string shown = ShownWord(word);
    // Both sides are compared in key form, so "New York" matches the key "new_york" while the
    // lemma keeps the file's capitals.
    if (EqualsIgnoringAsciiCase(WordNetKey(shown), key)) sense.lemma = std::move(shown);
    else sense.synonyms.push_back(std::move(shown));
  }
  std::string_view gloss = line.substr(bar + 3);
  while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == '\r')) gloss.remove_suffix(1);
  sense.gloss = std::string(gloss);
  return true;
}

}  // namespace

const char* PartOfSpeechLabel(PartOfSpeech pos) {
  switch (pos) {
    case PartOfSpeech::Noun: return "n.";
    case PartOfSpeech::Verb: return "v.";
    case PartOfSpeech::Adjective: return "adj.";
    case PartOfSpeech::Adverb: return "adv.";
  }
  return "";
}

std::string WordNetKey(std::string_view word) {
  std::string key = AsciiLowerCopy(word);
  std::replace(key.begin(), key.end(), ' ', '_');
  return key;
}

bool CWordNet::Open(const std::string& folder) {
  bool any = false;
  for (const PartOfSpeech pos : kPartsOfSpeech) {
    Files& f = files_[Index(pos)];
    const std::string ending = kFileEndings[Index(pos)];
    // The data file is tried only when the index opened, and one part of speech with both is
    // enough for success. The exception list is optional: its result is not looked at.
    any |= f.index.Open(folder + "/index." + ending) && f.data.Open(folder + "/data." + ending);
    f.exceptions.Open(folder + "/" + ending + ".exc");
  }
  return any;
}

bool CWordNet::IsLemma(std::string_view word, PartOfSpeech pos) const {
  return !files_[Index(pos)].index.Find(WordNetKey(word)).empty();
}

// The data line at a synset offset, when it is the one the offset names.
std::string_view CWordNet::DataLine(PartOfSpeech pos, std::string_view offset) const {
  const std::string_view data = files_[Index(pos)].data.bytes();
  size_t at = 0;
  if (!ParseNumber(offset, at) || at >= data.size()) return {};
  // On a last line without a line break, npos - at is still at least the bytes left, so substr
  // runs to the end.
  const std::string_view line = data.substr(at, data.find('\n', at) - at);
  // The line must repeat its own offset followed by a space; otherwise the offset points into the
  // middle of a line or the two files do not belong together. The empty view then makes
  // ParseSynset fail.
  return line.starts_with(offset) && line.substr(offset.size()).starts_with(' ') ? line : std::string_view();
}

std::vector<WordSense> CWordNet::Senses(std::string_view word, PartOfSpeech pos, size_t limit) const {
  const std::string key = WordNetKey(word);
  std::vector<WordSense> senses;
  for (const std::string_view offset : SynsetOffsets(files_[Index(pos)].index.Find(key))) {
    // Only senses that parsed count towards the limit, so a skipped synset leaves its place to the
    // next one.
    if (senses.size() >= limit) break;
    WordSense sense;
    if (!ParseSynset(DataLine(pos, offset), key, sense)) continue;
    // When no word of the synset matches the key, the key itself is shown, in lower case with
    // spaces.
    if (sense.lemma.empty()) sense.lemma = ShownWord(key);
    senses.push_back(std::move(sense));
  }
  return senses;
}

}  // namespace tovrin::dictionary
