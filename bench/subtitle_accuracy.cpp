// End to end through tovrin-say: how many sentences of a list (one a line)
// come out as exact SRT cues when the list is joined into one paragraph and
// rendered with `tovrin-say -f FILE -o x.wav --srt x.srt`, and again when
// the paragraph is hard-wrapped at 60 columns; and whether both renders give
// the same cues. Prints the figures for each list.
//   subtitle_accuracy [-v VOICE] [FILE...]
// (default: tovrin-say's voice, the lists in tests/data/sentences)
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The last blank before the 61st column becomes the line break.
std::string Wrapped(std::string text, size_t columns) {
  size_t lineStart = 0;
  while (text.size() - lineStart > columns) {
    const size_t cut = text.rfind(' ', lineStart + columns);
    if (cut == std::string::npos || cut <= lineStart) break;
    text[cut] = '\n';
    lineStart = cut + 1;
  }
  return text;
}

bool Run(const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The cue texts of the SRT tovrin-say writes for the text.
std::vector<std::string> Cues(const std::string& folder, const std::string& voice, const std::string& text) {
  WriteAll(folder + "/x.txt", text);
  std::filesystem::remove(folder + "/x.srt");
  std::vector<std::string> args = {TOVRIN_SAY_PATH, "-f", folder + "/x.txt", "-o", folder + "/x.wav", "--srt",
                                   folder + "/x.srt"};
  if (!voice.empty()) args.insert(args.end(), {"-v", voice});
  if (!Run(args)) return {};
  std::vector<std::string> cues;
  std::istringstream srt(ReadAll(folder + "/x.srt"));
  for (std::string line, previous; std::getline(srt, line); previous = line)
    if (previous.find(" --> ") != std::string::npos) cues.push_back(line);
  return cues;
}

int CountExact(const std::vector<std::string>& cues, const std::vector<std::string>& sentences, bool show) {
  std::multiset<std::string> wanted(sentences.begin(), sentences.end());
  int exact = 0;
  for (const std::string& cue : cues) {
    const auto it = wanted.find(cue);
    if (it != wanted.end()) {
      ++exact;
      wanted.erase(it);
    } else if (show) {
      std::printf("  not a sentence of the list: %s\n", cue.c_str());
    }
  }
  return exact;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files(argv + 1, argv + argc);
  std::string voice;
  if (files.size() >= 2 && files[0] == "-v") {
    voice = files[1];
    files.erase(files.begin(), files.begin() + 2);
  }
  if (files.empty())
    for (const char* name : {"everyday.txt", "news_and_exam.txt", "dialogue_and_abbreviations.txt", "mail_and_reports.txt"})
      files.push_back(std::string(SENTENCES_DIR) + "/" + name);
  std::string folder = (std::filesystem::temp_directory_path() / "tovrin-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 1;
  setenv("TOVRIN_HOME", folder.c_str(), 1);
  int result = 0;
  for (const std::string& file : files) {
    const std::vector<std::string> sentences = ReadLines(file);
    if (sentences.empty()) {
      std::printf("subtitle_accuracy: no sentences in %s\n", file.c_str());
      result = 1;
      continue;
    }
    std::string paragraph;
    for (const std::string& s : sentences) paragraph += (paragraph.empty() ? "" : " ") + s;
    const std::vector<std::string> joined = Cues(folder, voice, paragraph);
    const std::vector<std::string> wrapped = Cues(folder, voice, Wrapped(paragraph, 60));
    const double n = double(sentences.size());
    const int exactJoined = CountExact(joined, sentences, true);
    const int exactWrapped = CountExact(wrapped, sentences, false);
    std::printf("subtitle_accuracy: %s%s%s\n", file.c_str(), voice.empty() ? "" : ", voice ", voice.c_str());
    std::printf("  one paragraph        %d of %zu exact cues (%.1f %%), %zu cues\n", exactJoined, sentences.size(),
                100 * exactJoined / n, joined.size());
    std::printf("  wrapped at 60        %d of %zu exact cues (%.1f %%), %zu cues, %s\n", exactWrapped,
                sentences.size(), 100 * exactWrapped / n, wrapped.size(),
                wrapped == joined ? "the same cues" : "OTHER CUES");
  }
  std::filesystem::remove_all(folder);
  return result;
}
