// The help window's rich-text box on real RTF files: loading, formats,
// pictures with their storage names, no context menu, copying.
#include "library/ole_rich_edit_ctrl.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include "temp_dir.h"

namespace tovrin {
namespace {

using test::TempDir;
using test::WriteFile;

// RTF carries picture data as hex digits, so image bytes can be pasted into the test text in this
// form.
std::string Hex(const QByteArray& bytes) { return bytes.toHex().toStdString(); }

// Encodes an 8 by 6 picture of one colour in memory, so the tests need no image files and know the
// size and colour to expect.
QByteArray ImageBytes(const char* format, QColor colour) {
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// The names of the images placed in the text, in order.
QStringList ImageNames(QTextDocument* doc) {
  QStringList names;
  // An image sits in the text as a fragment of its own with an image format, so walking the
  // fragments block by block gives the names in reading order.
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat())
        names << it.fragment().charFormat().toImageFormat().name();
  return names;
}

class RichEditTest : public ::testing::Test {
 protected:
  // Returns the full path, so that the call can be passed straight to StreamInRtfFile.
  std::string Write(const std::string& name, const std::string& rtf) {
    WriteFile(dir.File(name), rtf);
    return dir.File(name);
  }
  TempDir dir;
  COleRichEditCtrl box{nullptr};
};

TEST_F(RichEditTest, LoadReplacesTheWholeTextAndCountsIt) {
  // The answer is the length of the plain text, where \par counts as one line break: 10 + 1 + 11 =
  // 22 here.
  const int first = box.StreamInRtfFile(Write("a.rtf", "{\\rtf1 First file\\par second line}"));
  EXPECT_EQ(box.toPlainText(), QStringLiteral("First file\nsecond line"));
  EXPECT_EQ(first, box.toPlainText().size());
  // In code page 936 two bytes make one Chinese character, so the four escaped bytes must count as
  // 2.
  const int second = box.StreamInRtfFile(Write("b.rtf", "{\\rtf1\\ansi\\ansicpg936 \\'d6\\'d0\\'ce\\'c4}"));
  EXPECT_EQ(box.toPlainText(), QStringLiteral("中文"));
  EXPECT_EQ(second, 2);
}

// The old text may be cleared only once the new file could be read. A folder is tried too, since
// its path exists but has no text to read.
TEST_F(RichEditTest, UnreadableFileAnswersMinusOneAndKeepsTheText) {
  box.setPlainText(QStringLiteral("kept"));
  EXPECT_EQ(box.StreamInRtfFile(dir.File("missing.rtf")), -1);
  EXPECT_EQ(box.StreamInRtfFile(dir.path()), -1) << "a folder";
  EXPECT_EQ(box.toPlainText(), QStringLiteral("kept"));
}

TEST_F(RichEditTest, FormatsReachTheDocument) {
  // \fs counts half points, so 32 means 16 points. \cf1 is the first colour after the empty
  // default entry, the one with 200, 10, 20.
  box.StreamInRtfFile(Write("f.rtf",
      "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red200\\green10\\blue20;}"
      "\\pard\\qc\\f0\\fs32 {\\b Title}\\par\\pard\\li1440 {\\i slanted} {\\ul\\cf1 red} {\\f1 mono}}"));
  QTextDocument* doc = box.document();
  auto formatAt = [doc](const QString& text) {
    // The cursor comes back with the found text selected, and its format is that of the last
    // selected character.
    QTextCursor c = doc->find(text);
    EXPECT_FALSE(c.isNull()) << text.toStdString();
    return c.charFormat();
  };
  EXPECT_EQ(formatAt("Title").fontWeight(), QFont::Bold);
  EXPECT_EQ(formatAt("Title").fontPointSize(), 16.0);
  EXPECT_TRUE(formatAt("slanted").fontItalic());
  EXPECT_TRUE(formatAt("red").fontUnderline());
  EXPECT_EQ(formatAt("red").foreground().color(), QColor(200, 10, 20));
  EXPECT_EQ(formatAt("mono").fontFamilies().toStringList(), QStringList{"Courier New"});
  // The mask drops the vertical alignment bits, leaving the horizontal part to compare.
  EXPECT_EQ(doc->findBlock(doc->find("Title").position()).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);
  // At 96 pixels to the inch, 1440 twips give a margin of 96.
  EXPECT_EQ(doc->findBlock(doc->find("slanted").position()).blockFormat().leftMargin(), 96.0)
      << "1440 twips are one inch";
}

TEST_F(RichEditTest, PicturesTakeStorageNamesFromOneCount) {
  const QByteArray png = ImageBytes("PNG", Qt::red);
  const QByteArray jpeg = ImageBytes("JPEG", Qt::blue);
  // Three pictures: a good PNG, four bytes that are no image, and a JPEG inside a \shppict group.
  const std::string rtf = "{\\rtf1 a{\\pict\\pngblip\\picwgoal1500\\pichgoal750 " + Hex(png) +
                          "}b{\\pict\\pngblip 0badc0de}c{\\*\\shppict{\\pict\\jpegblip " + Hex(jpeg) + "}}d}";
  const std::string path = Write("p.rtf", rtf);
  box.StreamInRtfFile(path);
  QTextDocument* doc = box.document();
  EXPECT_EQ(ImageNames(doc), (QStringList{"REOLEStorage1", "REOLEStorage3"}))
      << "the broken picture took 2 and shows nothing";
  const QImage first = doc->resource(QTextDocument::ImageResource, QUrl("REOLEStorage1")).value<QImage>();
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first.size(), QSize(8, 6));
  EXPECT_EQ(first.pixelColor(3, 3), QColor(Qt::red));
  // The broken picture uses up its number, but no image is stored under that name.
  EXPECT_TRUE(doc->resource(QTextDocument::ImageResource, QUrl("REOLEStorage2")).isNull());

