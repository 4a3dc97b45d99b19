#pragma once
// tovrin-say --lookup WORD: the word card the window shows, as plain text
// (the word, its base forms, US IPA, WordNet's senses, each StarDict
// dictionary's entry, the dictionaries skipped), for scripts and checking.

#include <cstdio>
#include <string>

namespace tovrin::cli {

// The card on out. kExitUsage when the text holds no word.
int LookUpWord(const std::string& text, std::FILE* out, std::FILE* err);

}  // namespace tovrin::cli
