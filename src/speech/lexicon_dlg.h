#pragma once
// CLexiconDlg: the dialog "发音词典", where the learner tells the voice how to
// say a word: the list of rules (the word or phrase, how to say it, whole
// word, match case), adding, changing and deleting one, importing and
// exporting them as UTF-8 CSV, and "试听", which speaks the rule in the
// editing fields with the current voice. A bad rule (empty, a loop, eSpeak
// phonemes for a Flite voice, a reading too long) is told in a message box
// "提示" and never kept. Every change is handed to the keeper at once, so
// it applies from the next reading or saved file; one the keeper refuses
// is undone in the list too.
//
// Controls carry ids as their objectName: list 1101, word 1102, reading
// 1103, "整词" 1104, "区分大小写" 1105, "添加" 1106, "修改" 1107, "删除"
// 1108, "试听" 1109, "导入…" 1110, "导出…" 1111, "关闭" 2.

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "text/lexicon_rule.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tovrin {

class CText2Speech;

class CLexiconDlg : public QDialog {
  Q_OBJECT
 public:
  // Keeps the whole set of rules; false, with the reason, when it could not.
  using Keep = std::function<bool(const std::vector<LexiconRule>&, std::string* error)>;

  // speech: the main window's engine, for "试听" and for the voice whose
  // rules are checked. word: put in the word field, as "纠正发音…" does.
  CLexiconDlg(CText2Speech& speech, std::vector<LexiconRule> rules, Keep keep, const QString& word = QString(),
              QWidget* parent = nullptr);
  ~CLexiconDlg() override;

  const std::vector<LexiconRule>& rules() const { return rules_; }
  // "试听" speaks on the voice that reads aloud: not while it reads.
  void AllowListening(bool allowed);

  // The commands of the buttons; the file ones take the path the file
  // dialog gave. Each shows its own messages.
  void OnAdd();
  void OnChange();
  void OnDelete();
  void OnListen();
  void ImportFrom(const QString& path);
  void ExportTo(const QString& path);

  QTableWidget* ruleList;
  QLineEdit* wordEdit;
  QLineEdit* sayEdit;
  QCheckBox* wholeWordCheck;
  QCheckBox* matchCaseCheck;
  QPushButton* addButton;
  QPushButton* changeButton;
  QPushButton* deleteButton;
  QPushButton* listenButton;
  QPushButton* importButton;
  QPushButton* exportButton;
  QPushButton* closeButton;

 private:
  void ConnectSignals();
  void FillList();
  void ShowSelected();
  void UpdateButtons();
  LexiconRule EditedRule() const;
  std::optional<EngineKind> VoiceEngine() const;
  int SelectedRow() const;
  // Hands `rules` to the keeper; the list shows them when it took them.
  bool KeepRules(std::vector<LexiconRule> rules, int selectRow);
  void Tell(const std::string& message);
  void OnImport();
  void OnExport();

  CText2Speech& speech_;
  std::vector<LexiconRule> rules_;
  Keep keep_;
  bool listeningAllowed_ = true;
};

}  // namespace tovrin
