// The command-line splitter on a table of its own, with the kinds of option
// tovrin-say has and will have (a flag, a value, a value that may be left
// out, two values).
#include "cli/option_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovrin::cli {
namespace {

// The expected strings in kCases name an option by its row number here, so a new row belongs at
// the end.
const OptionSyntax kTable[] = {
    {'q', "quiet", {}, 0},                   // 0
    {'n', "name", "NAME", 1},                // 1
    {'l', "list", "LANG", 1, true},          // 2
    {0, "score", "REF REC", 2},              // 3
    {'x', {}, {}, 0},                        // 4: short only
};

// Each use as "row:spelling=value,value"; the words after "|".
std::string Shown(const SplitArgs& split) {
  std::string shown;
  for (const OptionUse& use : split.uses) {
    shown += std::to_string(use.option) + ":" + use.spelling;
    // An empty value still prints its "=", which keeps two cases apart: --name= shows as
    // "1:--name=", but --list without a value shows as "2:--list".
    for (size_t i = 0; i < use.values.size(); ++i) shown += (i ? "," : "=") + use.values[i];
    shown += " ";
  }
  shown += "|";
  for (const std::string& word : split.words) shown += " " + word;
  return shown;
}

struct SplitCase {
  const char* name;
  std::vector<std::string> args;
  const char* shown;   // when it splits
  const char* error;   // when it does not
};

// A required value is taken whatever it looks like, even -q or --. A value that may be left out
// counts only when attached, so in "--list en" the en is a word. In a bundle the first option with
// a value takes the rest: -qnann is -q and then -n with ann.
const SplitCase kCases[] = {
    {"Words", {"a", "b"}, "| a b", ""},
    {"ValueApart", {"-n", "ann", "--name", "bob"}, "1:-n=ann 1:--name=bob |", ""},
    {"ValueAttached", {"-nann", "--name=bob", "--name="}, "1:-n=ann 1:--name=bob 1:--name= |", ""},
    {"ValueThatLooksLikeAnOption", {"-n", "-q", "--name", "--"}, "1:-n=-q 1:--name=-- |", ""},
    {"BundledFlags", {"-qx"}, "0:-q 4:-x |", ""},
    {"FlagThenValue", {"-qnann"}, "0:-q 1:-n=ann |", ""},
    {"OptionalValueLeftOut", {"--list", "en"}, "2:--list | en", ""},
    {"OptionalValueGiven", {"--list=en", "-lfr"}, "2:--list=en 2:-l=fr |", ""},
    {"TwoValues", {"--score", "ref.txt", "take.wav", "w"}, "3:--score=ref.txt,take.wav | w", ""},
    {"TwoValuesFirstAttached", {"--score=ref.txt", "take.wav"}, "3:--score=ref.txt,take.wav |", ""},
    {"DoubleDashEndsOptions", {"--", "-q", "--name"}, "| -q --name", ""},
    {"LoneDashIsAWord", {"-", "-q"}, "0:-q | -", ""},
    {"UnknownLong", {"--loud"}, "", "unknown option --loud"},
    {"UnknownShortInABundle", {"-qz"}, "", "unknown option -z"},
    {"MissingValue", {"a", "--name"}, "", "--name needs a value"},
    {"MissingSecondValue", {"--score", "ref.txt"}, "", "--score needs its values"},
    {"FlagWithValue", {"--quiet=yes"}, "", "--quiet takes no value"},
};

class SplitCommandLineTest : public testing::TestWithParam<SplitCase> {};

// An error must match as a whole, not in part, and it names the option as it was typed; in the
// bundle -qz that is -z alone.
TEST_P(SplitCommandLineTest, SplitsAsGnuToolsDo) {
  const SplitCase& c = GetParam();
  const SplitArgs split = SplitCommandLine(c.args, kTable);
  EXPECT_EQ(split.error, c.error);
  // Rows that expect an error leave shown empty, so the uses and words are compared only after a
  // split that worked.
  if (split.error.empty()) {
    EXPECT_EQ(Shown(split), c.shown);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, SplitCommandLineTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrin::cli
