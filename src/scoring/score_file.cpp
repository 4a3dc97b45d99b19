/*
 * Checks the text's length before opening the file, and the file before calling the recogniser, so
 * a refused text or unreadable recording costs no decoding.
 */
#include "scoring/score_file.h"

#include "scoring/recording_file.h"

namespace tovrin::scoring {

FileScore ScoreRecordingFile(Recogniser& recogniser, std::u16string_view text, const std::string& path) {
  FileScore result;
  result.words = SentenceWords(text);
  if (result.words.size() > kMaxScoredWords) {
    // The outcome is already Failed by default, so setting the reason is enough; exactly 2000
    // words still pass.
    result.score.error =
        "the text has more than " + std::to_string(kMaxScoredWords) + " words: score one passage at a time";
    return result;
  }
  const RecordingFile file = ReadRecordingFile(path);
  if (!file.recording) {
    result.unreadable = true;
    result.score.error = file.error;
    return result;
  }
  const Recognition recognition = recogniser.Recognise(result.words, *file.recording);
  // Reached even when recognition.ok is false, so ScoreRepetition has to handle that case.
  result.score = ScoreRepetition(result.words, recognition, file.recording->Level());
  return result;
}

}  // namespace tovrin::scoring
