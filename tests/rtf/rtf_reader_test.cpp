// The RTF reader on small documents of our own: what text comes out, in
// which formats, and that broken input still gives what can be read.
#include "rtf/rtf_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "core/text_codec.h"
#include "rtf/rtf_plain_text.h"
#include "rtf_recording_sink.h"
#include "temp_dir.h"

namespace tovrin {
namespace {

using test::CRecordingSink;

// The strings are std::string rather than char pointers so that a case can carry a NUL byte, as
// the one on control bytes does.
struct TextCase {
  const char* name;
  std::string rtf;
  std::string text;
};

// EXPECT lets the other cases run after one fails. All failures report this same line, so the name
// streamed in tells them apart.
void ExpectTexts(const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases) EXPECT_EQ(RtfToPlainText(c.rtf), c.text) << c.name;
}

// An empty header and the body "a" give {\rtf1 a}. After a header that ends in a font table the
// body follows the brace directly, so no stray space gets into the result.
std::string Doc(const std::string& header, const std::string& body) {
  // A space ends a control word; after a group it would be text.
  const bool afterGroup = !header.empty() && header.back() == '}';
  return "{\\rtf1" + header + (afterGroup ? "" : " ") + body + "}";
}

// Every fixture beside its plain-text twin: the code pages of Windows, DOS
// and the Mac, Unicode, \upr, special characters and a styled document.
TEST(RtfReader, FixturesGiveTheirPlainText) {
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TOVRIN_TEST_DATA "/rtf")) {
    if (entry.path().extension() != ".rtf") continue;
    std::filesystem::path twin = entry.path();
    twin.replace_extension(".txt");
    if (!std::filesystem::exists(twin)) continue;
    EXPECT_EQ(RtfToPlainText(test::ReadFile(entry.path().string())), test::ReadFile(twin.string()))
        << entry.path().filename();
    ++checked;
  }
  // Fixtures without a twin are passed over and not counted, and a directory without pairs would
  // compare nothing and pass, so the count has a floor.
  EXPECT_GE(checked, 20) << "the fixtures are missing";
}

TEST(RtfReader, CodePageComesFromFontThenDocument) {
  // One font for each way to a code page: \f0 by charset 134, which is 936; \f1 by charset 0,
  // which is 1252; \f2 by charset 1, which leaves it to the document; \f3 by \cpg1251, which beats
  // the charset 0 beside it.
  const std::string gbkFont = "{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}{\\f1\\fnil\\fcharset0 Arial;}"
                              "{\\f2\\fnil\\fcharset1 Default;}{\\f3\\cpg1251\\fcharset0 Cyr;}}";
  // Double-byte characters must be paired across escapes, plain characters and line ends. In 932
  // the bytes 95 5c make 表, and 5c is the backslash itself, so it may also come as an escaped
  // backslash. A space is no trail byte in 936, so the lead byte d6 becomes U+FFFD and the space
  // stays. The last expected text is split before its b because \x would take the b as one more
  // hex digit.
  ExpectTexts({
      {"ansicpg for text without a font", Doc("\\ansi\\ansicpg936", "\\'d6\\'d0"), "中"},
      {"default code page is 1252", Doc("\\ansi", "caf\\'e9"), "café"},
      {"fcharset over ansicpg", Doc("\\ansi\\ansicpg1252" + gbkFont, "\\f0\\'d6\\'d0"), "中"},
      {"fcharset 0 means 1252 even in a 936 file", Doc("\\ansi\\ansicpg936" + gbkFont, "\\f1\\'e9"), "é"},
      {"fcharset 1 follows the document", Doc("\\ansi\\ansicpg1253" + gbkFont, "\\f2\\'e1"), "α"},
      {"cpg over fcharset", Doc("\\ansi" + gbkFont, "\\f3\\'c6"), "Ж"},
      {"deff when no \\f is given", Doc("\\ansi\\deff0" + gbkFont, "\\'ce\\'c4"), "文"},
      {"plain returns to the default font", Doc("\\ansi\\deff1" + gbkFont, "\\f0\\'d6\\'d0\\plain\\'e9"), "中é"},
      {"pc is 437", Doc("\\pc", "\\'82\\'c4"), "é─"},
      {"pca is 850", Doc("\\pca", "\\'d0"), "ð"},
      {"mac is Mac Roman", Doc("\\mac", "\\'8e\\'a5"), "é•"},
      {"unknown code page reads as 1252", Doc("\\ansi\\ansicpg4242", "\\'e9"), "é"},
      {"unhexed 8-bit bytes in the code page", Doc("\\ansi\\ansicpg936", "\xd6\xd0\xce\xc4"), "中文"},
      {"a character split over two escapes", Doc("\\ansi\\ansicpg932", "\\'95\\'5c"), "表"},
      {"a trail byte written as a character", Doc("\\ansi\\ansicpg932", "\\'95\\\\\\'8e\\'a6"), "表示"},
      {"a letter as a trail byte", Doc("\\ansi\\ansicpg950", "\\'a4@"), "一"},
      {"a line end between lead and trail byte", Doc("\\ansi\\ansicpg936", "\\'d6\r\n\\'d0"), "中"},
      {"a lead byte alone", Doc("\\ansi\\ansicpg936", "\\'d6 x"), "\xEF\xBF\xBD x"},
      {"double-byte text in the \\dbch font", Doc("\\ansi\\ansicpg1252" + gbkFont,
       "\\loch\\f1\\hich\\af1\\dbch\\af0 {\\'d6\\'d0}{\\hich\\'e9}{\\loch x}"), "中éx"},
      {"\\f after \\dbch sets the double-byte font", Doc("\\ansi" + gbkFont, "\\dbch\\f0\\'ce\\'c4\\loch\\f1\\'e9"), "文é"},
      {"\\af after \\rtlch is not the double-byte font", Doc("\\ansi" + gbkFont,
       "\\loch\\f1\\dbch\\af0 {\\rtlch\\af1\\ltrch \\'d6\\'d0}"), "中"},
      {"plain forgets the \\dbch font", Doc("\\ansi" + gbkFont, "\\dbch\\af0\\plain\\'e9"), "é"},
      {"a byte the code page lacks", Doc("\\ansi\\ansicpg1253", "a\\'aab"), "a\xEF\xBF\xBD" "b"},
  });
}

