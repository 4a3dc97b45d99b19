/*
 * Exercises the rules for the voice list with tables of names and no engine or dialog. Names are
 * put in one at a time at the index the code under test returns, which builds the sorted list;
 * prefix search and the choice of the opening entry then work on such lists. Comparison ignores
 * ASCII case throughout. The choice falls from the stored name to the preferred voice and at last
 * to entry 0, with a negative index for an empty list.
 */
#include "speech/voice_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovrin {
namespace {

using Entries = std::vector<std::string>;

// The list is sorted before each call because it was built by the earlier ones, which is the state
// the dialog's list is in while it is being filled.
Entries SortedByInsertion(const Entries& names) {
  Entries sorted;
  for (const std::string& name : names)
    sorted.insert(sorted.begin() + SortedVoiceInsertIndex(sorted, name), name);
  return sorted;
}

struct SortCase {
  const char* name;
  Entries added;
  Entries expected;
};

// An equal name goes in after those already there: "VOICE", "voice", "Voice" keep the order in
// which they came. Multi-byte names follow ASCII because their bytes are 128 and above.
const SortCase kSortCases[] = {
    {"Alphabetical", {"eSpeak NG Greek", "eSpeak NG Afrikaans", "Flite rms"},
     {"eSpeak NG Afrikaans", "eSpeak NG Greek", "Flite rms"}},
    {"CaseIgnored", {"b voice", "A voice", "a voice 2"}, {"A voice", "a voice 2", "b voice"}},
    {"EqualNamesKeepTheirOrder", {"VOICE", "voice", "Voice"}, {"VOICE", "voice", "Voice"}},
    {"PrefixFirst", {"English (America, New York City)", "English (America)", "English"},
     {"English", "English (America)", "English (America, New York City)"}},
    {"MultiByteAfterAscii", {"\xE4\xB8\xAD\xE6\x96\x87", "Zulu"}, {"Zulu", "\xE4\xB8\xAD\xE6\x96\x87"}},
};

class SortedInsertTest : public testing::TestWithParam<SortCase> {};

TEST_P(SortedInsertTest, KeepsTheListSorted) {
  EXPECT_EQ(SortedByInsertion(GetParam().added), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SortedInsertTest, testing::ValuesIn(kSortCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Kept in sorted order by hand; the expected indexes below count on it.
const Entries kList = {"eSpeak NG Afrikaans", "eSpeak NG Albanian", "eSpeak NG English (America)",
                       "eSpeak NG English (Great Britain)", "Flite English (America) rms"};

struct FindCase {
  const char* name;
  Entries entries;
  std::string prefix;
  int expected;
};

// "eSpeak NG A" fits entries 0 and 1 and gives 1, since the search starts at entry 1 and comes to
// entry 0 last. "eSpeak NG English" fits 2 and 3 and gives 2, the first one met. -1 means that
// nothing matches.
const FindCase kFindCases[] = {
    {"WholeName", kList, "eSpeak NG Albanian", 1},
    {"PrefixSelectsTheLongerEntry", kList, "eSpeak NG English", 2},
    {"CaseIgnored", kList, "FLITE english", 4},
    {"EntryZeroComesLast", kList, "eSpeak NG A", 1},
    {"EntryZeroWhenOnlyItMatches", kList, "espeak ng afr", 0},
    {"NotAPrefix", kList, "English", -1},
    {"LongerThanEveryEntry", kList, "eSpeak NG Albanian (Tosk)", -1},
    {"OneEntry", {"eSpeak NG Greek"}, "eSpeak", 0},
    {"EmptyList", {}, "eSpeak", -1},
};

class FindPrefixTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindPrefixTest, SearchesFromEntryOneAndTakesEntryZeroLast) {
  EXPECT_EQ(FindVoiceEntryByPrefix(GetParam().entries, GetParam().prefix), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, FindPrefixTest, testing::ValuesIn(kFindCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SelectCase {
  const char* name;
  Entries candidates;  // enumeration order; the list is their sorted order
  std::string stored;
  std::string expected;  // "" for no selection
};

// The preferred voice does not depend on position: "Flite English (America) rms" wins although the
// kal16 voice stands before it both in the candidates and in the sorted list.
const SelectCase kSelectCases[] = {
    {"StoredName", {"Flite English (America) kal16", "eSpeak NG Greek"}, "eSpeak NG Greek", "eSpeak NG Greek"},
    {"StoredNameBeatsPreferred", {"Flite English (America) rms", "eSpeak NG Greek"}, "eSpeak NG Greek",
     "eSpeak NG Greek"},
    {"StoredPrefix", {"eSpeak NG Greek", "eSpeak NG English (America)"}, "eSpeak NG English",
     "eSpeak NG English (America)"},
    {"StoredNotFoundTakesPreferred", {"eSpeak NG Greek", "Flite English (America) kal16", "Flite English (America) rms"},
     "VW Kate", "Flite English (America) rms"},
    {"NothingStoredTakesPreferred", {"eSpeak NG Greek", "Flite English (America) kal16"}, "",
     "Flite English (America) kal16"},
    {"NoPreferredTakesSortedEntryZero", {"eSpeak NG Greek", "eSpeak NG Afrikaans"}, "VW Kate",
     "eSpeak NG Afrikaans"},
    {"NothingAtAllTakesSortedEntryZero", {"eSpeak NG Greek", "eSpeak NG Afrikaans"}, "",
     "eSpeak NG Afrikaans"},
    {"NoVoices", {}, "eSpeak NG Greek", ""},
};

class SelectTest : public testing::TestWithParam<SelectCase> {};

TEST_P(SelectTest, OpensOnStoredThenPreferredThenEntryZero) {
  const SelectCase& c = GetParam();
  const Entries sorted = SortedByInsertion(c.candidates);
  // The index refers to the sorted list, not to the candidates, which are passed only in their
  // enumeration order. With "Greek" before "Afrikaans" among the candidates, entry 0 is the
  // Afrikaans voice.
  const int index = VoiceEntryToSelect(sorted, c.candidates, c.stored);
  EXPECT_EQ(index < 0 ? std::string() : sorted.at(index), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SelectTest, testing::ValuesIn(kSelectCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrin
