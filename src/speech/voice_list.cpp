/*
 * Computes where a name goes in a case-blind sorted list and which entry the list opens on.
 * Ordering and prefix search fold only ASCII letters, so other UTF-8 bytes compare as they are.
 * The selection tries the stored name, then the name PickPreferredVoice returns, both through the
 * same prefix search, and falls back to entry 0.
 */
#include "speech/voice_list.h"

#include <algorithm>

#include "speech/voice_choice.h"

namespace tovrin {
namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Byte order after folding A to Z; for UTF-8 that is code-point order.
bool LessIgnoringAsciiCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // Where char is signed, bytes from 0x80 up would sort before ASCII without these casts.
    return static_cast<unsigned char>(AsciiLower(x)) < static_cast<unsigned char>(AsciiLower(y));
  });
}

bool StartsWithIgnoringAsciiCase(const std::string& text, const std::string& prefix) {
  if (prefix.size() > text.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace

size_t SortedVoiceInsertIndex(const std::vector<std::string>& sortedEntries,
                              const std::string& entry) {
  return std::upper_bound(sortedEntries.begin(), sortedEntries.end(), entry,
                          LessIgnoringAsciiCase) -
         sortedEntries.begin();
}

int FindVoiceEntryByPrefix(const std::vector<std::string>& sortedEntries,
                           const std::string& prefix) {
  const size_t n = sortedEntries.size();
  for (size_t step = 1; step <= n; ++step) {
    // With one entry 1 % 1 is 0, so it is still tried; with none the loop never runs.
    const size_t i = step % n;  // 1, 2, ..., n - 1, then 0
    if (StartsWithIgnoringAsciiCase(sortedEntries[i], prefix)) return static_cast<int>(i);
  }
  return -1;
}

int VoiceEntryToSelect(const std::vector<std::string>& sortedEntries,
                       const std::vector<std::string>& candidates,
                       const std::string& storedName) {
  if (sortedEntries.empty()) return -1;
  // An empty name would match as a prefix of the first entry tried and hide the preferred voice.
  if (!storedName.empty()) {
    const int stored = FindVoiceEntryByPrefix(sortedEntries, storedName);
    if (stored >= 0) return stored;
  }
  const std::string preferred = PickPreferredVoice(candidates);
  if (preferred.empty()) return 0;
  return std::max(FindVoiceEntryByPrefix(sortedEntries, preferred), 0);
}

}  // namespace tovrin
