#pragma once
// The English abbreviations after which a full stop is not the end of a
// sentence, or only sometimes, and the words that tell which (also after a
// question in quotes). Each list is
// short and closed; ICU's abbreviation filter stands for the rest. Pure logic.

#include <string_view>

namespace tovrin {

enum class AbbreviationKind {
  None,          // a word, a number or an abbreviation of no list here
  Title,         // Mr. Dr. Prof. Gen. Lt.: a name follows, the sentence goes on
  Latin,         // e.g. i.e. cf. vs.: never the end before a capital
  BeforeNumber,  // Jan. Sept. Mon. No. p. Fig.: not the end before a number
  NameLike,      // J. U.S. W.H.O. St. Mt.: the end only before a word that opens sentences
  Closing,       // a.m. p.m. etc. Inc. Jr.: the end unless a day, month or time zone follows
};

// The kind of a word that ends in a full stop, the stop included ("Dr.",
// "U.S.", "$19.99."); opening quotes and brackets before it are no part of it.
AbbreviationKind ClassifyAbbreviation(std::u16string_view word);

// A word that often opens a sentence and seldom follows an abbreviation in
// one: "The", "He", "In", "But", "There", "It's" and the like.
bool OpensSentences(std::u16string_view word);

// A day, a month or a time zone: what follows "a.m." within a sentence.
bool ContinuesTime(std::u16string_view word);

// A verb that reports speech: "said", "asked", "shouted" ("Why?" Tom asked).
bool ReportsSpeech(std::u16string_view word);

// A word that comes before a letter that is no initial: "an A", "is B",
// "vitamin C", "Plan B".
bool NamesALetter(std::u16string_view word);

// A word after which a sentence cannot be over: an article, a conjunction, a
// preposition, a possessive, a form of "be" ("I wanted to call, but... I forgot").
bool LeavesSentenceOpen(std::u16string_view word);

}  // namespace tovrin
