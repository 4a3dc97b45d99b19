// BreakLongDottedRuns: what eSpeak NG 1.51 would copy past its word buffer, split.
//
// eSpeak copies, for a one-character word followed by " ." in its own word
// list, that character and the dot, again for every such pair that follows,
// and then the next word whole. Which characters make a one-character word
// there depends on its own rules (case changes, scripts, digits), and it
// drops some characters altogether (a soft hyphen, U+200C, control
// characters). So every character but a blank or a dot is taken as a
// one-character word, characters it may drop are passed over, and all the
// bytes between count: the runs found here hold every run eSpeak copies.
// Only runs that reach the limit are touched.
#include "speech/runtime/espeak_dotted_words.h"

#include <algorithm>

#include "speech/runtime/text_chars.h"

namespace tovrin::speech::detail {
namespace {

bool InRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// Control and format characters: eSpeak may read past them as if absent.
bool IsIgnorable(char32_t c) {
  if (IsBlank(c)) return false;
  return c < 0x20 || InRange(c, 0x7F, 0x9F) || c == 0xAD || c == 0x34F || c == 0x61C || c == 0x180E ||
         InRange(c, 0x200B, 0x200F) || InRange(c, 0x202A, 0x202E) || InRange(c, 0x2060, 0x206F) ||
         InRange(c, 0xFE00, 0xFE0F) || c == 0xFEFF || InRange(c, 0xFFF0, 0xFFF8) || InRange(c, 0xE0000, 0xE0FFF);
}

size_t Utf8Bytes(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// A character as eSpeak reads it (a code point or a numeric entity) and the
// range of the engine text it takes.
struct Item {
  size_t begin = 0, end = 0;
  char32_t c = 0;
  size_t bytes = 0;  // what eSpeak copies of it, at most
  bool IsDot() const { return c == U'.'; }
  bool IsGap() const { return IsDot() || c == U'\u2026' || IsBlank(c); }  // what a dot group holds
  bool IsDigit() const { return c >= U'0' && c <= U'9'; }
};

// The value of a numeric entity ("&#46;", "&#x2E;") at i, with its end; 0 when there is none.
char32_t NumericEntity(const std::vector<char32_t>& text, size_t i, size_t* end) {
  if (i + 3 >= text.size() || text[i] != U'&' || text[i + 1] != U'#') return 0;
  size_t j = i + 2;
  const bool hex = (text[j] | 0x20) == U'x';
  if (hex) ++j;
  const size_t digitsFrom = j;
  char32_t value = 0;
  for (; j < text.size() && j < i + 12; ++j) {
    const char32_t c = text[j] | 0x20;
    const bool decimal = text[j] >= U'0' && text[j] <= U'9';
    if (!decimal && !(hex && c >= U'a' && c <= U'f')) break;
    value = value * (hex ? 16 : 10) + (decimal ? text[j] - U'0' : c - U'a' + 10);
  }
  if (j == digitsFrom || j >= text.size() || text[j] != U';' || value == 0 || value > 0x10FFFF) return 0;
  *end = j + 1;
  return value;
}

// The text as eSpeak reads it: its characters, with markup without tags;
// and the characters that count, without those it may drop.
struct Reading {
  std::vector<Item> items;
  std::vector<size_t> seen;  // indexes into items
};

// The end of a tag at i as eSpeak reads one: "<" and a letter, "/", "!" or
// "?", up to ">"; i when it reads none there. It takes at most 256 (older
// versions) or 500 characters as a tag and the rest as text, so a longer
// one counts as text here.
size_t TagEnd(const std::vector<char32_t>& text, size_t i) {
  constexpr size_t kLongestTag = 255;
  if (text[i] != U'<' || i + 1 >= text.size()) return i;
  const char32_t c = text[i + 1];
  if (!(c == U'/' || c == U'!' || c == U'?' || (IsWordChar(c) && !(c >= U'0' && c <= U'9')))) return i;
  for (size_t j = i + 1; j < text.size() && j <= i + kLongestTag; ++j)
    if (text[j] == U'>') return j + 1;
  return i;
}

Reading Read(const std::vector<char32_t>& text, bool isMarkup, bool withoutTags) {
  Reading r;
  r.items.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (const size_t tagEnd = withoutTags ? TagEnd(text, i) : i; tagEnd != i) {
      i = tagEnd;
      continue;
    }
    size_t end = i + 1;
    const char32_t entity = isMarkup ? NumericEntity(text, i, &end) : 0;
    const char32_t c = entity ? entity : text[i];
    if (!IsIgnorable(c)) r.seen.push_back(r.items.size());
    r.items.push_back({i, end, c, entity ? 4 : Utf8Bytes(c)});
    i = end;
  }
  return r;
}

// One dotted run, in places of Reading::seen: characters each followed by
// a group of dots and blanks, then the word after the last group.
struct DottedRun {
  std::vector<size_t> letters;  // each character before a group
  std::vector<size_t> groups;   // the first place of each group
  size_t wordBegin = 0, wordEnd = 0;
};

class RunFinder {
 public:
  explicit RunFinder(const Reading& r) : r_(r) {}

