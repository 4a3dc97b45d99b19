/*
 * Scores a recording against a reference text and prints the result line by line. The reference is
 * read first, then the recogniser takes the recording, and the outcome becomes either the plain
 * report or JSON event lines. A stage that fails prints its reason to err and returns an exit code
 * before anything is written to out.
 */
#include "cli/say_score.h"

#include <cerrno>

#include "cli/event_json.h"
#include "cli/say_input.h"
#include "cli/standard_output.h"
#include "core/text_codec.h"
#include "scoring/score_file.h"
#include "scoring/score_report.h"

namespace tovrin::cli {

namespace {

// REF is read as -f reads a document, so any encoding or format it knows will do.
SayText ReferenceText(const std::string& path, std::FILE* in) {
  SayOptions reference;
  reference.inputFiles = {path};
  return ReadSayText(reference, in);
}

std::vector<std::string> EventLines(const scoring::FileScore& scored) {
  const scoring::RepetitionScore& score = scored.score;
  // Without a score there are no marks to turn into events, so the plain report stands in even
  // with --events.
  if (score.outcome != scoring::ScoreOutcome::Scored) return scoring::ScoreReport(scored.words, score);
  std::vector<std::string> lines;
  for (size_t i = 0; i < scored.words.size() && i < score.match.marks.size(); ++i)
    lines.push_back(ScoreEventJson(score.match.marks[i], scored.words[i].text,
                                   scoring::HearingName(score.match.marks[i].hearing)));
  // A match without a percentage prints as "score: 0 %".
  lines.push_back("score: " + std::to_string(score.match.Percent().value_or(0)) + " %");
  return lines;
}

}  // namespace

int ScoreRecording(const SayOptions& options, std::FILE* in, std::FILE* out, std::FILE* err) {
  const SayText text = ReferenceText(*options.scoreText, in);
  if (!text.text) {
    std::fprintf(err, "tovrin-say: %s\n", text.error.c_str());
    return kExitUnreadableInput;
  }
  scoring::Recogniser recogniser;
  const scoring::FileScore scored = scoring::ScoreRecordingFile(recogniser, Utf8ToUtf16(*text.text), *options.scoreRecording);
  if (scored.score.outcome == scoring::ScoreOutcome::Failed) {
    std::fprintf(err, "tovrin-say: cannot score: %s\n", scored.score.error.c_str());
    // An unreadable recording shares its exit code with an unreadable REF.
    return scored.unreadable ? kExitUnreadableInput : kExitFailure;
  }
  // Cleared so that CheckStandardOutput cannot report an error left over from reading or
  // recognising.
  errno = 0;
  const std::vector<std::string> lines =
      options.events ? EventLines(scored) : scoring::ScoreReport(scored.words, scored.score);
  for (const std::string& line : lines) std::fprintf(out, "%s\n", line.c_str());
  return CheckStandardOutput(kExitOk, out, err);
}

}  // namespace tovrin::cli
