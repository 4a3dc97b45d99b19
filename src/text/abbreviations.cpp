// The lists behind ClassifyAbbreviation and the word tests, compared without regard to the case of ASCII letters.
#include "text/abbreviations.h"

#include <algorithm>
#include <initializer_list>

#include "core/ascii_case.h"

namespace tovrin {
namespace {

using List = std::initializer_list<std::u16string_view>;

// Entries of the five lists down to kNameLike carry their full stop, because ClassifyAbbreviation
// gets the word with it: "dr" alone matches none of them. The first list that holds a word decides
// its kind, so a second entry in a later list would never be reached.
constexpr List kTitles = {
    u"mr.", u"mrs.", u"ms.", u"mx.", u"messrs.", u"dr.", u"prof.", u"gen.", u"sen.", u"rep.",
    u"gov.", u"pres.", u"capt.", u"cpt.", u"col.", u"lt.", u"sgt.", u"maj.", u"adm.", u"cmdr.",
    u"cpl.", u"pvt.", u"rev.", u"fr.", u"hon.", u"insp.", u"supt.", u"det.", u"mme.", u"mlle."};
constexpr List kLatin = {u"e.g.", u"i.e.", u"cf.", u"vs.", u"viz.", u"approx.", u"esp.", u"incl.",
                         u"resp.", u"ca."};
// Only shortened months and weekdays stand here. May has no short form, so "May." is classified as
// None.
constexpr List kBeforeNumber = {
    u"no.", u"nos.", u"p.", u"pp.", u"fig.", u"figs.", u"vol.", u"vols.", u"ch.", u"chap.",
    u"art.", u"sec.", u"para.", u"ed.", u"tel.", u"ext.", u"rm.", u"jan.", u"feb.", u"mar.",
    u"apr.", u"jun.", u"jul.", u"aug.", u"sep.", u"sept.", u"oct.", u"nov.", u"dec.", u"mon.",
    u"tue.", u"tues.", u"wed.", u"thu.", u"thur.", u"thurs.", u"fri.", u"sat.", u"sun."};
constexpr List kClosing = {u"a.m.", u"p.m.", u"etc.", u"inc.", u"ltd.", u"co.", u"corp.", u"jr.",
                           u"sr.", u"bros.", u"plc.", u"llc.", u"ave.", u"rd.", u"blvd."};
// These must be listed because their shape does not tell: DottedGroups counts one group in "st.",
// and IsNameLikeDotted wants two.
constexpr List kNameLike = {u"st.", u"mt.", u"ft."};

// From here on the entries have no full stop. Negations such as "didn't" stand whole because
// OpensSentences would otherwise look up only "didn", which is no entry; "it's" needs none, as
// "it" is listed.
constexpr List kOpeners = {
    u"a", u"an", u"the", u"this", u"that", u"these", u"those", u"there", u"here", u"it", u"its",
    u"i", u"he", u"she", u"we", u"they", u"you", u"his", u"her", u"our", u"their", u"my", u"your",
    u"but", u"and", u"or", u"so", u"yet", u"however", u"then", u"now", u"still", u"also",
    u"meanwhile", u"later", u"today", u"yesterday", u"tomorrow", u"after", u"before", u"when",
    u"while", u"if", u"although", u"though", u"because", u"since", u"as", u"in", u"on", u"at",
    u"with", u"by", u"from", u"for", u"to", u"of", u"during", u"many", u"most", u"some", u"all",
    u"each", u"every", u"several", u"both", u"few", u"no", u"not", u"only", u"even", u"why",
    u"what", u"how", u"who", u"where", u"which", u"is", u"are", u"was", u"were", u"do", u"does",
    u"did", u"can", u"could", u"will", u"would", u"should", u"may", u"might", u"must", u"has",
    u"have", u"had", u"please", u"let", u"let's", u"yes", u"oh", u"well", u"such", u"another",
    u"one", u"once", u"thus", u"therefore", u"indeed", u"until", u"unless", u"despite", u"last",
    u"next", u"first", u"finally", u"never", u"always", u"often", u"sometimes", u"perhaps",
    u"maybe", u"soon", u"nobody", u"everyone", u"everything", u"someone", u"don't", u"doesn't",
    u"didn't", u"isn't", u"aren't", u"wasn't", u"weren't", u"won't", u"can't", u"couldn't",
    u"wouldn't", u"shouldn't", u"haven't", u"hasn't"};
// "may" is in kOpeners as well, so both OpensSentences and ContinuesTime are true for it, and the
// order in which a caller asks them matters.
constexpr List kTime = {
    u"monday", u"tuesday", u"wednesday", u"thursday", u"friday", u"saturday", u"sunday",
    u"january", u"february", u"march", u"april", u"may", u"june", u"july", u"august",
    u"september", u"october", u"november", u"december", u"eastern", u"pacific", u"central",
    u"mountain", u"local", u"beijing", u"greenwich", u"est", u"edt", u"cst", u"cdt", u"mst",
    u"mdt", u"pst", u"pdt", u"gmt", u"utc", u"bst", u"cet", u"cest", u"jst", u"hkt", u"aest"};

// Forms are matched whole, with no stemming: "asked" and "asks" each need an entry, and "ask" is
// not found.
constexpr List kSpeechVerbs = {
    u"said", u"says", u"asked", u"asks", u"replied", u"answered", u"shouted", u"cried",
    u"whispered", u"called", u"added", u"explained", u"screamed", u"yelled", u"exclaimed",
    u"wondered", u"laughed", u"insisted", u"continued", u"begged", u"muttered", u"told"};

constexpr List kUnfinished = {
    u"a", u"an", u"the", u"and", u"but", u"or", u"nor", u"so", u"because", u"if", u"that", u"of",
    u"to", u"in", u"on", u"at", u"for", u"with", u"from", u"by", u"about", u"into", u"my", u"your",
    u"his", u"her", u"our", u"their", u"its", u"is", u"are", u"was", u"were", u"be", u"been", u"am"};

constexpr List kBeforeLetters = {u"a",     u"an",    u"is",     u"was",    u"are",  u"were", u"grade",
                                  u"vitamin", u"plan", u"option", u"answer", u"type", u"group"};

// Passing the list by value copies no words, only the handle to an array that lives as long as the
// program. The scan is linear, so entries need no particular order.
bool InList(List list, std::u16string_view word) {
  return std::any_of(list.begin(), list.end(),
                     [word](std::u16string_view entry) { return EqualsIgnoringAsciiCase(entry, word); });
}

// ASCII only: an accented letter makes DottedGroups return 0, and "É." is not taken for an
// initial.
bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Groups of one or two letters, each with its full stop: "U.S.", "W.H.O.",
// "Ph.D."; the number of groups.
int DottedGroups(std::u16string_view word) {
  // "Ph.D." runs twice through the loop, "Ph" and its stop, then "D" and its stop, and gives 2. An
  // empty word gives 0.
  int groups = 0;
  size_t i = 0;
  while (i < word.size()) {
    size_t letters = 0;
    while (i < word.size() && IsLetter(word[i])) ++i, ++letters;
    // One bad group voids the whole word, not just the count so far: "U.S" lacks its last stop,
    // "etc." has three letters in a group, and "3.5." starts with no letter. All give 0.
    if (letters == 0 || letters > 2 || i >= word.size() || word[i] != u'.') return 0;
    ++i, ++groups;
  }
  return groups;
}

// An initial ("J.") or a dotted name ("U.S."); "a." or "x." is more often
// the last word of a list, "it." or "up." a plain word.
bool IsNameLikeDotted(std::u16string_view word) {
  // Case counts here, unlike in the lists: "J." passes and "j." does not. Two units must be
  // settled before the group count, which would see one group in both.
  if (word.size() == 2) return word[0] >= u'A' && word[0] <= u'Z' && word[1] == u'.';
  // "up." has one group and fails; "U.S." and "u.s." have two and pass.
  return DottedGroups(word) >= 2;
}

// The word an opener is told by: an apostrophe as typed on any keyboard.
std::u16string PlainApostrophes(std::u16string_view word) {
  std::u16string plain(word);
  std::replace(plain.begin(), plain.end(), u'\u2019', u'\'');
  return plain;
}

}  // namespace

AbbreviationKind ClassifyAbbreviation(std::u16string_view word) {
  // The lists come before the shape test in the last step: "e.g." and "p.m." are also two dotted
  // groups and would become NameLike if that test ran first.
  if (InList(kTitles, word)) return AbbreviationKind::Title;
  if (InList(kLatin, word)) return AbbreviationKind::Latin;
  if (InList(kBeforeNumber, word)) return AbbreviationKind::BeforeNumber;
  if (InList(kClosing, word)) return AbbreviationKind::Closing;
  if (InList(kNameLike, word) || IsNameLikeDotted(word)) return AbbreviationKind::NameLike;
  return AbbreviationKind::None;
}

bool OpensSentences(std::u16string_view word) {
  // The copy has to outlive the view of it taken in the return below. Entries hold the straight
  // apostrophe, so a typed U+2019 would never match without it.
  const std::u16string plain = PlainApostrophes(word);
  if (InList(kOpeners, plain)) return true;
  // "It's", "There's", "I'm": the word before the apostrophe tells.
  const size_t apostrophe = plain.find(u'\'');
  return apostrophe != std::u16string::npos && apostrophe > 0 &&
         InList(kOpeners, std::u16string_view(plain).substr(0, apostrophe));
}

bool ContinuesTime(std::u16string_view word) { return InList(kTime, word); }

bool ReportsSpeech(std::u16string_view word) { return InList(kSpeechVerbs, word); }

// The word has to come without punctuation: "the" is found, "the," is not.
bool LeavesSentenceOpen(std::u16string_view word) { return InList(kUnfinished, word); }

bool NamesALetter(std::u16string_view word) { return InList(kBeforeLetters, word); }

}  // namespace tovrin
