#include "rtf/rtf_code_pages.h"

namespace tovrin {

int CodePageOfCharset(int charset) {
  switch (charset) {
    case 0: return 1252;     // ANSI
    case 2: return 1252;     // Symbol: its bytes are kept as they are
    case 77: return 10000;   // Mac Roman
    case 78: return 10001;   // Mac Shift-JIS
    case 79: return 10003;   // Mac Hangul
    case 80: return 10008;   // Mac GB2312
    case 81: return 10002;   // Mac Big5
    case 83: return 10005;   // Mac Hebrew
    case 84: return 10004;   // Mac Arabic
    case 85: return 10006;   // Mac Greek
    case 86: return 10081;   // Mac Turkish
    case 87: return 10021;   // Mac Thai
    case 88: return 10029;   // Mac Central Europe
    case 89: return 10007;   // Mac Cyrillic
    case 128: return 932;    // Shift-JIS
    case 129: return 949;    // Hangul
    case 130: return 1361;   // Johab
    case 134: return 936;    // GB2312 / GBK
    case 136: return 950;    // Big5
    case 161: return 1253;   // Greek
    case 162: return 1254;   // Turkish
    case 163: return 1258;   // Vietnamese
    case 177: case 181: return 1255;  // Hebrew
    case 178: case 179: case 180: return 1256;  // Arabic
    case 186: return 1257;   // Baltic
    case 204: return 1251;   // Cyrillic
    case 222: return 874;    // Thai
    case 238: return 1250;   // Central Europe
    case 254: return 437;    // PC 437
    case 255: return 850;    // OEM
    default: return 0;
  }
}

int CodePageOfCharsetWord(std::string_view word) {
  if (word == "ansi") return 1252;
  if (word == "mac") return 10000;
  if (word == "pc") return 437;
  if (word == "pca") return 850;
  return 0;
}

}  // namespace tovrin
