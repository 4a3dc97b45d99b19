// The pronunciation dictionary on the real window: "纠正发音…" and the voice
// settings' button open the dialog "发音词典"; a rule added there is stored in
// the article database and read aloud at once, the highlight still on the
// words as written; bad rules are told and never stored; import and export
// keep every rule.
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "controls/xp_button.h"
#include "library/lexicon_store.h"
#include "main_window_fixture.h"
#include "modal_answers.h"
#include "monitor_recorder.h"
#include "settings/settings_store.h"
#include "speech/lexicon_dlg.h"
#include "speech/voice_engine_set_dlg.h"
#include "ui_helpers.h"

namespace tovrin::test {
namespace {

// Drives the dictionary dialog through its own widgets and compares what the database, the
// workspace and the speech object hold afterwards. Opening a dialog blocks in its modal loop, so a
// test sets up its ModalAnswers first and reads the captured results once the opening call has
// returned. The fixture empties the stored rules before a test, because the tests share one window
// and one database. Where the sound itself matters, the tests record the sink and compare how long
// it played, with a margin, instead of trying to recognise words.
constexpr int kSpeechWaitMs = 15000;

// Looks a widget up by its control number, which is its object name in decimal. The expectation
// records a missing widget but does not end the test, so null still reaches the caller.
template <typename T>
T* Child(QWidget* w, int id) {
  T* child = w->findChild<T*>(QString::number(id));
  EXPECT_NE(child, nullptr) << id;
  return child;
}

// The action has to close the dialog itself, otherwise the call that opened it never returns.
// Whatever the action captures by reference must live until then.
ModalAnswers::Step IsLexiconDialog(std::function<void(CLexiconDlg*)> act) {
  return {[](QWidget* w) { return qobject_cast<CLexiconDlg*>(w) != nullptr; },
          [act](QWidget* w) { act(qobject_cast<CLexiconDlg*>(w)); }};
}

// A message box over the dialog: its text is kept, then it is answered.
ModalAnswers::Step IsMessage(QString* text) {
  // This step belongs right after the step whose action causes the message, since steps are
  // matched strictly in order. If no box opens, the text stays empty and a later check for its
  // words fails.
  return {[](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
          [text](QWidget* w) {
            *text = qobject_cast<QMessageBox*>(w)->text();
            qobject_cast<QMessageBox*>(w)->accept();
          }};
}

// Leaves the match-case box as it is, which is why rules added through a freshly opened dialog are
// expected with false as their last value.
void Fill(CLexiconDlg* d, const QString& word, const QString& say, bool wholeWord = true) {
  d->wordEdit->setText(word);
  d->sayEdit->setText(say);
  d->wholeWordCheck->setChecked(wholeWord);
}

class PronunciationDictionaryTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    work().textBox->setPlainText(QString());
    // Each test starts with no rule.
    CLexiconStore store;
    store.SetPath(home() + "/UserStorage.db");
    // A fatal failure here keeps the test body from running on rules left by an earlier test.
    ASSERT_TRUE(store.SaveRules({})) << store.lastError();
    // The rules were emptied through a separate store, so the workspace has to open the database
    // again to drop those it still holds.
    work().pronunciations.Open(home() + "/UserStorage.db");
  }
  // Undoes what a test may have changed on the shared window: a running reading, the word colour
  // setting and the chosen voice.
  void TearDown() override {
    work().reading.Stop();
    WriteProfileString(SettingsPath(), "Set", "ColorWord", "0");
    main().speech.voice->SetVoice(nullptr);
  }
  // Reads through a store of its own, so the result is what the database holds and not what the
  // dialog or the workspace remembers. It can be called while the dialog is still open.
  static std::vector<LexiconRule> StoredRules() {
    CLexiconStore store;
    store.SetPath(home() + "/UserStorage.db");
    std::vector<LexiconRule> rules;
    EXPECT_TRUE(store.LoadRules(rules)) << store.lastError();
    return rules;
  }
  // Words the highlight showed while the voice read, as text; how long the
  // sink played, into `seconds`.
  static std::set<QString> WordsShownWhileReading(const QString& text, double* seconds) {
    // Recording begins before the click so that the first sounds count towards the length.
    MonitorRecorder recorder;
    std::string error;
    EXPECT_TRUE(recorder.Start(&error)) << error;
    std::set<QString> shown;
    // The connection ends with this object when the function returns, so no later word event
    // writes to the set that is gone by then.
    QObject context;
    QObject::connect(&work().reading, &CReadAloud::spoken, &context, [&shown, text] {
      // The range must fit the text as written: in "The cat read", start 4 and end 7 give "cat".
      // Positions counted in the replaced text would cut out wrong pieces.
      const TextRange w = work().reading.highlighter.word();
      shown.insert(text.mid(w.start, w.end - w.start));
    });
    WriteProfileString(SettingsPath(), "Set", "ColorWord", "1");
    work().textBox->setPlainText(text);
    QTest::mouseClick(Button(1001), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([] { return work().readState.stopped(); }, kSpeechWaitMs));
    recorder.WaitForSoundThenSilence(44100 / 2, std::chrono::seconds(5));
    // The samples are interleaved stereo, so half their number is the number of frames, and frames
    // divided by the rate are seconds.
    recorder.Stop();
    *seconds = double(SoundOnly(recorder.Samples()).size() / 2) / MonitorRecorder::kRate;
    return shown;
  }
};

TEST_F(PronunciationDictionaryTest, CorrectPronunciationOpensTheDialogWithTheWordAtTheCaret) {
  work().textBox->setPlainText(QStringLiteral("The Nguyen family came."));
  QTextCursor cursor = work().textBox->textCursor();
  // Position 7 lies between the "u" and the "y" of "Nguyen", so the dialog has to find the whole
  // word around the caret.
  cursor.setPosition(7);
  work().textBox->setTextCursor(cursor);
  FocusTextBox();
  QString word, title;
  ModalAnswers answers({IsLexiconDialog([&](CLexiconDlg* d) {
    word = d->wordEdit->text();
    title = d->windowTitle();
    d->reject();
  })});
  OpenedWindowWatch menu(OpenedWindowWatch::Popup, [](QWidget* m) {
    QAction* item = m->findChild<QAction*>(QStringLiteral("32790"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("纠正发音…"));
    item->trigger();
  });
  QTest::mouseClick(work().textBox->viewport(), Qt::RightButton, {}, QPoint(100, 20));
  // A step counts as answered when its window is found, before its action runs. Waiting for the
  // window to be gone as well makes sure that the word and title have been filled in.
  ASSERT_TRUE(QTest::qWaitFor([&] { return answers.answered() == 1 && !QApplication::activeModalWidget(); }, 5000));
  EXPECT_EQ(title, QStringLiteral("发音词典"));
  EXPECT_EQ(word, QStringLiteral("Nguyen"));
}

TEST_F(PronunciationDictionaryTest, TheVoiceSettingsButtonOpensTheDialog) {
  bool opened = false;
  ModalAnswers answers({{[](QWidget* w) { return qobject_cast<CVoiceEngineSetDlg*>(w) != nullptr; },
                         [](QWidget* w) {
                           auto* button = Child<QPushButton>(w, 1030);
                           EXPECT_EQ(button->text(), QStringLiteral("发音词典…"));
                           EXPECT_TRUE(button->isEnabled());
                           // The click returns only after the next step has closed the dictionary
                           // dialog, so the settings dialog is closed last.
                           button->click();
                           qobject_cast<QDialog*>(w)->reject();
                         }},
                        IsLexiconDialog([&](CLexiconDlg* d) {
                          opened = true;
                          d->reject();
                        })});
  QTest::mouseClick(Button(1003), Qt::LeftButton);
  EXPECT_TRUE(opened);
  EXPECT_FALSE(QApplication::activeModalWidget());
}

struct BadRuleCase {
  const char* name;
  const char* word;
  // A std::string, unlike its neighbours, because one case builds a reading of ten thousand
  // characters.
  std::string say;
  bool fliteVoice;
  const char* told;  // part of the message
};

TEST_F(PronunciationDictionaryTest, BadRulesAreToldAndNeverStored) {
  // "big mouse" contains the word it replaces. "dog" to "hound" is bad only together with the
  // stored "cat" to "dog", whose reading would be replaced in turn. The phoneme reading is refused
  // for the Flite voice; the next test stores one with eSpeak.
  const BadRuleCase cases[] = {
      {"EmptyWord", "", "dog", false, "请填写要纠正的单词或短语"},
      {"EmptySay", "cat", "  ", false, "请填写读法"},
      {"ItsOwnWordInside", "mouse", "big mouse", false, "一再替换"},
      {"AChain", "dog", "hound", false, "连锁"},
      {"PhonemesForFlite", "cat", "[[k'at]]", true, "Flite"},
      {"TenThousandCharacters", "cat", std::string(10000, 'a'), false, "读法太长"},
  };
  // One good rule first, which the chain runs into.
  ModalAnswers first({IsLexiconDialog([](CLexiconDlg* d) {
    Fill(d, "cat", "dog");
    d->addButton->click();
    d->reject();
  })});
  work().pronunciations.ShowDialog(QString(), &work());
  // Fatal, because the chain case and the later comparisons depend on this rule being stored.
  ASSERT_EQ(StoredRules(), (std::vector<LexiconRule>{{"cat", "dog", true, false}}));
  for (const BadRuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    main().speech.SetVoiceByName(c.fliteVoice ? u"Flite English (America) rms" : u"eSpeak NG English (America)");
    QString told;
    ModalAnswers answers({IsLexiconDialog([&](CLexiconDlg* d) {
                            Fill(d, QString::fromUtf8(c.word), QString::fromStdString(c.say));
                            d->addButton->click();
                            d->reject();
                          }),
                          IsMessage(&told)});
    work().pronunciations.ShowDialog(QString(), &work());
    EXPECT_TRUE(told.contains(QString::fromUtf8(c.told))) << told.toStdString();
    EXPECT_EQ(StoredRules(), (std::vector<LexiconRule>{{"cat", "dog", true, false}}));
    EXPECT_EQ(work().pronunciations.rules().size(), 1u);
  }
}

TEST_F(PronunciationDictionaryTest, ARuleAddedIsStoredAndReadAtOnceWithTheWordsAsWritten) {
  main().speech.SetVoiceByName(u"eSpeak NG English (America)");
  ModalAnswers answers({IsLexiconDialog([](CLexiconDlg* d) {
    Fill(d, "GPL", "gee pee ell");
    d->addButton->click();
    Fill(d, "cat", "[[h,Ip@p'0t@m@s]]");
    d->addButton->click();
    d->reject();
  })});
  work().pronunciations.ShowDialog(QString(), &work());
  EXPECT_EQ(StoredRules(),
            (std::vector<LexiconRule>{{"GPL", "gee pee ell", true, false}, {"cat", "[[h,Ip@p'0t@m@s]]", true, false}}));
  ASSERT_NE(main().speech.lexicon, nullptr);
  EXPECT_EQ(main().speech.lexicon->rules().size(), 2u);
  const QString text = QStringLiteral("The cat read the GPL today.");
  // The words of the text, not of the readings: "gee" or "pee" in the set would mean that the
  // highlight follows the replaced text. "The" and "the" count as two.
  const std::set<QString> words = {"The", "cat", "read", "the", "GPL", "today"};
  double withRules = 0, without = 0;
  EXPECT_EQ(WordsShownWhileReading(text, &withRules), words);
  const std::shared_ptr<const Lexicon> rules = main().speech.lexicon;
  // Without a lexicon the same text is read plainly, which gives the length to compare with. The
  // pointer kept above puts the same rules back afterwards.
  main().speech.lexicon = nullptr;
  EXPECT_EQ(WordsShownWhileReading(text, &without), words);
  main().speech.lexicon = rules;
  EXPECT_GT(withRules, without + 0.3) << "\"hippopotamus\" is longer to say than \"cat\"";
}

TEST_F(PronunciationDictionaryTest, AChangeOrADeletionIsStoredAtOnceAndABadChangeIsNot) {
  QString told;
  std::vector<std::vector<LexiconRule>> stored;
  ModalAnswers answers({IsLexiconDialog([&](CLexiconDlg* d) {
                          Fill(d, "Nguyen", "win");
                          d->addButton->click();
                          Fill(d, "GPL", "gee pee ell");
                          d->addButton->click();
                          d->ruleList->selectRow(0);
                          EXPECT_EQ(d->wordEdit->text(), QStringLiteral("Nguyen")) << "the selected rule is shown";
                          d->sayEdit->setText(QStringLiteral("nwen"));
                          d->matchCaseCheck->setChecked(true);
                          d->changeButton->click();
                          // Read while the dialog is still open, which shows that the change is
                          // saved by the click and not by closing.
                          stored.push_back(StoredRules());
                          d->ruleList->selectRow(1);
                          d->deleteButton->click();
                          stored.push_back(StoredRules());
                          d->ruleList->selectRow(0);
                          d->sayEdit->setText(QStringLiteral("Nguyen again"));
                          d->changeButton->click();  // its own word in its reading: told below
                          // The click above returns once the message has been answered, so this is
                          // the state after the refusal: still the one rule from before.
                          stored.push_back(StoredRules());
                          d->reject();
                        }),
                        IsMessage(&told)});
  work().pronunciations.ShowDialog(QString(), &work());
  // Fatal, since the lines below index three entries, which are missing if the dialog's step never
  // ran.
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0], (std::vector<LexiconRule>{{"Nguyen", "nwen", true, true}, {"GPL", "gee pee ell", true, false}}));
  EXPECT_EQ(stored[1], (std::vector<LexiconRule>{{"Nguyen", "nwen", true, true}}));
  EXPECT_EQ(stored[2], stored[1]);
  EXPECT_TRUE(told.contains(QStringLiteral("一再替换"))) << told.toStdString();
  EXPECT_EQ(main().speech.lexicon->rules(), stored[1]);
}

