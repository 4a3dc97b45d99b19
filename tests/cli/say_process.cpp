/*
 * Helpers for tests that run the built program and look at what it printed or wrote. Say starts it
 * directly and SayInShell through a bash script, both with the fixture's home and scratch folders.
 * The rest turn output into something to compare: event lines into words, ffprobe's report into a
 * map of tags, and text into lines.
 */
#include "say_process.h"

#include <sndfile.h>

#include <cctype>
#include <regex>
#include <sstream>

namespace tovrin::test {

ProcessResult SayProcessTest::Say(const std::vector<std::string>& args, const std::string& input,
                                  std::map<std::string, std::string> env) {
  // emplace does nothing when the key exists, so a test can pass a TOVRIN_HOME of its own.
  env.emplace("TOVRIN_HOME", home.path());
  return RunProcess(TOVRIN_SAY_PATH, args, env, input, scratch.path());
}

ProcessResult SayProcessTest::SayInShell(const std::string& script, std::map<std::string, std::string> env) {
  env.emplace("TOVRIN_HOME", home.path());
  env.emplace("SAY", TOVRIN_SAY_PATH);
  return RunProcess("/bin/bash", {"-c", script}, env, "", scratch.path());
}

std::vector<std::string> EventWords(const std::string& out) {
  // A backslash takes the next character with it, so an escaped quote does not end the word. The
  // words are returned still escaped.
  static const std::regex kLine(R"re(^\{"ms":\d+,"pos":\d+,"len":\d+,"word":"((?:[^"\\]|\\.)*)"\}$)re");
  std::vector<std::string> words;
  for (const std::string& line : Lines(out)) {
    std::smatch m;
    EXPECT_TRUE(std::regex_match(line, m, kLine)) << "not an event line: " << line;
    if (!m.empty()) words.push_back(m[1]);
  }
  return words;
}

// ffprobe's default writer gives a "TAG:key=value" line per tag; a value
// with line breaks (lyrics) goes on over the lines that follow.
std::map<std::string, std::string> FfprobeTags(const std::string& path, const std::string& scratchDir) {
  const ProcessResult r = RunProcess("/usr/bin/ffprobe",
                                     {"-v", "error", "-show_entries", "format_tags:stream_tags", "-of",
                                      "default=noprint_wrappers=1", path},
                                     {}, "", scratchDir);
  std::map<std::string, std::string> tags;
  if (r.exitCode != 0) return tags;
  std::string key;
  for (const std::string& line : Lines(r.out)) {
    if (line.starts_with("TAG:") && line.find('=') != std::string::npos) {
      // For "TAG:TITLE=x" the "=" is at 9, so the key is the 5 characters from 4 on, in lower case
      // below.
      key = line.substr(4, line.find('=') - 4);
      for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
      tags[key] = line.substr(line.find('=') + 1);
    } else if (!key.empty()) {
      tags[key] += "\n" + line;
    }
  }
  return tags;
}

std::string LibsndfileVersion() {
  char version[64] = {};
  sf_command(nullptr, SFC_GET_LIB_VERSION, version, sizeof version);
  const std::string text = version;  // "libsndfile-1.2.0"
  // Without a dash, find gives npos, and adding 1 wraps to 0, so the whole text is returned.
  return text.substr(text.find('-') + 1);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A line end at the very end of the text adds no empty line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace tovrin::test