  QTextCursor c(doc);
  // The text runs a, picture, b, c, picture, d, and a picture takes one character. Selecting from
  // 1 to 2 therefore picks the first picture.
  c.setPosition(1);
  c.setPosition(2, QTextCursor::KeepAnchor);
  const QTextImageFormat placed = c.charFormat().toImageFormat();
  // 1440 twips are 96 pixels, so 15 twips make one: 1500 / 15 = 100 and 750 / 15 = 50. The size
  // comes from the file, not from the 8 by 6 image.
  EXPECT_EQ(placed.width(), 100.0);   // 1500 twips
  EXPECT_EQ(placed.height(), 50.0);

  box.StreamInRtfFile(path);  // a reload goes on counting
  // The second load uses 4, 5 and 6, with 5 going to the broken picture, so its names do not clash
  // with those of the first load.
  EXPECT_EQ(ImageNames(doc), (QStringList{"REOLEStorage4", "REOLEStorage6"}));
  EXPECT_EQ(box.oleCallback.storageCount, 6);
  EXPECT_EQ(box.toPlainText().size(), 6) << "two pictures and four letters";
}

TEST_F(RichEditTest, RightClickShowsNoMenuAndTypingChangesNothing) {
  box.StreamInRtfFile(Write("m.rtf", "{\\rtf1 Some help text}"));
  box.resize(300, 200);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  QTest::mouseClick(box.viewport(), Qt::RightButton, {}, QPoint(20, 10));
  // The menu event is sent by hand as well, so the test does not depend on the simulated click
  // producing one.
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(20, 10), box.viewport()->mapToGlobal(QPoint(20, 10)));
  QApplication::sendEvent(box.viewport(), &menuEvent);
  // Gives a menu that opens through the event loop time to appear before the check.
  QTest::qWait(50);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

  box.setFocus();
  QTest::keyClicks(&box, "typed");
  QTest::keyClick(&box, Qt::Key_Backspace);
  EXPECT_EQ(box.toPlainText(), QStringLiteral("Some help text"));
}

TEST_F(RichEditTest, SelectedTextCanBeCopied) {
  box.StreamInRtfFile(Write("c.rtf", "{\\rtf1\\ansi\\ansicpg936 Copy \\'d6\\'d0 me}"));
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  box.activateWindow();
  box.setFocus();
  // Empties the clipboard so that text left from before cannot make the test pass.
  QApplication::clipboard()->clear();
  QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
  // Waits for the text, since the clipboard may change a little after the key press.
  EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::clipboard()->text() == QStringLiteral("Copy 中 me"); }))
      << QApplication::clipboard()->text().toStdString();
}

}  // namespace
}  // namespace tovrin