TEST(RtfReader, UnicodeCharactersAndTheirFallbacks) {
  ExpectTexts({
      {"one fallback by default", Doc("", "\\u8212?x"), "—x"},
      {"fallback as an escape", Doc("", "\\u8212\\'97x"), "—x"},
      {"uc0 keeps what follows", Doc("", "\\uc0\\u8212 x"), "—x"},
      {"uc2 skips two escapes", Doc("", "\\uc2\\u20013\\'d6\\'d0x"), "中x"},
      {"uc applies to its group", Doc("", "{\\uc2\\u20013\\'d6\\'d0}\\u20013?x"), "中中x"},
      {"fallback cut short by the group end", Doc("", "{\\uc3\\u20013?}x"), "中x"},
      {"negative numbers are the upper half", Doc("", "\\u-3913?"), "\xEF\x82\xB7"},
      {"a surrogate pair", Doc("", "\\u-10179?\\u-8704?"), "😀"},
      {"a lone high surrogate", Doc("", "\\u-10179?x"), "\xEF\xBF\xBD" "x"},
      {"a lone low surrogate", Doc("", "x\\u-8704?"), "x\xEF\xBF\xBD"},
      {"a number past Unicode", Doc("", "\\u2000000?x"), "\xEF\xBF\xBD" "x"},
      {"u0 is nothing", Doc("", "a\\u0?b"), "ab"},
      {"fallback control word is dropped", Doc("", "\\u945\\lquote x"), "αx"},
  });
}