// "试听" speaks the word of the fields through their rule, with the current
// voice; nothing is stored by it.
TEST_F(PronunciationDictionaryTest, ListenSpeaksTheRuleInTheFields) {
  const auto listen = [](const QString& say) {
    MonitorRecorder recorder;
    std::string error;
    EXPECT_TRUE(recorder.Start(&error)) << error;
    ModalAnswers answers({IsLexiconDialog([&](CLexiconDlg* d) {
      Fill(d, "cat", say);
      EXPECT_TRUE(d->listenButton->isEnabled());
      d->listenButton->click();
      // The dialog stays open until the sound has ended, so closing it cannot affect the measured
      // length.
      recorder.WaitForSoundThenSilence(44100 / 2, std::chrono::seconds(10));
      d->reject();
    })});
    work().pronunciations.ShowDialog(QString(), &work());
    recorder.Stop();
    return double(SoundOnly(recorder.Samples()).size() / 2) / MonitorRecorder::kRate;
  };
  const double shortReading = listen(QStringLiteral("kat"));
  const double longReading = listen(QStringLiteral("hippopotamus and crocodile"));
  // Without this check, silence for the short reading would let the comparison below pass.
  EXPECT_GT(shortReading, 0.1);
  EXPECT_GT(longReading, shortReading + 0.8);
  EXPECT_TRUE(StoredRules().empty());
}

