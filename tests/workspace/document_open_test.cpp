// Opening files in the real window: what comes into the text box and what
// "保存" then proposes and stores, a book's chapter, files that cannot be
// read, the ways in (the button, Ctrl+O, menu 131, a drop, a later start),
// the reading aloud that stops, the question before edits go, and the
// progress of a long reading with its cancel.
#include <QDropEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <QUrl>

#include <sys/stat.h>

#include <filesystem>
#include <random>

#include "controls/button_xp.h"
#include "controls/xp_button.h"
#include "document_fixtures.h"
#include "documents/document_fault.h"
#include "encode_text.h"
#include "library_fixture.h"
#include "main_window_fixture.h"
#include "opened_window_watch.h"
#include "pdf_fixtures.h"
#include "workspace/chapter_dlg.h"
#include "workspace/open_document_dlg.h"
#include "workspace/read_progress_dlg.h"

namespace tovrin::test {
namespace {

// The most a wait may take; each one ends as soon as its condition holds, so a generous value
// costs time only in a failing test.
constexpr int kOpenWaitMs = 20000;

std::string RandomBytes(size_t size) {
  // A fixed seed gives the same bytes in every run, so a failure can be repeated.
  std::mt19937 random(21);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

class DocumentOpenTest : public MainWindowTest {
 public:
  // Every test starts as a fresh start does: an empty box of no article,
  // nothing selected.
  void SetUp() override {
    MainWindowTest::SetUp();
    work().editGuard.Opened(std::nullopt);
    // The tree keeps its current item and its selection apart, so both are cleared.
    work().articleTree->setCurrentItem(nullptr);
    work().articleTree->clearSelection();
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    WriteFile(files.File(name), bytes);
    return files.File(name);
  }
  // Opens the file as a drop or a later start does, and waits until the
  // request is over.
  static bool OpenAndWait(const std::string& path) {
    // Gives false when the request was not over in time, which the tests treat as fatal.
    return WhileOpening([&] { work().OpenDocument(QString::fromStdString(path)); });
  }
  // Runs a command that starts an opening and lets events go on until the opener reports its end.
  // A refusal or a cancelled chapter choice counts as an end too, so true says nothing about
  // whether a text came in.
  static bool WhileOpening(const std::function<void()>& command) {
    int finished = 0;
    // Connected before the command runs, so that a request that ends inside the command is counted
    // as well.
    const QMetaObject::Connection c =
        QObject::connect(&work().opener, &CDocumentOpener::finished, [&finished] { ++finished; });
    command();
    const bool over = QTest::qWaitFor([&] { return finished > 0; }, kOpenWaitMs);
    // The connection holds a reference to the local counter and must be gone before the function
    // returns.
    QObject::disconnect(c);
    return over;
  }
  static QString Shown() { return work().textBox->toPlainText(); }
  // "保存" with the proposed title: the title it proposed.
  static QString SaveWithProposedTitle() {
    QString proposed;
    // The answer has to be ready before the click, because the dialog is dealt with while click()
    // is still running; the count is checked directly after it.
    ModalAnswers answers({AnswerTitle(&proposed, QString())});
    Button(1021)->click();
    EXPECT_EQ(answers.answered(), 1u);
    return proposed;
  }
  // An edit as the user makes one.
  static void Type(const QString& text) {
    // A new cursor stands at the start of the document, so the words go in there wherever the
    // box's own caret is. The insertion counts as an unsaved edit, which the tests on edits rely
    // on.
    QTextCursor cursor(work().textBox->document());
    cursor.insertText(text);
  }

  // gtest builds a new fixture object for every test, so each has a folder of its own and names
  // such as stories.epub can be used again.
  TempDir files;
};

struct FormatCase {
  const char* name;
  std::string fileName;
  // A function, so that the file's bytes are made when the test runs and not when the table is set
  // up.
  std::function<std::string()> bytes;
  std::string text;   // as the box shows it
  std::string title;  // as "保存" proposes it
};

// Without it gtest would describe a failing parameter by the raw bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

// The title in the document's properties differs from the heading "Unit Two", which shows where
// the proposed title comes from. The last paragraph is split into two runs that have to come out
// as one piece of text.
std::string DocxHandout() {
  const std::string title = "Handout";
  return MakeDocx(WordDocumentXml("<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t>Unit Two</w:t></w:r></w:p>"
                                  "<w:p><w:r><w:t>First paragraph.</w:t></w:r></w:p>"
                                  "<w:p><w:r><w:t>Second </w:t></w:r><w:r><w:t>paragraph.</w:t></w:r></w:p>"),
                  &title);
}

// A learner's notes around the English, saved by a Chinese Windows editor.
const char kGbkLesson[] =
    "第一课 课文\n这是一篇英语课文，请先听录音，再跟读。注意每个句子的重音和语调。\n\n"
    "The cat sat on the mat. It was asleep.\n它在垫子上睡着了。\n";

// Takes only the parameter interface, as DocumentOpenTest already brings gtest's Test class with
// it and TestWithParam would add a second one.
class FormatTest : public DocumentOpenTest, public ::testing::WithParamInterface<FormatCase> {};

// The text comes in paragraphs apart, the caret at its start, no article
// selected; "保存" proposes the document's title and the database then holds
// the box's text under it.
TEST_P(FormatTest, TheTextComesInAndIsSavedUnderTheProposedTitle) {
  const FormatCase& c = GetParam();
  // Old text in the box shows that opening replaces it. The guard is reset afterwards, so that
  // this text does not count as an edit and no question comes up.
  work().textBox->setPlainText(QStringLiteral("Before."));
  work().editGuard.Opened(std::nullopt);
  ASSERT_TRUE(OpenAndWait(Write(c.fileName, c.bytes())));
  EXPECT_EQ(Shown().toStdString(), c.text);
  EXPECT_EQ(work().textBox->textCursor().position(), 0);
  EXPECT_TRUE(work().articleTree->selectedItems().isEmpty());
  EXPECT_FALSE(work().editGuard.HasUnsavedEdits()) << "the file still holds the text";
  const QString proposed = SaveWithProposedTitle();
  EXPECT_EQ(proposed.toStdString(), c.title);
  // Read back from the database under the title, so the title and the text are both checked where
  // they were stored.
  EXPECT_EQ(StoredText(home(), c.title), std::optional<std::string>(c.text));
}

// The title comes from the document where it has one: "Handout" with a capital, not the handout of
// the file name, and the page's title element, not its heading. Plain text has none and takes the
// file name without its ending. Script, style and navigation leave no trace, and the two lines of
// the PDF become one paragraph.
INSTANTIATE_TEST_SUITE_P(
    Formats, FormatTest,
    ::testing::Values(
        FormatCase{"GbkText", "第一课.txt",
                   [] { return EncodeText(kGbkLesson, "GBK"); }, kGbkLesson, "第一课"},
        FormatCase{"Docx", "handout.docx", DocxHandout, "Unit Two\n\nFirst paragraph.\n\nSecond paragraph.",
                   "Handout"},
        FormatCase{"Html", "page.html",
                   [] {
                     return std::string(
                         "<html><head><title>Daily News</title><script>var x = 1;</script><style>p{}</style></head>"
                         "<body><nav><a href=\"/\">Home</a></nav><h1>Rain Again</h1><p>It rained.</p>"
                         "<p>It will rain.</p></body></html>");
                   },
                   "Rain Again\n\nIt rained.\n\nIt will rain.", "Daily News"},
        FormatCase{"Pdf", "lesson.pdf",
                   [] { return MakeTextPdf({{{"The first line of a paragraph", "goes on in the second line."}}}, "Lesson Five"); },
                   "The first line of a paragraph goes on in the second line.", "Lesson Five"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each chapter's heading serves twice: as its name in the list of chapters and as the first line
// of its text.
EpubBook ThreeStories() {
  return {"Short Stories",
          {{"one.xhtml", Xhtml("<h1>The Cat</h1><p>A cat sat.</p>")},
           {"two.xhtml", Xhtml("<h1>The Dog</h1><p>A dog ran far.</p>")},
           {"three.xhtml", Xhtml("<h1>The Bird</h1><p>A bird sang.</p>")}}};
}

struct SeenChapters {
  QString caption;
  QStringList items;
  // Means that no dialog was seen or that it had no current row, so a preselected first row can be
  // told from both.
  int current = -1;
};

// The chapter dialog: what it lists, then `row` chosen and OK, or Cancel.
ModalAnswers::Step AnswerChapter(SeenChapters& seen, std::optional<int> row) {
  // The step keeps a reference to `seen`, which therefore has to outlive the ModalAnswers object;
  // the tests declare it first. The row is copied.
  return {Is<CChapterDlg>(), [&seen, row](QWidget* w) {
            auto* dialog = static_cast<CChapterDlg*>(w);
            // All is read before a button is clicked, since the click ends the dialog. The cast
            // relies on the step being used for this type of dialog only.
            seen.caption = dialog->windowTitle();
            for (int i = 0; i < dialog->list->count(); ++i) seen.items << dialog->list->item(i)->text();
            seen.current = dialog->list->currentRow();
            if (!row) return static_cast<void>(dialog->findChild<CButtonXP*>(QStringLiteral("2"))->click());
            dialog->list->setCurrentRow(*row);
            dialog->findChild<CButtonXP*>(QStringLiteral("1"))->click();
          }};
}

TEST_F(DocumentOpenTest, ABookAsksForItsChapterAndSavesItAsBookAndChapter) {
  const std::string book = Write("stories.epub", MakeEpub(ThreeStories()));
  SeenChapters seen;
  // Row 1 is chosen because row 0 is already current: a choice that was ignored would bring "The
  // Cat" instead.
  ModalAnswers answers({AnswerChapter(seen, 1)});
  ASSERT_TRUE(OpenAndWait(book));
  EXPECT_EQ(answers.answered(), 1u);
  EXPECT_EQ(seen.caption, QStringLiteral("选择章节"));
  EXPECT_EQ(seen.items, (QStringList{QStringLiteral("1. The Cat"), QStringLiteral("2. The Dog"),
                                     QStringLiteral("3. The Bird")}));
  EXPECT_EQ(seen.current, 0);
  EXPECT_EQ(Shown(), QStringLiteral("The Dog\n\nA dog ran far."));
  EXPECT_EQ(SaveWithProposedTitle(), QStringLiteral("Short Stories – The Dog"));
  EXPECT_EQ(StoredText(home(), "Short Stories – The Dog"), std::optional<std::string>("The Dog\n\nA dog ran far."));
}

// Giving up at the chapter list ends the request with nothing changed. The edits are typed first,
// so that a question about them would have reason to appear, and the count of one shows that it
// did not.
TEST_F(DocumentOpenTest, NoChapterChosenLeavesTheBoxAsItWas) {
  Type(QStringLiteral("My own words."));
  SeenChapters seen;
  ModalAnswers answers({AnswerChapter(seen, std::nullopt)});
  ASSERT_TRUE(OpenAndWait(Write("stories.epub", MakeEpub(ThreeStories()))));
  EXPECT_EQ(answers.answered(), 1u) << "no question about the edits after no chapter";
  EXPECT_EQ(Shown(), QStringLiteral("My own words."));
  EXPECT_TRUE(work().editGuard.HasUnsavedEdits());
}

struct BadCase {
  const char* name;
  std::string fileName;
  // Gets the folder and gives back a path, since some cases have to put something other than an
  // ordinary file there, or nothing at all.
  std::function<std::string(const TempDir&)> make;  // the path to open
  // The expected message is looked up from this value, so a change of wording needs no change in
  // the table.
  DocumentFault fault;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadFileTest : public DocumentOpenTest, public ::testing::WithParamInterface<BadCase> {};

// One message that names the file and the reason; the box keeps its text
// and its edits, and nothing asks about them.
TEST_P(BadFileTest, AMessageNamesTheFileAndTheBoxKeepsItsText) {
  const BadCase& c = GetParam();
  const std::string path = c.make(files);
  Type(QStringLiteral("My own words, not saved."));
  // The caret goes to the end because a successful opening leaves it at 0; only so does the check
  // below show that it was not touched.
  work().textBox->moveCursor(QTextCursor::End);
  SeenBox seen;
  ModalAnswers answers({NoteBox(seen)});
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(OpenAndWait(path));
  // The time is printed for information and not checked; the limit is the one in OpenAndWait.
  std::printf("%s refused after %lld ms\n", c.name, static_cast<long long>(clock.elapsed()));
  // Exactly one box: the message itself, and no question about the edits typed above.
  EXPECT_EQ(answers.answered(), 1u);
  EXPECT_EQ(seen.caption, QStringLiteral("提示"));
  EXPECT_TRUE(seen.text.contains(QString::fromStdString(c.fileName))) << seen.text.toStdString();
  // Converted with an explicit length, so that the fault's text need not end in a zero.
  EXPECT_TRUE(seen.text.contains(QString::fromUtf8(DocumentFaultText(c.fault).data(),
                                                   qsizetype(DocumentFaultText(c.fault).size()))))
      << seen.text.toStdString();
  EXPECT_EQ(Shown(), QStringLiteral("My own words, not saved."));
  EXPECT_EQ(work().textBox->textCursor().position(), Shown().size());
  EXPECT_TRUE(work().editGuard.HasUnsavedEdits());
}

// Writes a file into the case's folder and gives back its full path, which is what a row's `make`
// has to return.
std::string Made(const TempDir& dir, const std::string& name, const std::string& bytes) {
  WriteFile(dir.File(name), bytes);
  return dir.File(name);
}

// Several names end in .txt although what is there is no readable text file, so the ending alone
// cannot decide the outcome. Each row is tied to one fault, which also checks that similar
// failures are told apart, such as a damaged PDF and one without text.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, BadFileTest,
    ::testing::Values(
        BadCase{"RandomBinary", "noise.bin", [](const TempDir& d) { return Made(d, "noise.bin", RandomBytes(1 << 20)); },
                DocumentFault::UnknownFormat},
        BadCase{"DamagedZip", "broken.docx",
                [](const TempDir& d) {
                  // A ZIP archive has its directory at the end, so half a file still begins like a
                  // docx but cannot be listed.
                  const std::string docx = DocxHandout();
                  return Made(d, "broken.docx", docx.substr(0, docx.size() / 2));
                },
                DocumentFault::DamagedArchive},
        BadCase{"DamagedPdf", "broken.pdf",
                [](const TempDir& d) {
                  // The first third keeps the PDF's opening bytes and loses the cross-reference
                  // table and trailer at its end.
                  const std::string pdf = MakeTextPdf({{{"Some text on a page."}}});
                  return Made(d, "broken.pdf", pdf.substr(0, pdf.size() / 3));
                },
                DocumentFault::DamagedPdf},
        BadCase{"ScannedPdf", "scan.pdf", [](const TempDir& d) { return Made(d, "scan.pdf", MakeScannedPdf()); },
                DocumentFault::NoTextLayer},
        BadCase{"Over50MB", "huge.txt",
                [](const TempDir& d) {
                  const std::string path = Made(d, "huge.txt", "x");
                  // Stretches the one-byte file to 53,477,376 bytes, filled up with zeros, without
                  // the test having to write them.
                  std::filesystem::resize_file(path, (51u << 20));
                  return path;
                },
                DocumentFault::TooLarge},
        BadCase{"Missing", "missing.txt", [](const TempDir& d) { return d.File("missing.txt"); },
                DocumentFault::Unreadable},
        BadCase{"Pipe", "pipe.txt",
                [](const TempDir& d) {
                  // A plain read of a pipe without a writer would wait for ever, so this has to be
                  // refused before it blocks.
                  mkfifo(d.File("pipe.txt").c_str(), 0600);  // nothing ever writes to it
                  return d.File("pipe.txt");
                },
                DocumentFault::Unreadable},
        BadCase{"Folder", "folder.txt",
                [](const TempDir& d) {
                  std::filesystem::create_directory(d.File("folder.txt"));
                  return d.File("folder.txt");
                },
                DocumentFault::Unreadable}),
    [](const auto& info) { return std::string(info.param.name); });

// Cancel keeps the typed words and No lets the file replace them. In both cases the request ends
// and the question is asked once.
TEST_F(DocumentOpenTest, EditsAreAskedAboutBeforeTheTextIsReplaced) {
  const std::string path = Write("lesson.txt", "Lesson text.\n");
  struct Case {
    QMessageBox::StandardButton answer;
    QString shownAfter;
  };
  for (const Case& c : {Case{QMessageBox::Cancel, QStringLiteral("Typed by me.")},
                        Case{QMessageBox::No, QStringLiteral("Lesson text.\n")}}) {
    SCOPED_TRACE(c.answer);
    // Both rounds must start alike, and the first leaves its typed words in the box. The guard is
    // reset after the clearing, so that only the words typed next are an edit.
    work().textBox->clear();
    work().editGuard.Opened(std::nullopt);
    Type(QStringLiteral("Typed by me."));
    SeenBox seen;
    ModalAnswers answers({NoteBox(seen, c.answer)});
    ASSERT_TRUE(OpenAndWait(path));
    EXPECT_EQ(answers.answered(), 1u);
    // The box belongs to no article here, so the question uses the placeholder name.
    EXPECT_EQ(seen.text, QStringLiteral("是否保存对“无标题”的修改？"));
    EXPECT_EQ(Shown(), c.shownAfter);
  }
}

// The ways in that choose a file: each opens the open dialog, whose file is
// then opened.
ModalAnswers::Step ChooseInDialog(const std::string& path, QStringList* filters) {
  return {Is<COpenDocumentDlg>(), [path, filters](QWidget* w) {
            auto* dialog = static_cast<COpenDocumentDlg*>(w);
            *filters = dialog->nameFilters();
            // The name Qt gives the line edit of its own file dialog; a native dialog of the
            // platform would not have it.
            auto* name = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setText(QString::fromStdString(path));
            // The key is sent from the event loop, after this step has returned, and not from
            // inside it. With `name` as the timer's context, nothing is sent if the field is gone
            // by then.
            QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
          }};
}

TEST_F(DocumentOpenTest, TheButtonCtrlOAndTheMenuOpenTheDialog) {
  CXPButton* open = Button(1030);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->text(), QStringLiteral("打开"));
  EXPECT_TRUE(open->isVisible());
  // Places the button by comparison and not by fixed numbers: level with 1001, to the left of it,
  // and to the right of 1022 without overlapping either.
  EXPECT_EQ(open->y(), Button(1001)->y());
  EXPECT_GT(open->x(), Button(1022)->x() + Button(1022)->width());
  EXPECT_LT(open->x() + open->width(), Button(1001)->x());

  // Each way is a plain function, so the loop below can put all of them through the same checks.
  const std::function<void()> ways[] = {
      [] { Button(1030)->click(); },
      [] {
        FocusTextBox();
        QTest::keyClick(work().textBox, Qt::Key_O, Qt::ControlModifier);
      },
      [] {
        FocusTextBox();
        // Menu 131's last command, clicked where the menu shows it.
        OpenedWindowWatch watch(OpenedWindowWatch::Popup, [](QWidget* popup) {
          // The command is found by its object name, and its text is checked apart from that. The
          // mouse is aimed at the place the menu gives it, so it has to be really laid out in the
          // menu.
          auto* menu = static_cast<QMenu*>(popup);
          QAction* command = menu->findChild<QAction*>(QStringLiteral("32785"));
          ASSERT_NE(command, nullptr);
          EXPECT_EQ(command->text(), QStringLiteral("打开文件…"));
          QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(command).center());
        });
        // The watch stands before this click, so the popup is caught however soon it opens; the
        // wait then lets its answer take place.
        QTest::mouseClick(work().textBox->viewport(), Qt::RightButton, {}, QPoint(200, 100));
        QTest::qWaitFor([&] { return watch.seen(); }, kOpenWaitMs);
      },
  };
  const char* names[] = {"button", "Ctrl+O", "menu 131"};
  for (size_t i = 0; i < std::size(ways); ++i) {
    SCOPED_TRACE(names[i]);
    work().textBox->clear();
    work().editGuard.Opened(std::nullopt);
    // Every round has its own file and its own text, so what an earlier way left behind cannot
    // pass for the result of this one.
    const std::string text = std::string("Opened by the ") + names[i] + ".";
    const std::string path = Write("way" + std::to_string(i) + ".txt", text);
    QStringList filters;
    ModalAnswers answers({ChooseInDialog(path, &filters)});
    ASSERT_TRUE(WhileOpening(ways[i]));
    EXPECT_EQ(answers.answered(), 1u);
    EXPECT_EQ(Shown().toStdString(), text);
    // Fatal, because front() on an empty list is not allowed.
    ASSERT_FALSE(filters.isEmpty());
    EXPECT_TRUE(filters.front().startsWith(QStringLiteral("所有支持的文件")));
    for (const char* type : {"*.txt", "*.docx", "*.epub", "*.pdf", "*.html", "*.md", "*.rtf"})
      EXPECT_TRUE(filters.front().contains(QLatin1String(type))) << type;
  }
}

// Drag and drop as the text box's viewport receives it.
void Drop(QWidget* target, QMimeData* mime) {
  // The three events come in the order of a real drag, and the drop is sent only when the entering
  // was accepted. sendEvent handles each before it returns, so the caller's mime data may live on
  // its stack.
  const QPoint at(100, 50);
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  EXPECT_TRUE(drop.isAccepted());
}

// Three drags that differ in what they carry: a local file, plain text and a web link. Only the
// first may start the opener.
TEST_F(DocumentOpenTest, ADroppedFileOpensAndDroppedTextStaysText) {
  const std::string path = Write("dropped.txt", "A dropped lesson.");
  QMimeData file;
  // A file manager's drag: the file's address, and its path as text.
  file.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  file.setText(QString::fromStdString(path));
  ASSERT_TRUE(WhileOpening([&] { Drop(work().textBox->viewport(), &file); }));
  // The whole text is compared, so the path, which was offered as text as well, cannot have been
  // inserted.
  EXPECT_EQ(Shown(), QStringLiteral("A dropped lesson."));

  QMimeData text;
  text.setText(QStringLiteral("dropped words "));
  Drop(work().textBox->viewport(), &text);
  // Checked without waiting, as the drop has been handled completely when Drop returns.
  EXPECT_FALSE(work().opener.busy());
  EXPECT_TRUE(Shown().contains(QStringLiteral("dropped words "))) << Shown().toStdString();
  EXPECT_TRUE(Shown().contains(QStringLiteral("A dropped lesson.")));

  // This one carries a URL too, so having a URL is not enough to be opened: it must point to a
  // local file.
  QMimeData web;  // a browser's link: text, not a file
  web.setUrls({QUrl(QStringLiteral("https://example.org/lesson.txt"))});
  web.setText(QStringLiteral("https://example.org/lesson.txt"));
  Drop(work().textBox->viewport(), &web);
  EXPECT_FALSE(work().opener.busy());
  EXPECT_TRUE(Shown().contains(QStringLiteral("https://example.org/lesson.txt")));
}

TEST_F(DocumentOpenTest, ALaterStartsFileOpensResolvedAgainstItsFolder) {
  std::filesystem::create_directory(files.File("sub"));
  Write("sub/later.txt", "Handed over.");
  // The path is handed over in its relative form together with the folder of the later start.
  // Taken against this process's own folder it would lead nowhere.
  ASSERT_TRUE(WhileOpening([&] {
    main().OnLaterStart({QStringLiteral("sub/later.txt")}, QString::fromStdString(files.path()));
  }));
  EXPECT_EQ(Shown(), QStringLiteral("Handed over."));
}

TEST_F(DocumentOpenTest, OpeningWhileReadingStopsTheReadingFirst) {
  // 64 units, 20 times over, make 1,280, so that the voice is still busy when the file is opened.
  work().textBox->setPlainText(QStringLiteral("This is a long sentence that the voice reads aloud for a while. ")
                                   .repeated(20));
  work().editGuard.Opened(std::nullopt);
  work().OnStartReading();
  // The reading must have begun before the file is opened; otherwise the state Stopped at the end
  // would prove nothing.
  ASSERT_TRUE(QTest::qWaitFor([] { return work().readState.value() == Reading; }, kOpenWaitMs));
  ASSERT_TRUE(OpenAndWait(Write("next.txt", "The next lesson.")));
  EXPECT_EQ(work().readState.value(), Stopped);
  EXPECT_EQ(Shown(), QStringLiteral("The next lesson."));
  EXPECT_TRUE(Button(1001)->isVisible());
}

// The window's progress dialog while the request runs: when it was first
// shown (ms after the request), -1 when it never was, however briefly.
class ProgressWatch : public QObject {
 public:
  // The clock starts with the object, so it has to be made directly before the request. As a
  // filter on the application it sees the events of every widget, and no pointer to the dialog is
  // needed beforehand.
  ProgressWatch() {
    clock_.start();
    qApp->installEventFilter(this);
  }
  ~ProgressWatch() override { qApp->removeEventFilter(this); }

  qint64 shownAfterMs = -1;
  // Becomes null by itself when the dialog is deleted, so a test can ask for it at any time.
  QPointer<CReadProgressDlg> shown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only the first showing is recorded; later ones would overwrite the time that matters.
    if (event->type() == QEvent::Show && shownAfterMs < 0)
      if (auto* dialog = qobject_cast<CReadProgressDlg*>(watched)) {
        shownAfterMs = clock_.elapsed();
        shown = dialog;
      }
    // Lets every event go on to its receiver, so watching changes nothing.
    return false;
  }

 private:
  QElapsedTimer clock_;
};

TEST_F(DocumentOpenTest, AQuickReadingShowsNoProgress) {
  const std::string path = Write("short.txt", "Short.");
  ProgressWatch watch;
  ASSERT_TRUE(OpenAndWait(path));
  // Waits past the delay although the file is already open, to catch a dialog that comes up late
  // for a request that is over.
  QTest::qWait(CDocumentOpener::kProgressDelayMs + 100);
  EXPECT_EQ(watch.shownAfterMs, -1);
  EXPECT_EQ(Shown(), QStringLiteral("Short."));
}

// A PDF of many pages takes poppler well over the delay to read (these
// 1,500 took 1.4 s here).
std::string LongPdf() {
  std::vector<PdfTextPage> pages;
  // 1,500 pages of 40 lines make 60,000 lines, each with its own numbers.
  for (int page = 0; page < 1500; ++page) {
    std::vector<std::string> lines;
    for (int line = 0; line < 40; ++line)
      lines.push_back("Page " + std::to_string(page) + " line " + std::to_string(line) + " of a long book.");
    pages.emplace_back(lines);
  }
  return MakeTextPdf(pages, "Long Book");
}

TEST_F(DocumentOpenTest, ALongReadingShowsItsProgressAndCancelLeavesTheBox) {
  QElapsedTimer made;
  made.start();
  // The file is made before the watch starts, so the time this takes does not count towards the
  // progress delay.
  const std::string path = Write("long.pdf", LongPdf());
  std::printf("a PDF of %zu KB made in %lld ms\n", size_t(std::filesystem::file_size(path) / 1024),
              static_cast<long long>(made.elapsed()));
  Type(QStringLiteral("Kept."));
  ProgressWatch watch;
  work().OpenDocument(QString::fromStdString(path));
  int finished = 0;
  // Falls away after the first signal, so the reference to the local counter is not used by a
  // later opening.
  QObject::connect(&work().opener, &CDocumentOpener::finished, &work(), [&finished] { ++finished; },
                   Qt::SingleShotConnection);
  // Waiting for either event lets a very fast reading fail at once with the message below, not
  // after the full time limit.
  ASSERT_TRUE(QTest::qWaitFor([&] { return watch.shown || finished; }, kOpenWaitMs));
  ASSERT_TRUE(watch.shown) << "the reading ended before its progress showed";
  std::printf("progress shown after %lld ms\n", static_cast<long long>(watch.shownAfterMs));
  // The clock started a little before the request, so a dialog that keeps to the delay cannot
  // measure less than it.
  EXPECT_GE(watch.shownAfterMs, CDocumentOpener::kProgressDelayMs);
  EXPECT_EQ(watch.shown->windowTitle(), QStringLiteral("提示"));
  EXPECT_TRUE(watch.shown->isModal());
  // Asks for the pointer each time, as the dialog may be deleted while the wait runs events.
  EXPECT_TRUE(QTest::qWaitFor([&] { return watch.shown && watch.shown->bar->value() > 0; }, kOpenWaitMs))
      << "the bar does not move";
  QElapsedTimer clock;
  clock.start();
  // The cancel button has the object name "2", as it has in the chapter dialog.
  watch.shown->findChild<CButtonXP*>(QStringLiteral("2"))->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished > 0; }, kOpenWaitMs));
  std::printf("cancelled after %lld ms\n", static_cast<long long>(clock.elapsed()));
  EXPECT_LT(clock.elapsed(), 2000);
  // The dialog may be deleted or merely hidden; both count as gone.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !watch.shown || !watch.shown->isVisible(); }));
  // The words typed before the request are still there and no question about them was answered, so
  // a cancel leaves before the text is replaced.
  EXPECT_EQ(Shown(), QStringLiteral("Kept."));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no message after a cancel";
}

}  // namespace
}  // namespace tovrin::test
