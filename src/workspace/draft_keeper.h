#pragma once
// The text box kept as a draft in the article database (CDraftStore), so
// that what the user typed survives a crash, a kill or a power cut: written
// kQuietMs after the last edit, soon after the box takes another article,
// and at the end of the program. At the next start the draft comes back: an
// edited text into the text box, still unsaved and still belonging to the
// article it came from; an article as stored is opened again from the
// library. A draft is never written over an article: only the user's 是 or
// "保存" does that.
//
// Its narrow view of the workspace: the text box, what the edit guard knows
// of the box's text, and the article database's path.

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>
#include <string>

#include "library/draft_store.h"

class QTextEdit;

namespace tovrin {

class CEditGuard;

class CDraftKeeper : public QObject {
  Q_OBJECT
 public:
  static constexpr int kQuietMs = 3000;

  CDraftKeeper(QTextEdit* textBox, const CEditGuard& guard);
  // A write that waits is done now.
  ~CDraftKeeper() override;

  // The database at path; the draft kept there comes back (textRestored
  // or articleRestored).
  void Open(const std::string& path);
  // Writes the draft after kQuietMs without another call.
  void WriteSoon();
  // Writes it now; true when the database took it.
  bool WriteNow();

  CDraftStore store;
  QTimer quietTimer;

 signals:
  // An edited text, now in the box, from that article (nothing: of none).
  void textRestored(const std::optional<QString>& title);
  // The article the box held as stored: to be opened again.
  void articleRestored(const QString& title);

 private:
  void Restore();

  QTextEdit* textBox_;
  const CEditGuard& guard_;
};

}  // namespace tovrin
