/*
 * Renders a finished WordCard as plain text, section by section, leaving out the sections that
 * have nothing to show. CardText sets the order and writes each dictionary note through NoteText,
 * which can also be called alone for a single line without a line break.
 */
#include "dictionary/word_card.h"

namespace tovrin::dictionary {
namespace {

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
  return text;
}

// Each line of the text, indented.
std::string Indented(const std::string& text, const char* indent) {
  std::string out = indent;
  for (const char c : text) {
    out += c;
    // A final line break is followed by an indent too: "a\n" with two spaces becomes "  a\n  ".
    if (c == '\n') out += indent;
  }
  return out;
}

void AppendSenses(const PartOfSpeechSenses& part, std::string& out) {
  out += std::string(PartOfSpeechLabel(part.pos)) + "\n";
  int number = 0;
  for (const WordSense& sense : part.senses)
    out += "  " + std::to_string(++number) + ". " + sense.lemma + ": " + sense.gloss + "\n";
}

}  // namespace

std::string NoteText(const DictionaryNote& note) {
  // These two faults leave the dictionary in use, so the note must not say it was skipped.
  const bool stillUsed = note.fault == DictionaryFault::EntryUnreadable || note.fault == DictionaryFault::BadSynonyms;
  return "词典“" + note.dictionary + "”" + (stillUsed ? "：" : "已跳过：") + FaultText(note.fault);
}

std::string CardText(const WordCard& card) {
  std::string out = card.word + "\n";
  if (!card.baseForms.empty()) out += "原形：" + Joined(card.baseForms, ", ") + "\n";
  if (!card.ipa.empty()) out += "音标：/" + card.ipa + "/\n";
  for (const PartOfSpeechSenses& part : card.senses) AppendSenses(part, out);
  std::string shownDictionary;
  for (const DictionaryEntry& entry : card.entries) {
    // The name is printed only when it changes, so a dictionary's entries must be adjacent in the
    // card or its heading would repeat.
    if (entry.dictionary != shownDictionary) out += "【" + entry.dictionary + "】\n";
    shownDictionary = entry.dictionary;
    out += Indented(entry.headword + "\n" + entry.text, "  ") + "\n";
  }
  // Base forms and IPA do not count as a find: a card with only those still gets this line.
  if (card.FoundNowhere()) out += std::string(kFoundNowhere) + "\n";
  for (const DictionaryNote& note : card.notes) out += NoteText(note) + "\n";
  return out;
}

}  // namespace tovrin::dictionary
