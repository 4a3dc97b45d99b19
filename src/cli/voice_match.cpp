/*
 * Turns a typed query into an index into the voice list, or into candidates for an error message.
 * MatchVoice passes the list through a chain of filters and stops at the first that finds
 * something. Edit distance comes last, and the voices it finds are only suggested, not chosen.
 * VoiceMatchError must be given the same list, as the candidates are positions in it.
 */
#include "cli/voice_match.h"

#include <algorithm>

#include "core/ascii_case.h"
#include "speech/voice_choice.h"

namespace tovrin::cli {

namespace {

constexpr size_t kCandidatesShown = 8;

// Expects lower-case input. Bytes above ASCII count as word characters, so a UTF-8 letter such as
// the "å" in "bokmål" does not split its word.
bool IsWordChar(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c & 0x80); }

// Lower-case runs of letters and digits; other bytes separate them.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : AsciiLowerCopy(text)) {
    if (IsWordChar(c)) {
      word += c;
    } else if (!word.empty()) {
      // A moved-from string has no specified content, hence the clear after it.
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// The words must stand together and in order: "us rms" is found in "cmu us rms", "cmu rms" is not.
// An empty run is refused because std::search would find it everywhere, and a query of mere
// punctuation would fit every voice.
bool HasRun(const std::vector<std::string>& words, const std::vector<std::string>& run) {
  return !run.empty() && std::search(words.begin(), words.end(), run.begin(), run.end()) != words.end();
}

// Levenshtein distance in bytes, kept in a single row: after pass i, row[j] is the distance from
// the first i bytes of a to the first j of b. diagonal saves the previous pass's value at j - 1,
// which the row has already overwritten.
size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// A word the user may have meant: one it begins, or one a typo or two away.
bool Near(const std::string& typed, const std::string& word) {
  if (typed.size() >= 2 && word.starts_with(typed)) return true;
  // Longer words allow more typos: "rmz" has three letters and may be one edit away, so it reaches
  // "rms". Words under three letters must match exactly here, or nearly everything short would be
  // near.
  const size_t allowed = typed.size() >= 6 ? 2 : typed.size() >= 3 ? 1 : 0;
  return EditDistance(typed, word) <= allowed;
}

bool ComesNear(const std::vector<std::string>& typed, const std::vector<std::string>& words) {
  for (const std::string& t : typed)
    for (const std::string& w : words)
      if (Near(t, w)) return true;
  return false;
}

template <class Fits>
std::vector<size_t> VoicesWhere(const std::vector<VoiceInfo>& voices, Fits fits) {
  std::vector<size_t> found;
  for (size_t i = 0; i < voices.size(); ++i)
    if (fits(voices[i])) found.push_back(i);
  return found;
}

// Of the voices of one language: the default, else the program's preference.
size_t BestOf(const std::vector<size_t>& speakers, const std::vector<VoiceInfo>& voices,
              std::optional<size_t> defaultVoice) {
  if (defaultVoice && std::find(speakers.begin(), speakers.end(), *defaultVoice) != speakers.end())
    return *defaultVoice;
  std::vector<std::string> names;
  for (size_t i : speakers) names.push_back(voices[i].name);
  const std::string preferred = PickPreferredVoice(names);
  for (size_t i : speakers)
    if (voices[i].name == preferred) return i;
  // Reached when the preferred name is none of these. The list must not be empty, which MatchVoice
  // checks before the call.
  return speakers.front();
}

std::string Listed(const std::vector<size_t>& which, const std::vector<VoiceInfo>& voices) {
  std::string text;
  // Ten candidates give eight names and then "and 2 more".
  for (size_t n = 0; n < which.size() && n < kCandidatesShown; ++n) text += (n ? "; " : "") + voices[which[n]].name;
  if (which.size() > kCandidatesShown) text += "; and " + std::to_string(which.size() - kCandidatesShown) + " more";
  return text;
}

}  // namespace

bool SpeaksLanguage(const VoiceInfo& voice, std::string_view tag) {
  const std::string language = AsciiLowerCopy(voice.language), wanted = AsciiLowerCopy(tag);
  // The added "-" keeps "e" from taking in "en-us". An empty tag is refused, as it would equal
  // that of a voice without a language.
  return !wanted.empty() && (language == wanted || language.starts_with(wanted + "-"));
}

VoiceMatch MatchVoice(std::string_view query, const std::vector<VoiceInfo>& voices,
                      std::optional<size_t> defaultVoice) {
  const std::vector<size_t> named =
      VoicesWhere(voices, [&](const VoiceInfo& v) { return EqualsIgnoringAsciiCase(v.name, query); });
  // Voices that share the full name are not treated as ambiguous: the first is taken.
  if (!named.empty()) return {named.front(), {}, false};
  // Tried before the words of names, so "en" selects by language even if some name contains that
  // word.
  const std::vector<size_t> speakers = VoicesWhere(voices, [&](const VoiceInfo& v) { return SpeaksLanguage(v, query); });
  if (!speakers.empty()) return {BestOf(speakers, voices, defaultVoice), {}, false};
  const std::vector<std::string> typed = Words(query);
  const std::vector<size_t> fits = VoicesWhere(voices, [&](const VoiceInfo& v) { return HasRun(Words(v.name), typed); });
  if (fits.size() == 1) return {fits.front(), {}, false};
  if (fits.size() > 1) return {std::nullopt, fits, true};
  return {std::nullopt, VoicesWhere(voices, [&](const VoiceInfo& v) { return ComesNear(typed, Words(v.name)); }),
          false};
}

std::string VoiceMatchError(std::string_view query, const VoiceMatch& match, const std::vector<VoiceInfo>& voices) {
  const std::string quoted = "\"" + std::string(query) + "\"";
  if (match.ambiguous)
    return quoted + " fits " + std::to_string(match.candidates.size()) + " voices: " +
           Listed(match.candidates, voices) + "; give more of the name (see --list-voices)";
  if (match.candidates.empty()) return "no voice is named " + quoted + " (see --list-voices)";
  return "no voice is named " + quoted + "; did you mean " + Listed(match.candidates, voices) +
         "? (see --list-voices)";
}

}  // namespace tovrin::cli
