// WordNet's morphology (its "morphy"): the base forms of an inflected word.
#include <algorithm>
#include <span>

#include "dictionary/wordnet.h"

namespace tovrin::dictionary {
namespace {

struct Detachment {
  std::string_view ending;
  std::string_view replacement;
};

// The detachment rules of each part of speech, tried in this order.
constexpr Detachment kNounRules[] = {{"s", ""},    {"ses", "s"}, {"xes", "x"},   {"zes", "z"},
                                     {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}};
constexpr Detachment kVerbRules[] = {{"s", ""},   {"ies", "y"}, {"es", "e"},  {"es", ""},
                                     {"ed", "e"}, {"ed", ""},   {"ing", "e"}, {"ing", ""}};
constexpr Detachment kAdjectiveRules[] = {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};

std::span<const Detachment> Rules(PartOfSpeech pos) {
  switch (pos) {
    case PartOfSpeech::Noun: return kNounRules;
    case PartOfSpeech::Verb: return kVerbRules;
    case PartOfSpeech::Adjective: return kAdjectiveRules;
    case PartOfSpeech::Adverb: return {};
  }
  return {};
}

}  // namespace

std::vector<std::string> CWordNet::BaseForms(std::string_view word, PartOfSpeech pos) const {
  const std::string key = WordNetKey(word);
  std::vector<std::string> forms;
  const std::vector<std::string_view> listed = SplitFields(files_[size_t(pos)].exceptions.Find(key));
  for (size_t i = 1; i < listed.size(); ++i)
    if (listed[i] != key && std::find(forms.begin(), forms.end(), listed[i]) == forms.end())
      forms.emplace_back(listed[i]);
  if (!listed.empty()) return forms;
  // A noun ending in "ful" ("boxesful") is morphed without it and gets it
  // back; other nouns ending in "ss", and words of two letters, keep their form.
  std::string_view stem = key;
  std::string_view kept;
  if (pos == PartOfSpeech::Noun && key.ends_with("ful")) {
    stem = std::string_view(key).substr(0, key.size() - 3);
    kept = "ful";
  } else if (pos == PartOfSpeech::Noun && (key.ends_with("ss") || key.size() <= 2)) {
    return forms;
  }
  for (const Detachment& rule : Rules(pos)) {
    if (!stem.ends_with(rule.ending)) continue;
    const std::string base = std::string(stem.substr(0, stem.size() - rule.ending.size())) + std::string(rule.replacement);
    if (!base.empty() && base != stem && IsLemma(base, pos)) {
      forms.push_back(base + std::string(kept));
      break;
    }
  }
  return forms;
}

}  // namespace tovrin::dictionary