TEST(RtfReader, ContentOutsideTheBodyIsNotText) {
  ExpectTexts({
      {"font and colour tables", Doc("{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}", "body"), "body"},
      {"style sheet and info", Doc("{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}", "body"), "body"},
      {"headers and footers", Doc("", "{\\header head}{\\footerr foot}{\\headerf first}body"), "body"},
      {"unknown optional destination", Doc("", "a{\\*\\madeup{nested} text}b"), "ab"},
      {"known word behind \\*", Doc("", "a{\\*\\bkmkstart x}b"), "ab"},
      {"field instruction, not its result", Doc("", "{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt shown}}"), "shown"},
      {"picture data", Doc("", "a{\\pict\\pngblip 89504e47}b"), "ab"},
      {"binary data with braces", Doc("", "a\\bin4 {}\\xb"), "ab"},
      {"hidden text", Doc("", "a{\\v secret}b\\v hid\\v0 c"), "abc"},
      {"shape instructions, not the result", Doc("", "{\\shp{\\*\\shpinst{\\sp{\\sn x}{\\sv 1}}}{\\shprslt r}}"), "r"},
      {"duplicate picture for old readers", Doc("", "{\\*\\shppict{\\pict 00}}{\\nonshppict{\\pict 00}}t"), "t"},
      {"list numbering text is kept", Doc("", "{\\listtext 1.\\tab}item"), "1.\titem"},
      {"old list numbering definition", Doc("", "{\\*\\pn\\pnlvlblt{\\pntxtb x}}item"), "item"},
      {"upr reads the Unicode half", Doc("", "{\\upr{ansi}{\\*\\ud{\\u20013?}}}"), "中"},
      {"footnote text follows its mark", Doc("", "word{\\footnote note}."), "word note."},
      {"text after the document's end", "{\\rtf1 a}b", "ab"},
  });
}

TEST(RtfReader, ParagraphsLinesTabsAndSpecialCharacters) {
  // Each \cell gives a tab, the last in the row too, and \row gives the line end, hence the tab
  // before the newline. A bare line end in the file is dropped, but a backslash before it turns it
  // into a paragraph end.
  ExpectTexts({
      {"par", Doc("", "a\\par b"), "a\nb"},
      {"backslash before a line end", Doc("", "a\\\nb"), "a\nb"},
      {"line", Doc("", "a\\line b"), "a\nb"},
      {"tab", Doc("", "a\\tab b"), "a\tb"},
      {"table cells and rows", Doc("", "\\trowd a\\cell b\\cell\\row c"), "a\tb\t\nc"},
      {"section and page", Doc("", "a\\sect b\\page c"), "a\nb\nc"},
      {"line ends in the file are nothing", Doc("", "wo\r\nrd"), "word"},
      {"quotes and dashes", Doc("", "\\lquote\\rquote\\ldblquote\\rdblquote\\emdash\\endash\\bullet"),
       "‘’“”—–•"},
      {"spaces", Doc("", "\\emspace\\enspace\\qmspace\\~"), "\u2003\u2002\u2005\u00A0"},
      {"escaped characters", Doc("", "\\{\\}\\\\"), "{}\\"},
      {"optional hyphen and marks vanish", Doc("", "hy\\-phen\\ltrmark\\rtlmark\\zwbo"), "hyphen"},
      {"non-breaking hyphen", Doc("", "a\\_b"), "a\u2011b"},
  });
}

TEST(RtfReader, MalformedInputGivesWhatCanBeRead) {
  std::string deep(100000, '{');
  // Ten levels past the limit, closed again by as many braces. The reader has to count the groups
  // it skips, or it could not tell that the b after them belongs to the body.
  std::string many(kMaxRtfGroupDepth + 10, '{');
  std::string closeMany(kMaxRtfGroupDepth + 10, '}');
  ExpectTexts({
      {"empty input", "", ""},
      {"not RTF at all", "just text", "just text"},
      {"stray closing braces", "{\\rtf1 a}}} b}", "a b"},
      {"unclosed groups", "{\\rtf1 a{\\b b{\\i c", "abc"},
      {"cut inside a control word", "{\\rtf1 a\\pa", "a"},
      {"cut inside an escape", "{\\rtf1\\ansicpg936 a\\'d", "a"},
      {"escape with one digit", "{\\rtf1 a\\'dx", "ax"},
      {"a lone backslash at the end", "{\\rtf1 a\\", "a"},
      {"escape without digits", "{\\rtf1 a\\'zz", "azz"},
      {"huge parameters", Doc("", "\\fs99999999999999\\li-99999999999\\uc99999999999 \\u99999999999?a"),
       "\xEF\xBF\xBD"},
      {"bin past the end", Doc("", "a\\bin99999999999 xyz"), "a"},
      {"negative bin", Doc("", "a\\bin-5 b"), "ab"},
      {"a very long control word", Doc("", "a\\" + std::string(5000, 'x') + " b"), "ab"},
      {"nesting past the limit is skipped whole", Doc("", "a" + many + "deep" + closeMany + "b"), "ab"},
      {"a hundred thousand open groups", "{\\rtf1 a" + deep + "b", "a"},
      {"NUL and control bytes", Doc("", std::string("a\0b\x01\x7f", 5) + "c"), "ab\x7f" "c"},
  });
}