TEST_F(PronunciationDictionaryTest, ImportAddsTheGoodRowsAndExportWritesEveryRule) {
  const std::string in = home() + "/in.csv", out = home() + "/out.csv";
  // The columns are in another order than the export's, one is unknown and whole_word is missing,
  // which is read as true. An empty match_case is read as false. The temporary stream closes the
  // file at the end of the statement, before the import reads it.
  std::ofstream(in, std::ios::binary) << "say,word,match_case,notes\n"
                                         "win,Nguyen,1,a name\n"
                                         ",empty,0,\n"
                                         "gee pee ell,GPL,,\n";
  QString told;
  {
    ModalAnswers answers({IsMessage(&told)});
    // The dialog is built directly with a save function of the test's own, so nothing reaches the
    // database. Expecting two rules in a call means that the good rows are saved together, not one
    // by one.
    CLexiconDlg dialog(main().speech, {}, [&](const std::vector<LexiconRule>& rules, std::string*) {
      EXPECT_EQ(rules.size(), 2u);
      return true;
    });
    dialog.ImportFrom(QString::fromStdString(in));
    EXPECT_EQ(dialog.rules(),
              (std::vector<LexiconRule>{{"Nguyen", "win", true, true}, {"GPL", "gee pee ell", true, false}}));
    EXPECT_EQ(dialog.ruleList->rowCount(), 2);
    EXPECT_TRUE(told.contains(QStringLiteral("2 条"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("第 3 行"))) << told.toStdString();
    dialog.ExportTo(QString::fromStdString(out));
  }
  // Opened as binary so that the CR LF line ends are compared as they were written.
  std::ifstream written(out, std::ios::binary);
  std::stringstream bytes;
  bytes << written.rdbuf();
  EXPECT_EQ(bytes.str(), "word,say,whole_word,match_case\r\nNguyen,win,1,1\r\nGPL,gee pee ell,1,0\r\n");
}

}  // namespace
}  // namespace tovrin::test
