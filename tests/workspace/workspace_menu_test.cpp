// The text box's context menu: where a right press opens it, which items are
// enabled, that the press never reaches the control beneath, and the
// clipboard commands.
#include <QClipboard>
#include <QMouseEvent>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include "controls/xp_button.h"
#include "main_window_fixture.h"
#include "ui_helpers.h"

namespace tovrin::test {
namespace {

// Counts the right presses that reach a widget.
class RightPressCounter : public QObject {
 public:
  // Sees only events sent to target itself. Qt drops a filter when its object is destroyed, so a
  // counter on the stack stops counting at the end of its scope.
  explicit RightPressCounter(QWidget* target) { target->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // The type is tested first because the cast to QMouseEvent is valid only for mouse events.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
      ++count;
    // False lets the event go on to the widget, so counting does not change what the press does.
    return false;
  }
};

// The two lists run in parallel: entry i of each belongs to the same action, separators included.
struct MenuState {
  QString name;
  QStringList texts;  // "" for a separator
  QList<bool> enabled;
};

// Copies everything out while the popup is open, so that the tests can compare the values after
// the menu has gone.
MenuState ReadMenu(QWidget* popup) {
  MenuState state{popup->objectName(), {}, {}};
  for (QAction* a : popup->actions()) {
    state.texts << (a->isSeparator() ? QString() : a->text());
    // A separator is recorded too, and as the expected lists show, it counts as enabled.
    state.enabled << a->isEnabled();
  }
  return state;
}

class TextBoxMenuTest : public MainWindowTest {
 protected:
  void SetUp() override {
    // The base class goes first, since the lines after it already use the workspace.
    MainWindowTest::SetUp();
    work().textBox->setPlainText(QStringLiteral("Hello world, this is a test."));
    FocusTextBox();
  }
  // Right-clicks target at pos and returns the menu that opened, if any.
  static std::optional<MenuState> RightClick(QWidget* target, QPoint pos) {
    std::optional<MenuState> seen;
    // Set up before the click, because the menu may open while the click is still being delivered.
    OpenedWindowWatch watch(OpenedWindowWatch::Popup, [&](QWidget* w) { seen = ReadMenu(w); });
    QTest::mouseClick(target, Qt::RightButton, {}, pos);
    // A test that expects no menu waits out the full second here.
    if (!QTest::qWaitFor([&] { return watch.seen(); }, 1000)) return std::nullopt;
    return seen;
  }
  // Puts the anchor at start and the caret at end. Equal values give a bare caret: Select(3, 3)
  // selects nothing and leaves the caret at 3.
  static void Select(int start, int end) {
    QTextCursor cursor = work().textBox->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    work().textBox->setTextCursor(cursor);
  }
};

struct WhereCase {
  const char* name;
  // A function instead of a pointer, so that the widget is looked up when its case runs.
  QWidget* (*target)();
  QPoint pos;
  bool withSelection;
};

TEST_F(TextBoxMenuTest, OpensWhereverTheRightPressLandsWhileTheTextBoxHasFocus) {
  const WhereCase cases[] = {
      {"TextBoxNoSelection", [] { return work().textBox->viewport(); }, {300, 200}, false},
      {"TextBoxWithSelection", [] { return work().textBox->viewport(); }, {300, 200}, true},
      {"Tree", [] { return work().articleTree->viewport(); }, {50, 300}, false},
      {"StartButton", [] { return static_cast<QWidget*>(Button(1001)); }, {20, 10}, true},
      {"Background", [] { return static_cast<QWidget*>(&work()); }, {1000, 836}, false}};
  for (const WhereCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Repeated for each case, as the menu opens only while the text box has the focus.
    FocusTextBox();
    // Five characters select "Hello"; zero clears what the case before had selected.
    Select(0, c.withSelection ? 5 : 0);
    const std::optional<MenuState> menu = RightClick(c.target(), c.pos);
    ASSERT_TRUE(menu.has_value());
    EXPECT_EQ(menu->name, QStringLiteral("131"));
    EXPECT_EQ(menu->texts, (QStringList{QStringLiteral("剪切"), QStringLiteral("复制"),
                                        QStringLiteral("粘贴"), QString(), QStringLiteral("朗读单词"),
                                        QStringLiteral("从这里开始朗读"), QStringLiteral("纠正发音…"), QStringLiteral("查词"),
                                        QString(), QStringLiteral("打开文件…")}));
    const bool sel = c.withSelection;
    // Only the first two items, cut and copy, depend on the selection. The list has ten entries
    // because the separators at positions 3 and 8 are in it.
    EXPECT_EQ(menu->enabled, (QList<bool>{sel, sel, true, true, true, true, true, true, true, true}));
    // Holds for presses on the tree and the start button as well: they must not draw the focus
    // away.
    EXPECT_TRUE(work().textBox->hasFocus());
  }
}

TEST_F(TextBoxMenuTest, RightPressIsConsumedSoTheCaretStays) {
  Select(3, 3);
  RightPressCounter viewportPresses(work().textBox->viewport());
  RightPressCounter treePresses(work().articleTree->viewport());
  ASSERT_TRUE(RightClick(work().textBox->viewport(), QPoint(400, 300)).has_value());
  // The second press needs the focus back in the text box, or the tree would get the press and no
  // menu would open.
  FocusTextBox();
  ASSERT_TRUE(RightClick(work().articleTree->viewport(), QPoint(50, 300)).has_value());
  EXPECT_EQ(viewportPresses.count, 0);
  EXPECT_EQ(treePresses.count, 0);
  EXPECT_EQ(work().textBox->textCursor().position(), 3);
  EXPECT_FALSE(work().textBox->textCursor().hasSelection());
}

TEST_F(TextBoxMenuTest, NoMenuWhileAnotherControlHasTheFocus) {
  work().articleTree->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([] { return work().articleTree->hasFocus(); }));
  RightPressCounter treePresses(work().articleTree->viewport());
  // The same point of the tree opened the menu in the test above; here only the focus differs.
  const std::optional<MenuState> menu = RightClick(work().articleTree->viewport(), QPoint(50, 300));
  EXPECT_FALSE(menu.has_value());
  // Without a menu the press is not swallowed and reaches the tree exactly once.
  EXPECT_EQ(treePresses.count, 1);
}

// The press that gives the text box the focus is not one made while it had
// it: no menu then, and the press reaches the text box; the next one opens it.
TEST_F(TextBoxMenuTest, NoMenuAtThePressThatGivesTheTextBoxTheFocus) {
  const std::pair<const char*, QWidget* (*)()> before[] = {
      {"Tree", [] { return static_cast<QWidget*>(work().articleTree); }},
      {"Button", [] { return static_cast<QWidget*>(Button(1002)); }}};
  for (const auto& [name, focused] : before) {
    SCOPED_TRACE(name);
    // Test programs run side by side on one display: when another one's
    // window takes the activation meanwhile, the press gave no focus; try
    // again then.
    bool pressGaveFocus = false;
    for (int attempt = 0; attempt < 5 && !pressGaveFocus; ++attempt) {
      FocusTextBox();  // the window active again after the last menu
      focused()->setFocus();
      ASSERT_TRUE(QTest::qWaitFor([&] { return focused()->hasFocus(); }));
      // A new counter for each attempt, so presses of a discarded attempt are not counted.
      RightPressCounter viewportPresses(work().textBox->viewport());
      const bool menu = RightClick(work().textBox->viewport(), QPoint(300, 200)).has_value();
      // Read after the click: only if the window is active and the text box focused was this the
      // press the test is about.
      pressGaveFocus = main().isActiveWindow() && work().textBox->hasFocus();
      if (!pressGaveFocus) continue;
      EXPECT_FALSE(menu);
      EXPECT_EQ(viewportPresses.count, 1);
      EXPECT_TRUE(RightClick(work().textBox->viewport(), QPoint(300, 200)).has_value());
      // Still 1: the second press opened the menu and was kept from the viewport.
      EXPECT_EQ(viewportPresses.count, 1);
    }
    // Fails when all five attempts were lost, so the test cannot pass without having checked
    // anything.
    EXPECT_TRUE(pressGaveFocus);
  }
}

struct ClipboardCase {
  const char* name;
  int command;
  // Equal values mean a caret without a selection, as in "Paste".
  int selStart, selEnd;
  const char* clipboardBefore;
  const char* expectedText;
  const char* expectedClipboard;
};

TEST_F(TextBoxMenuTest, ClipboardCommandsActOnTheTextBox) {
  const ClipboardCase cases[] = {
      {"Cut", 32771, 0, 6, "", "world, this is a test.", "Hello "},
      {"Copy", 32772, 6, 11, "", "Hello world, this is a test.", "world"},
      {"Paste", 32773, 5, 5, " there", "Hello there world, this is a test.", " there"},
      {"PasteOverSelection", 32773, 0, 5, "Bye", "Bye world, this is a test.", "Bye"}};
  for (const ClipboardCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Text and clipboard are set afresh because the case before changed them. In "Cut" characters
    // 0 to 6 are "Hello " with its space, so the text left begins at "world".
    work().textBox->setPlainText(QStringLiteral("Hello world, this is a test."));
    QApplication::clipboard()->setText(QString::fromUtf8(c.clipboardBefore));
    FocusTextBox();
    Select(c.selStart, c.selEnd);
    bool triggered = false;
    // The command is triggered from the callback, while the menu is open. The action is found by
    // its object name, the command number in decimal.
    OpenedWindowWatch watch(OpenedWindowWatch::Popup, [&](QWidget* w) {
      if (auto* action = w->findChild<QAction*>(QString::number(c.command))) {
        action->trigger();
        triggered = true;
      }
    });
    QTest::mouseClick(work().textBox->viewport(), Qt::RightButton, {}, QPoint(300, 200));
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.seen(); }, 1000));
    // Tells a menu without the action apart from a command that ran with the wrong result.
    EXPECT_TRUE(triggered);
    EXPECT_EQ(work().textBox->toPlainText(), QString::fromUtf8(c.expectedText));
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(c.expectedClipboard));
  }
}

}  // namespace
}  // namespace tovrin::test