// Random bytes and random RTF-like token soup: the reader ends, says End
// once, and gives valid UTF-8.
TEST(RtfReader, JunkNeverBreaksTheReader) {
  static const char* kPieces[] = {"{", "}", "\\", "\\'", "\\'d6", "\\u", "-", "99999", "\\uc",
                                  "\\bin", "\\*", "\\pict", "\\fonttbl", "\\upr", "\\f", "\\fcharset",
                                  "128", "\\ansicpg", "936", ";", " ", "a", "\xff", "\\par", "\\v"};
  // The seed is fixed and the numbers are cut down with %, not with a standard distribution, whose
  // results may differ between libraries. A failing round can so be repeated with the same input.
  std::mt19937 random(11);
  for (int round = 0; round < 300; ++round) {
    // Rounds divisible by three use raw bytes, the others pieces, and odd rounds start with a
    // header. Rounds 0 to 3 already cover all four combinations.
    std::string input = round % 2 ? "{\\rtf1" : "";
    const int length = static_cast<int>(random() % 400);
    for (int i = 0; i < length; ++i) {
      if (round % 3 == 0) input += static_cast<char>(random() % 256);
      else input += kPieces[random() % std::size(kPieces)];
    }
    CRecordingSink sink;
    ReadRtf(input, sink);
    EXPECT_EQ(sink.ends, 1) << "round " << round;
    EXPECT_TRUE(IsValidUtf8(sink.plain)) << "round " << round;
  }
}

TEST(RtfReader, CharacterFormatsFollowGroups) {
  CRecordingSink sink;
  // The colour table opens with a bare semicolon, the empty entry 0, so \cf1 is red and
  // \highlight2 is blue. The name of \f1 is written as bytes of its own charset 134 and must come
  // out as 宋体, though the document names no code page.
  ReadRtf("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
          "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
          "\\f0\\fs20 plain {\\b bold {\\i both}} {\\ul under\\ulnone gone} {\\strike struck} "
          "{\\f1\\fs48 big} {\\cf1\\highlight2 red on blue} {\\super up}{\\sub down} after}",
          sink);
  struct Expect {
    const char* text;
    bool bold, italic, underline, strike;
    int size;
    const char* family;
  };
  // FormatOf returns the first run that contains the word, so the words must not occur in one
  // another. "both" takes its bold from the group around it, and "after" must show nothing of the
  // groups before it.
  const Expect cases[] = {
      {"plain", false, false, false, false, 20, "Arial"},
      {"bold", true, false, false, false, 20, "Arial"},
      {"both", true, true, false, false, 20, "Arial"},
      {"under", false, false, true, false, 20, "Arial"},
      {"gone", false, false, false, false, 20, "Arial"},
      {"struck", false, false, false, true, 20, "Arial"},
      {"big", false, false, false, false, 48, "宋体"},
      {"after", false, false, false, false, 20, "Arial"},
  };
  for (const Expect& e : cases) {
    const RtfCharFormat* f = sink.FormatOf(e.text);
    // The checks below read through f, so a missing run has to end the test here.
    ASSERT_NE(f, nullptr) << e.text;
    EXPECT_EQ(f->bold, e.bold) << e.text;
    EXPECT_EQ(f->italic, e.italic) << e.text;
    EXPECT_EQ(f->underline, e.underline) << e.text;
    EXPECT_EQ(f->strike, e.strike) << e.text;
    EXPECT_EQ(f->fontSizeHalfPoints, e.size) << e.text;
    EXPECT_EQ(f->fontFamily, e.family) << e.text;
  }
  const RtfCharFormat* coloured = sink.FormatOf("red on blue");
  ASSERT_NE(coloured, nullptr);
  EXPECT_EQ(coloured->color, (RtfColor{255, 0, 0}));
  EXPECT_EQ(coloured->background, (RtfColor{0, 0, 255}));
  // Without \cf the colour is left unset, which is not the same as black.
  EXPECT_FALSE(sink.FormatOf("plain")->color.has_value());
  EXPECT_EQ(sink.FormatOf("up")->verticalAlign, RtfVerticalAlign::Superscript);
  EXPECT_EQ(sink.FormatOf("down")->verticalAlign, RtfVerticalAlign::Subscript);
}