  const Item& At(size_t p) const { return r_.items[r_.seen[p]]; }
  size_t Size() const { return r_.seen.size(); }

  // Whether a pair (a character, a group) begins at p; its group's end.
  bool PairAt(size_t p, size_t* groupEnd) const {
    if (p + 1 >= Size() || At(p).IsGap()) return false;
    size_t end = p + 1;
    bool dot = false;
    for (; end < Size() && At(end).IsGap(); ++end) dot = dot || At(end).IsDot();
    // "3.14": a dot between digits belongs to the number.
    if (!dot || (At(p).IsDigit() && end == p + 2 && end < Size() && At(end).IsDigit())) return false;
    *groupEnd = end;
    return true;
  }

  // A word as eSpeak copies it after the run: up to a blank or a dot, dots
  // between digits included.
  size_t WordEnd(size_t p) const {
    for (; p < Size(); ++p) {
      if (IsBlank(At(p).c) || At(p).c == U'\u2026') break;
      if (At(p).IsDot() && !(p > 0 && At(p - 1).IsDigit() && p + 1 < Size() && At(p + 1).IsDigit())) break;
    }
    return p;
  }

  bool ReadRun(size_t p, DottedRun* run) const {
    *run = {};
    size_t groupEnd = 0;
    while (PairAt(p, &groupEnd)) {
      run->letters.push_back(p);
      run->groups.push_back(p + 1);
      p = groupEnd;
    }
    run->wordBegin = p;
    run->wordEnd = run->letters.empty() ? p : WordEnd(p);
    return !run->letters.empty();
  }

  // The bytes from place `from` through place `last`, dropped characters between included.
  size_t Bytes(size_t from, size_t last) const {
    size_t bytes = 0;
    for (size_t k = r_.seen[from]; k <= r_.seen[last]; ++k) bytes += r_.items[k].bytes;
    return bytes;
  }

 private:
  const Reading& r_;
};

void BlankGroup(const Reading& r, size_t item, std::vector<char32_t>& text) {
  for (size_t k = item; k < r.items.size() && (r.items[k].IsGap() || IsIgnorable(r.items[k].c)); ++k) {
    if (!r.items[k].IsGap() || IsBlank(r.items[k].c)) continue;
    for (size_t i = r.items[k].begin; i < r.items[k].end; ++i) text[i] = U' ';
  }
}

// Each piece left (pairs of a character and its group, then the word) stays
// below the limit; a word that reaches it alone is an ordinary long word,
// which eSpeak reads safely.
void SplitRun(const Reading& r, const RunFinder& f, const DottedRun& run, std::vector<char32_t>& text) {
  size_t pieceFrom = run.letters.front();
  for (size_t k = 0; k < run.letters.size(); ++k) {
    const bool last = k + 1 == run.letters.size();
    if (last && run.wordEnd == run.wordBegin) break;
    // Through the next character with its dot, or through the word.
    const size_t through = last ? run.wordEnd - 1 : run.letters[k + 1];
    if (f.Bytes(pieceFrom, through) + (last ? 0 : 1) < kLongestDottedRun) continue;
    BlankGroup(r, r.seen[run.groups[k]], text);
    pieceFrom = last ? run.wordBegin : run.letters[k + 1];
  }
}

void BreakRuns(std::vector<char32_t>& text, bool isMarkup, bool withoutTags) {
  const Reading reading = Read(text, isMarkup, withoutTags);
  const RunFinder finder(reading);
  DottedRun run;
  for (size_t p = 0; p < finder.Size();) {
    if (!finder.ReadRun(p, &run)) {
      ++p;
      continue;
    }
    const size_t last = run.wordEnd > run.wordBegin ? run.wordEnd - 1 : run.wordBegin - 1;
    if (finder.Bytes(run.letters.front(), last) >= kLongestDottedRun) SplitRun(reading, finder, run, text);
    // The word's last character may open the next run ("A.word.B.word").
    p = std::max(last, p + 1);
  }
}

}  // namespace

void BreakLongDottedRuns(std::vector<char32_t>& text, bool isMarkup) {
  // Markup is read with its tags, since eSpeak speaks some of their text (the
  // alias of <sub>), and without them, as eSpeak reads the rest.
  BreakRuns(text, isMarkup, false);
  if (isMarkup) BreakRuns(text, isMarkup, true);
}

}  // namespace tovrin::speech::detail
