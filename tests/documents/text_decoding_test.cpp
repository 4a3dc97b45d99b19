/*
 * Checks how bytes of unknown encoding become UTF-8 text. Sample texts in several scripts are
 * encoded with test::EncodeText and handed to DecodeText, which must give back the same text and
 * say whether a byte order mark, valid UTF-8 or detection settled the encoding, or give nothing
 * for binary data. The other tests cover the steps for web pages: finding the charset a page
 * declares, mapping charset names to iconv names, and DecodeHtml, where a declaration outranks a
 * guess but not valid UTF-8.
 */
#include "documents/text_decoding.h"

#include <gtest/gtest.h>

#include <random>

#include "documents/html_reader.h"
#include "encode_text.h"

namespace tovrin {
namespace {

const std::string kSimplified =
    "学习英语最好的方法是每天坚持朗读。我们可以先听录音，然后跟着读，注意每个单词的发音和句子的语调。"
    "坚持一个月以后，你会发现自己的口语有了很大的进步。\n";
const std::string kTraditional =
    "學習英語最好的方法是每天堅持朗讀。我們可以先聽錄音，然後跟著讀，注意每個單詞的發音和句子的語調。"
    "堅持一個月以後，你會發現自己的口語有了很大的進步。\n";
const std::string kJapanese =
    "毎日英語の文章を声に出して読むことは、発音を良くするための一番よい方法です。"
    "まず録音を聞いて、それから一緒に読んでみましょう。\n";
const std::string kRussian =
    "Каждый день читайте вслух английские тексты. Сначала послушайте запись, а потом повторяйте "
    "за диктором, обращая внимание на произношение и интонацию каждого предложения.\n";
const std::string kKorean =
    "매일 영어 문장을 소리 내어 읽는 것이 발음을 좋게 하는 가장 좋은 방법입니다. 먼저 녹음을 듣고 "
    "따라 읽어 보세요. 한 달이 지나면 말하기 실력이 크게 좋아진 것을 알게 될 것입니다.\n";
// The curly quotes, the dash and the euro sign have bytes from 0x80 to 0x9F in Windows-1252, where
// ISO-8859-1 has control codes (“ is 0x93, € is 0x80), so the Windows-1252 case fails if the bytes
// are read as Latin-1.
const std::string kWestern =
    "“Don’t stop reading,” she said – it’s the café’s naïve façade, and the menu costs 5 € à la carte. "
    "Señor Müller’s résumé was on the table.\n";
// Plain ASCII is valid UTF-8 as well, so the ASCII case expects the source Utf8, not Detected.
const std::string kEnglish = "The quick brown fox jumps over the lazy dog.\nRead it aloud, twice.\n";
// Too little Chinese for uchardet alone, which takes it for Windows-1252.
const std::string kEnglishLesson =
    "Reading practice 阅读练习\nTom gets up at six every morning. He reads English for half an hour before "
    "breakfast.\nNew words: breakfast 早餐 half 一半\n";


TEST(TextDecoding, RecognisesEachEncoding) {
  struct Case { const char* name; std::string bytes; std::string text; EncodingSource source; };
  // The UTF-32LE mark is built with its length because it holds two NULs: as a plain C string it
  // would end after FF FE, which is the UTF-16LE mark. So the case also fails if the shorter mark
  // is accepted before the longer one is tried. The emoji has no code in GBK and takes four bytes
  // in GB18030, which keeps plain GBK from passing that case.
  const Case cases[] = {
      {"UTF-8", kSimplified, kSimplified, EncodingSource::Utf8},
      {"ASCII", kEnglish, kEnglish, EncodingSource::Utf8},
      {"UTF-8 with BOM", "\xEF\xBB\xBF" + kWestern, kWestern, EncodingSource::ByteOrderMark},
      {"UTF-16LE with BOM", test::EncodeText(kSimplified, "UTF-16LE").insert(0, "\xFF\xFE"), kSimplified, EncodingSource::ByteOrderMark},
      {"UTF-16BE with BOM", test::EncodeText(kRussian, "UTF-16BE").insert(0, "\xFE\xFF"), kRussian, EncodingSource::ByteOrderMark},
      {"UTF-32LE with BOM", test::EncodeText(kKorean, "UTF-32LE").insert(0, std::string("\xFF\xFE\0\0", 4)), kKorean, EncodingSource::ByteOrderMark},
      {"UTF-16LE English, no BOM", test::EncodeText(kEnglish, "UTF-16LE"), kEnglish, EncodingSource::Detected},
      {"UTF-16BE Chinese with a line break, no BOM", test::EncodeText(kSimplified, "UTF-16BE"), kSimplified, EncodingSource::Detected},
      {"UTF-16LE Chinese alone, no BOM", test::EncodeText("学习英语最好的方法是每天坚持朗读。", "UTF-16LE"), "学习英语最好的方法是每天坚持朗读。", EncodingSource::Detected},
      {"GBK", test::EncodeText(kSimplified, "GBK"), kSimplified, EncodingSource::Detected},
      {"GB18030 beyond GBK", test::EncodeText(kSimplified + "😀\n", "GB18030"), kSimplified + "😀\n", EncodingSource::Detected},
      {"Big5", test::EncodeText(kTraditional, "BIG5"), kTraditional, EncodingSource::Detected},
      {"Windows-1252", test::EncodeText(kWestern, "CP1252"), kWestern, EncodingSource::Detected},
      {"Shift_JIS", test::EncodeText(kJapanese, "SHIFT_JIS"), kJapanese, EncodingSource::Detected},
      {"EUC-KR", test::EncodeText(kKorean, "EUC-KR"), kKorean, EncodingSource::Detected},
      {"Windows-1251", test::EncodeText(kRussian, "CP1251"), kRussian, EncodingSource::Detected},
      {"KOI8-R", test::EncodeText(kRussian, "KOI8-R"), kRussian, EncodingSource::Detected},
      {"GBK, an English lesson with a few Chinese words", test::EncodeText(kEnglishLesson, "GBK"), kEnglishLesson,
       EncodingSource::Detected},
  };
  for (const Case& c : cases) {
    const std::optional<DecodedText> decoded = DecodeText(c.bytes);
    // A missing result ends the whole test, because the next lines dereference it; a wrong text or
    // source lets the remaining cases run.
    ASSERT_TRUE(decoded) << c.name;
    EXPECT_EQ(decoded->utf8, c.text) << c.name << " read as " << decoded->encoding;
    EXPECT_EQ(decoded->source, c.source) << c.name;
  }
}

TEST(TextDecoding, BinaryDataIsNoText) {
  // The standard fixes the output of mt19937 for a given seed, so the noise is the same in each
  // run.
  std::mt19937 random(7);
  std::string noise(65536, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  struct Case { const char* name; std::string bytes; };
  // Apart from the random bytes these are valid UTF-8, since NUL, 0x01 and 0x7F are ASCII, so a
  // validity check alone would accept them. The ELF literal is split after \x7f because E is a hex
  // digit and would be read as part of the escape.
  const Case cases[] = {
      {"random bytes", noise},
      {"zeros", std::string(1000, '\0')},
      {"an ELF header", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0", 16)},
      {"control codes", std::string(200, '\x01') + "text"},
      {"text with a NUL in it", std::string("one\0two three four five six seven", 34)},
  };
  for (const Case& c : cases) EXPECT_FALSE(DecodeText(c.bytes)) << c.name;
}

// The byte order mark settles the encoding, so one bad byte does not make the data binary: FF,
// which never occurs in UTF-8, becomes U+FFFD (EF BF BD), the text around it stays, and the mark
// is dropped.
TEST(TextDecoding, BadBytesInAKnownEncodingBecomeReplacements) {
  const std::optional<DecodedText> decoded = DecodeText("\xEF\xBB\xBF" "ok \xFF end");
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->utf8, "ok \xEF\xBF\xBD end");
}

TEST(TextDecoding, CharsetNamesMapToTheirWindowsSupersets) {
  struct Case { const char* charset; const char* iconv; };
  const Case cases[] = {{"gb2312", "GB18030"}, {"GBK", "GB18030"}, {"Big5", "CP950"}, {"ISO-8859-1", "CP1252"},
                        {"Shift_JIS", "CP932"}, {"EUC-KR", "CP949"}, {"utf-8", "UTF-8"}, {"koi8-r", "KOI8-R"}};
  for (const Case& c : cases) EXPECT_EQ(IconvNameForCharset(c.charset), c.iconv) << c.charset;
}

TEST(TextDecoding, APageDeclaresItsCharset) {
  struct Case { const char* name; std::string head; std::string charset; };
  // The name comes back as the page spells it, not mapped for iconv: windows-1252 does not become
  // CP1252 here. An empty string means no declaration.
  const Case cases[] = {
      {"meta charset", "<html><head><meta charset=\"gbk\"><title>x</title>", "gbk"},
      {"unquoted", "<meta charset=big5>", "big5"},
      {"http-equiv", "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">", "windows-1252"},
      {"XML declaration", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><html>", "Shift_JIS"},
      {"none", "<html><head><title>x</title></head>", ""},
      {"meta inside a comment", "<!-- <meta charset=\"gbk\"> --><p>x</p>", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DeclaredCharset(c.head), c.charset) << c.name;
}

TEST(TextDecoding, TheDeclaredCharsetWinsOverAGuess) {
  // Short Latin-1 text: too little for uchardet to be sure; the page says 1252.
  const std::string bytes = "<meta charset=\"windows-1252\"><p>Caf\xE9</p>";
  // E9 opens a three-byte sequence in UTF-8 and "<" cannot continue it, so these bytes are not
  // valid UTF-8 and the declaration has to decide.
  const std::optional<std::string> html = DecodeHtml(bytes);
  ASSERT_TRUE(html);
  EXPECT_NE(html->find("Café"), std::string::npos) << *html;
  // Valid UTF-8 is not a guess: a wrong declaration does not spoil it.
  EXPECT_EQ(DecodeHtml("<meta charset=\"iso-8859-1\"><p>Café</p>").value(), "<meta charset=\"iso-8859-1\"><p>Café</p>");
}

}  // namespace
}  // namespace tovrin
