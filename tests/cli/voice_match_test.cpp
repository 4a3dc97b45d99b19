// Voices named as users of speech programs name them, over a list shaped
// like the installed one; and the table --list-voices prints.
#include "cli/voice_match.h"
#include "cli/voice_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovrin::cli {
namespace {

// Checks how a typed name is resolved to a voice and what is printed about it, over one fixed
// list. MatchVoice gives either a single index or a set of candidates; VoiceMatchError turns the
// second kind into a line for the user, and VoiceTable prints chosen rows of the same list.
// Results are positions in this list, so adding or moving an entry means renumbering the
// expectations below.
const std::vector<VoiceInfo> kVoices = {
    {"Flite English (America) rms", "en-us", "Flite"},         // 0
    {"Flite English (America) slt", "en-us", "Flite"},         // 1
    {"Flite English (America) kal16", "en-us", "Flite"},       // 2
    {"Flite English (America) kal", "en-us", "Flite"},         // 3
    {"eSpeak NG English (America)", "en-us", "eSpeak NG"},     // 4
    {"eSpeak NG English (Great Britain)", "en-gb", "eSpeak NG"},  // 5
    {"eSpeak NG English (Scotland)", "en-gb-scotland", "eSpeak NG"},  // 6
    {"eSpeak NG Norwegian Bokmål", "nb", "eSpeak NG"},         // 7
    {"eSpeak NG Slovenian", "sl", "eSpeak NG"},                // 8
};

// One query and its outcome. Either voice is set and candidates is empty, or voice is unset; then
// ambiguous tells whether the candidates all fit the query or are mere suggestions.
struct MatchCase {
  const char* name;
  const char* query;
  // Decides between voices when the query is a language, as the two "en-us" rows show.
  std::optional<size_t> defaultVoice;
  std::optional<size_t> voice;      // the voice meant
  std::vector<size_t> candidates;   // otherwise
  bool ambiguous;
};

// Words count only whole, so "kal" is voice 3 and not also kal16. With "en-us", default 1 is taken
// because it speaks that language, while default 5 is British and gives way to voice 0. A word is
// stricter: "america" stays ambiguous although default 0 is among its five fits.
const MatchCase kCases[] = {
    {"FullName", "Flite English (America) slt", 0, 1, {}, false},
    {"FullNameAnyCase", "ESPEAK NG ENGLISH (AMERICA)", 0, 4, {}, false},
    {"UniqueWord", "rms", 4, 0, {}, false},
    {"WordWithDigits", "kal16", 0, 2, {}, false},
    {"WholeWordsOnly", "kal", 0, 3, {}, false},
    {"WordAnyCase", "SLT", 0, 1, {}, false},
    {"RunOfWords", "great britain", 0, 5, {}, false},
    {"NonAsciiWord", "bokmål", 0, 7, {}, false},
    {"LanguageTakesTheDefault", "en-us", 1, 1, {}, false},
    {"LanguageTakesThePreferredOtherwise", "en-us", 5, 0, {}, false},
    {"LanguageAnyCase", "EN-GB", 0, 5, {}, false},
    {"LanguagePrefix", "en", 6, 6, {}, false},
    {"LanguageBeforeWords", "sl", 0, 8, {}, false},
    {"AmbiguousWord", "america", 0, std::nullopt, {0, 1, 2, 3, 4}, true},
    {"AmbiguousRun", "english (america)", 0, std::nullopt, {0, 1, 2, 3, 4}, true},
    {"UnknownWithATypo", "slr", 0, std::nullopt, {1}, false},
    {"UnknownWithTheStartOfAWord", "scot", 0, std::nullopt, {6}, false},
    {"UnknownAltogether", "nonesuch", 0, std::nullopt, {}, false},
    {"HalfAWordIsNoName", "rm", 0, std::nullopt, {0}, false},
};

class MatchVoiceTest : public testing::TestWithParam<MatchCase> {};

TEST_P(MatchVoiceTest, FindsTheVoiceMeant) {
  const MatchCase& c = GetParam();
  const VoiceMatch match = MatchVoice(c.query, kVoices, c.defaultVoice);
  // An unset result is not the same as index 0, so a failed match cannot pass for the first voice.
  EXPECT_EQ(match.voice, c.voice);
  EXPECT_EQ(match.candidates, c.candidates);
  EXPECT_EQ(match.ambiguous, c.ambiguous);
}

INSTANTIATE_TEST_SUITE_P(Table, MatchVoiceTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VoiceMatchErrorTest, OneLineWithTheCandidates) {
  // The error is built from the query, its match and the list; the indices in the match have
  // meaning only with the list it was made from.
  const std::string ambiguous = VoiceMatchError("america", MatchVoice("america", kVoices, 0), kVoices);
  EXPECT_EQ(ambiguous,
            "\"america\" fits 5 voices: Flite English (America) rms; Flite English (America) slt; Flite English "
            "(America) kal16; Flite English (America) kal; eSpeak NG English (America); give more of the name (see "
            "--list-voices)");
  EXPECT_EQ(VoiceMatchError("slr", MatchVoice("slr", kVoices, 0), kVoices),
            "no voice is named \"slr\"; did you mean Flite English (America) slt? (see --list-voices)");
  EXPECT_EQ(VoiceMatchError("nonesuch", MatchVoice("nonesuch", kVoices, 0), kVoices),
            "no voice is named \"nonesuch\" (see --list-voices)");
  // Twelve fits are more than the message lists: it names numbers 0 to 7 and sums up the remaining
  // 12 - 8 = 4.
  std::vector<VoiceInfo> many(12, {"Same voice", "en", "Flite"});
  for (size_t i = 0; i < many.size(); ++i) many[i].name += " " + std::to_string(i);
  const std::string capped = VoiceMatchError("same", MatchVoice("same", many, 0), many);
  EXPECT_NE(capped.find("Same voice 7; and 4 more;"), std::string::npos) << capped;
  EXPECT_EQ(capped.find('\n'), std::string::npos);
}

TEST(VoiceTableTest, ColumnsLineUpAndTheDefaultIsMarked) {
  // The second argument picks the rows and the last is the default's index in the full list, not
  // its row. The longest name shown has 33 characters, so the next column starts 35 after the
  // names begin. The å takes two bytes but one column, so padding must count characters.
  EXPECT_EQ(VoiceTable(kVoices, {1, 5, 7}, 1),
            "  NAME                               LANGUAGE  ENGINE\n"
            "* Flite English (America) slt        en-us     Flite\n"
            "  eSpeak NG English (Great Britain)  en-gb     eSpeak NG\n"
            "  eSpeak NG Norwegian Bokmål         nb        eSpeak NG\n");
  // With no rows the headings alone set the widths, and a default that is not shown leaves no
  // mark.
  EXPECT_EQ(VoiceTable(kVoices, {}, 1), "  NAME  LANGUAGE  ENGINE\n");
}

TEST(SpeaksLanguageTest, TagOrItsStartUpToADash) {
  EXPECT_TRUE(SpeaksLanguage(kVoices[6], "en-gb"));
  EXPECT_TRUE(SpeaksLanguage(kVoices[6], "EN"));
  EXPECT_TRUE(SpeaksLanguage(kVoices[6], "en-gb-scotland"));
  // The tag goes on with "b" and not with a dash, so this is only part of a subtag.
  EXPECT_FALSE(SpeaksLanguage(kVoices[6], "en-g"));
  EXPECT_FALSE(SpeaksLanguage(kVoices[7], "n"));
  // Any tag begins with the empty string, so this needs an answer of its own: it names no
  // language.
  EXPECT_FALSE(SpeaksLanguage(kVoices[7], ""));
}

}  // namespace
}  // namespace tovrin::cli
