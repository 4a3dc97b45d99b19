// Chinese everywhere: the program's message boxes (the overwrite question,
// "已保存", the failure messages, the questions of the library) show no
// English word by themselves, before Qt's translations are loaded; the save
// dialog, whose columns and tool buttons are Qt's, shows none once they are
// loaded as the program loads them (the last test). File names and paths are
// the user's, and the detail after "详细信息：" is the engine's own text:
// those are left out.
#include <QAbstractButton>
#include <QAbstractFileIconProvider>
#include <QAbstractItemView>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include "app/chinese_interface.h"
#include "controls/xp_button.h"
#include "main_window_fixture.h"
#include "modal_answers.h"
#include "temp_dir.h"
#include "workspace/chapter_dlg.h"
#include "workspace/open_document_dlg.h"
#include "workspace/read_progress_dlg.h"
#include "workspace/save_audio_dialog.h"

// Readable failures.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace tovrin::test {
namespace {

QStringList EnglishWords(QString text, const QStringList& theUsers) {
  text = text.section(QStringLiteral("详细信息："), 0, 0);
  for (const QString& path : theUsers) text.remove(path);
  QStringList words;
  for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("[A-Za-z]{2,}")).globalMatch(text))
    words << m.captured();
  return words;
}

// Every word the user reads on the window: its caption, labels, buttons and
// their tool tips, and a list's column headers.
QStringList EnglishOn(QWidget* window, const QStringList& theUsers = {}) {
  QStringList words = EnglishWords(window->windowTitle(), theUsers);
  if (auto* box = qobject_cast<QMessageBox*>(window)) words << EnglishWords(box->text(), theUsers);
  for (QLabel* label : window->findChildren<QLabel*>())
    if (label->isVisible()) words << EnglishWords(label->text(), theUsers);
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
    if (button->isVisible()) words << EnglishWords(button->text() + ' ' + button->toolTip(), theUsers);
  for (QHeaderView* header : window->findChildren<QHeaderView*>())
    for (int i = 0; header->model() && i < header->model()->columnCount(); ++i)
      if (!header->isSectionHidden(i))
        words << EnglishWords(header->model()->headerData(i, Qt::Horizontal).toString(), theUsers);
  return words;
}