TEST(RtfReader, ParagraphFormatsUntilPard) {
  CRecordingSink sink;
  // A paragraph gets the format in force at its \par. "inside" therefore ends up right-aligned by
  // the earlier \qr, which no \pard has cancelled yet.
  ReadRtf("{\\rtf1\\qc\\li720\\ri360\\fi-240\\sb120\\sa60 first\\par second\\par"
          "\\pard\\qr right\\par{\\qj inside}\\par\\pard\\li100 last}",
          sink);
  // There are five paragraphs of text but four \par. The last one has none, so its format arrives
  // through End.
  ASSERT_EQ(sink.paragraphs.size(), 4u);
  const RtfParaFormat& first = sink.paragraphs[0];
  EXPECT_EQ(first.alignment, RtfAlignment::Centre);
  EXPECT_EQ(first.leftIndent, 720);
  EXPECT_EQ(first.rightIndent, 360);
  EXPECT_EQ(first.firstLineIndent, -240);
  EXPECT_EQ(first.spaceBefore, 120);
  EXPECT_EQ(first.spaceAfter, 60);
  EXPECT_EQ(sink.paragraphs[1], first) << "formats carry on to the next paragraph";
  EXPECT_EQ(sink.paragraphs[2].alignment, RtfAlignment::Right);
  EXPECT_EQ(sink.paragraphs[2].leftIndent, 0) << "\\pard resets";
  EXPECT_EQ(sink.paragraphs[3].alignment, RtfAlignment::Right) << "the group's \\qj ended with it";
  EXPECT_EQ(sink.lastParagraph, (RtfParaFormat{.leftIndent = 100}));
  EXPECT_EQ(sink.plain, "first\nsecond\nright\ninside\nlast");
}

TEST(RtfReader, PicturesInTheOrderMet) {
  CRecordingSink sink;
  // Six \pict groups give four pictures: the one in \nonshppict repeats the one in \shppict, and
  // the header is outside the body. Spaces and line ends between hex digits do not count, so the
  // first yields 89 50 4e 47. \bin3 supplies three raw bytes in place of digits.
  ReadRtf("{\\rtf1 a{\\pict{\\*\\picprop{\\sp{\\sn x}}}\\pngblip\\picwgoal1440\\pichgoal720\\picscalex50"
          " 89 50\r\n4e 47}b{\\*\\shppict{\\pict\\jpegblip\\bin3 \xff\xd8\xff}}{\\nonshppict{\\pict\\wmetafile8 00}}"
          "{\\header{\\pict\\pngblip 00}}{\\pict\\emfblip 0102}{\\pict\\pngblip 8}c}",
          sink);
  ASSERT_EQ(sink.pictures.size(), 4u);
  EXPECT_EQ(sink.pictures[0].format, RtfPictureFormat::Png);
  EXPECT_EQ(sink.pictures[0].data, "\x89PNG");
  EXPECT_EQ(sink.pictures[0].widthGoal, 1440);
  EXPECT_EQ(sink.pictures[0].heightGoal, 720);
  EXPECT_EQ(sink.pictures[0].scaleX, 50);
  // No \picscaley is given, so the default of 100 percent stands.
  EXPECT_EQ(sink.pictures[0].scaleY, 100);
  EXPECT_EQ(sink.pictures[1].format, RtfPictureFormat::Jpeg);
  EXPECT_EQ(sink.pictures[1].data, "\xff\xd8\xff");
  EXPECT_EQ(sink.pictures[2].format, RtfPictureFormat::Other);
  EXPECT_EQ(sink.pictures[2].data, std::string("\x01\x02"));
  EXPECT_EQ(sink.pictures[3].data, "") << "half a byte is no byte";
  EXPECT_EQ(sink.plain, "abc");
}

TEST(RtfReader, RecognisesRtfByItsStart) {
  struct Case { const char* name; std::string bytes; bool rtf; };
  // White space or a byte-order mark may stand before {\rtf, but other text may not, and the case
  // of the letters counts.
  const Case cases[] = {
      {"plain header", "{\\rtf1\\ansi x}", true},
      {"leading white space", " \r\n{\\rtf1 x}", true},
      {"byte-order mark", "\xEF\xBB\xBF{\\rtf1}", true},
      {"text mentioning rtf", "see {\\rtf1}", false},
      {"group without rtf", "{\\ansi}", false},
      {"upper case", "{\\RTF1}", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(LooksLikeRtf(c.bytes), c.rtf) << c.name;
}

}  // namespace
}  // namespace tovrin
