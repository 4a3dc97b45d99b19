#pragma once
// CAnkiExporter: "导出" of the notebook for Anki: every word looked up
// again (IPA, senses, Chinese), the UTF-8 CSV (or TSV, by the file's
// extension) written, and beside it a media folder with an MP3 of each
// word and each sentence, which the CSV references as [sound:...]. The MP3s
// are rendered one after another on a voice of the exporter's own, like
// the reading voice, while a progress dialog with "取消" keeps the window
// alive. A media file already there is the same text (its name holds the
// text's hash) and is kept. The CSV is written last, so a cancelled export
// leaves no CSV that names missing files.
//
// Its narrow view: the engine whose voice it copies, the voice choice, the
// lookup options and the window that owns its dialogs.

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "dictionary/word_lookup.h"
#include "library/vocabulary_store.h"

class QWidget;

namespace tovrin {

class CText2Speech;

class CAnkiExporter : public QObject {
  Q_OBJECT
 public:
  CAnkiExporter(CText2Speech& speech, std::function<void()> chooseVoice, QWidget* owner,
                dictionary::LookupOptions options = {});

  // Asks where to save, then Export; the outcome in a message box.
  void OnExport(const std::vector<VocabularyEntry>& entries);
  // What came of it for the user; empty after a cancel.
  QString Export(const std::vector<VocabularyEntry>& entries, const std::string& path);

 private:
  CText2Speech& speech_;
  std::function<void()> chooseVoice_;
  QWidget* owner_;
  dictionary::LookupOptions options_;
};

// The media folder beside an export: "words.csv" -> "words.media".
std::string AnkiMediaFolder(const std::string& exportPath);

}  // namespace tovrin
