/*
 * Turns an outcome into text: one line for the outcomes without marks, otherwise a tab-separated
 * line per word and a closing percentage.
 */
#include "scoring/score_report.h"

namespace tovrin::scoring {

const char* HearingName(WordHearing hearing) {
  switch (hearing) {
    case WordHearing::Heard:
      return "heard";
    case WordHearing::Missed:
      return "missed";
    case WordHearing::Unknown:
      return "not scored";
  }
  return "missed";
}

std::vector<std::string> ScoreReport(const std::vector<SentenceWord>& words, const RepetitionScore& score) {
  switch (score.outcome) {
    case ScoreOutcome::Failed:
      return {"cannot score: " + score.error};
    case ScoreOutcome::NoSpeech:
      return {"no speech heard"};
    case ScoreOutcome::NothingToScore:
      return {"nothing to score: the text has no word the recogniser knows"};
    case ScoreOutcome::Scored:
      break;
  }
  std::vector<std::string> lines;
  // Words and marks are paired by index, stopping at the shorter list. A heard "cat" gives
  // "heard", a tab and "cat".
  for (size_t i = 0; i < words.size() && i < score.match.marks.size(); ++i)
    lines.push_back(std::string(HearingName(score.match.marks[i].hearing)) + "\t" + words[i].text);
  // With no percentage to give, the line reads 0 %.
  lines.push_back("score: " + std::to_string(score.match.Percent().value_or(0)) + " %");
  return lines;
}

}  // namespace tovrin::scoring
