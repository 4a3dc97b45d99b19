#pragma once
// The built tovrin-say run as a user runs it, for the end-to-end tests: a
// program folder of its own, and a shell for pipes; word events and audio
// tags read back as other programs see them.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "run_process.h"
#include "temp_dir.h"

namespace tovrin::test {

class SayProcessTest : public testing::Test {
 protected:
  ProcessResult Say(const std::vector<std::string>& args, const std::string& input = "",
                    std::map<std::string, std::string> env = {});
  // A bash script with $SAY naming the program, e.g. for a pipe.
  ProcessResult SayInShell(const std::string& script, std::map<std::string, std::string> env = {});

  TempDir home, scratch, work;
};

// The "word" of each line of --events, in order.
std::vector<std::string> EventWords(const std::string& out);

// The tags of an audio file as ffprobe reads them (its container's and its
// stream's), keys in lower case; empty when ffprobe cannot read the file.
std::map<std::string, std::string> FfprobeTags(const std::string& path, const std::string& scratchDir);

// The version of the libsndfile the tests run with, e.g. "1.2.0".
std::string LibsndfileVersion();

// Lines of a text, without their "\n".
std::vector<std::string> Lines(const std::string& text);

}  // namespace tovrin::test