class ChineseInterfaceTest : public MainWindowTest {
 public:
  // Runs the command; the `before` steps answer its first windows, then one
  // message box is looked at and answered with its first of No, OK, and the
  // `after` steps answer what comes next.
  QStringList BoxOf(const std::function<void()>& command, std::vector<ModalAnswers::Step> before = {},
                    const QStringList& theUsers = {}, std::vector<ModalAnswers::Step> after = {}) {
    QStringList seen;
    std::vector<ModalAnswers::Step> steps = std::move(before);
    steps.push_back({[](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
                       [&seen, theUsers](QWidget* w) {
                         auto* box = static_cast<QMessageBox*>(w);
                         seen << box->text();
                         for (const QString& word : EnglishOn(box, theUsers)) seen << QStringLiteral("English: ") + word;
                         QAbstractButton* answer = box->button(QMessageBox::No);
                         if (!answer) answer = box->button(QMessageBox::Ok);
                         if (!answer) answer = box->button(QMessageBox::Cancel);
                         answer->click();
                       }});
    for (ModalAnswers::Step& step : after) steps.push_back(std::move(step));
    const size_t windows = steps.size();
    ModalAnswers answers(std::move(steps));
    command();
    EXPECT_EQ(answers.answered(), windows) << "a window was left unanswered";
    return seen;
  }
  static QStringList Englishes(const QStringList& seen) { return seen.filter(QStringLiteral("English: ")); }

  TempDir out;
};

// The user's name for the file, in the save dialog, then Enter.
ModalAnswers::Step SaveAs(const std::string& path) {
  return {[](QWidget* w) { return qobject_cast<CSaveAudioDlg*>(w) != nullptr; },
          [path](QWidget* w) {
            auto* name = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setText(QString::fromStdString(path));
            QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
          }};
}

TEST_F(ChineseInterfaceTest, TheOverwriteQuestion) {
  const std::string existing = out.File("lesson.wav");
  WriteFile(existing, "not yet a recording");
  work().textBox->setPlainText(QStringLiteral("Hello."));
  // Not replaced: the save dialog is back, and is cancelled.
  const QStringList seen = BoxOf([&] { QTest::mouseClick(Button(1024), Qt::LeftButton); }, {SaveAs(existing)},
                                 {QStringLiteral("lesson.wav")},
                                 {{[](QWidget* w) { return qobject_cast<CSaveAudioDlg*>(w) != nullptr; },
                                   [](QWidget* w) { static_cast<QDialog*>(w)->reject(); }}});
  ASSERT_GE(seen.size(), 1);
  EXPECT_TRUE(seen[0].contains(QStringLiteral("要替换它吗"))) << seen[0].toStdString();
  EXPECT_EQ(Englishes(seen), QStringList());
}

TEST_F(ChineseInterfaceTest, SavedAndItsFailure) {
  work().textBox->setPlainText(QStringLiteral("Hello there. A short text to save."));
  const QString saved = QString::fromStdString(out.File("saved.wav"));
  QStringList seen = BoxOf([&] { QTest::mouseClick(Button(1024), Qt::LeftButton); }, {SaveAs(saved.toStdString())},
                             {saved});
  ASSERT_EQ(seen.filter(QStringLiteral("已保存")).size(), 1) << seen.join('\n').toStdString();
  EXPECT_EQ(Englishes(seen), QStringList());

  const QString nowhere = QString::fromStdString(out.File("no-such-folder/lesson.wav"));
  seen = BoxOf([&] { QTest::mouseClick(Button(1024), Qt::LeftButton); }, {SaveAs(nowhere.toStdString())}, {nowhere});
  ASSERT_EQ(seen.filter(QStringLiteral("保存音频文件失败")).size(), 1) << seen.join('\n').toStdString();
  EXPECT_EQ(Englishes(seen), QStringList());
}

TEST_F(ChineseInterfaceTest, TheLibrarysMessagesAndQuestions) {
  QTreeWidget* tree = work().articleTree;
  QStringList seen = BoxOf([&] { QTest::mouseClick(Button(1022), Qt::LeftButton); });  // nothing selected
  tree->setCurrentItem(tree->topLevelItem(0));
  seen << BoxOf([&] { QTest::mouseClick(Button(1022), Qt::LeftButton); });  // the root
  work().textBox->setPlainText(QString());
  seen << BoxOf([&] { QTest::mouseClick(Button(1024), Qt::LeftButton); });  // nothing to save
  QTextCursor(work().textBox->document()).insertText(QStringLiteral("Typed."));
  seen << BoxOf([&] { work().QueryClose(); });  // the unsaved edits
  EXPECT_EQ(seen.filter(QStringLiteral("English: ")), QStringList());
  EXPECT_EQ(seen.size(), 4) << seen.join('\n').toStdString();
}

TEST_F(ChineseInterfaceTest, TheSaveDialogSpeaksChinese) {
  ASSERT_TRUE(SpeakChinese(*QCoreApplication::instance())) << "Qt's translations (qt6-translations-l10n)";
  CSaveAudioDlg dialog(&main());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // File names and types are the user's and the format's own.
  EXPECT_EQ(EnglishOn(&dialog, {QStringLiteral("*.wav"), QStringLiteral(".lrc/.srt")}), QStringList());
  // The type column of its list.
  EXPECT_EQ(dialog.iconProvider()->type(QFileInfo(QString::fromStdString(out.path()))), QStringLiteral("文件夹"));
  dialog.reject();
}

TEST_F(ChineseInterfaceTest, TheOpeningDialogsSpeakChinese) {
  ASSERT_TRUE(SpeakChinese(*QCoreApplication::instance())) << "Qt's translations (qt6-translations-l10n)";
  COpenDocumentDlg open(&main(), QString::fromStdString(out.path()));
  open.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&open));
  EXPECT_EQ(EnglishOn(&open), QStringList());
  EXPECT_EQ(open.windowTitle(), QStringLiteral("打开"));
  open.reject();
  // The book's and the file's names are the user's.
  const QString book = QStringLiteral("Short Stories"), file = QStringLiteral("long.pdf");
  CChapterDlg chapters(book, {QStringLiteral("The Cat"), QStringLiteral("The Dog")}, &main());
  chapters.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chapters));
  EXPECT_EQ(EnglishOn(&chapters, {book}), QStringList());
  chapters.reject();
  CReadProgressDlg progress(file, &main());
  progress.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&progress));
  EXPECT_EQ(EnglishOn(&progress, {file}), QStringList());
  progress.hide();
}

}  // namespace
}  // namespace tovrin::test
