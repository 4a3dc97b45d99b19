/*
 * Converts text between UTF-8, UTF-16 and the encodings iconv knows. Strict conversions run
 * through Convert and give nothing at the first bad input; forgiving ones put in U+FFFD and go on.
 * DecodeUtf8 is shared by the UTF-16 conversion, the validity check and code page 65001, while the
 * tables of other encodings come from iconv. A CodePageDecoder keeps one descriptor open for its
 * lifetime, and AppendForgiving resets it before each piece so that no state carries over from one
 * text to the next.
 */
#include "core/text_codec.h"

#include <iconv.h>

#include <cerrno>

namespace tovrin {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at bytes[i]; advances i. Returns kReplacement
// (advancing one byte) for an invalid, overlong or truncated sequence.
char32_t DecodeUtf8(std::string_view bytes, size_t& i, bool* valid) {
  const auto b0 = static_cast<unsigned char>(bytes[i]);
  int extra;
  char32_t cp;
  if (b0 < 0x80) { ++i; return b0; }
  if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; }
  else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; }
  else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; }
  else { ++i; *valid = false; return kReplacement; }
  // i + extra is the index of the last continuation byte, so it must lie below the size: with E4
  // BD as the whole text, extra is 2 and 0 + 2 reaches the size of 2.
  if (i + extra >= bytes.size()) {  // truncated sequence
    ++i; *valid = false; return kReplacement;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(bytes[i + k]);
    // Just the lead byte is consumed, so the byte that broke the sequence is decoded again on its
    // own: E4 41 42 gives U+FFFD, then "A" and "B".
    if ((b & 0xC0) != 0x80) { ++i; *valid = false; return kReplacement; }
    cp = (cp << 6) | (b & 0x3F);
  }
  // The smallest code point that needs each number of continuation bytes. C0 80 decodes to 0,
  // which is below 0x80, so it is refused as overlong.
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i; *valid = false; return kReplacement;
  }
  i += extra + 1;
  return cp;
}

std::optional<std::string> Convert(const char* to, const char* from, std::string_view in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // A first guess at the size; the E2BIG branch doubles it as often as needed.
  std::string out(in.size() * 2 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  size_t done = 0;
  bool ok = true;
  while (srcLeft > 0) {
    // resize may move the buffer, so dst is derived again from done on each round. iconv itself
    // has advanced src and srcLeft, so the conversion resumes where it stopped.
    char* dst = out.data() + done;
    size_t dstLeft = out.size() - done;
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) {
      done = out.size() - dstLeft;
      if (errno == E2BIG) { out.resize(out.size() * 2); continue; }
      ok = false;  // EILSEQ or EINVAL: not valid in the source code page
      break;
    }
    done = out.size() - dstLeft;
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  out.resize(done);
  return out;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough for the whole result: a byte yields at most one unit, and a four-byte sequence yields
  // two.
  out.reserve(utf8.size());
  bool valid = true;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = DecodeUtf8(utf8, i, &valid);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      // U+1F600 less 0x10000 is 0xF600; its upper bits are 0x3D and its lower ten 0x200, giving
      // the pair D83D DE00.
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size() * 3);
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t cp = utf16[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() &&
        utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      // The reverse sum: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200, which is U+1F600. The
      // second unit is skipped here because it has been used.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsValidUtf8(std::string_view bytes) {
  bool valid = true;
  // DecodeUtf8 clears the flag but does not set it, so it must start as true; the loop ends at the
  // first bad sequence.
  for (size_t i = 0; i < bytes.size() && valid;) DecodeUtf8(bytes, i, &valid);
  return valid;
}

std::optional<std::string> Cp936ToUtf8(std::string_view bytes) {
  return Convert("UTF-8", "CP936", bytes);
}

std::optional<std::string> Utf8ToCp936(std::string_view utf8) {
  return Convert("CP936", "UTF-8", utf8);
}

}  // namespace tovrin

namespace tovrin {

std::string IconvCodePageName(int codePage) {
  switch (codePage) {
    case 437: case 737: case 775: case 850: case 852: case 855: case 857:
    case 860: case 861: case 862: case 863: case 864: case 865: case 866:
    case 869: case 932: case 936: case 949: case 950:
      return "CP" + std::to_string(codePage);
    case 874: return "WINDOWS-874";
    case 1361: return "JOHAB";
    case 20127: return "ASCII";
    case 20932: return "EUC-JP";
    case 20936: return "GB2312";
    case 51949: return "EUC-KR";
    case 54936: return "GB18030";
    case 65001: return "UTF-8";
    // Mac code pages glibc has; for the Far East ones the nearest Windows
    // table reads the common characters right.
    case 10000: return "MACINTOSH";
    case 10001: return "SHIFT_JIS";
    case 10002: return "BIG5";
    case 10003: return "EUC-KR";
    case 10007: return "MAC-CYRILLIC";
    case 10008: return "GB2312";
    case 10017: return "MACUKRAINIAN";
    case 10029: return "MAC-CENTRALEUROPE";
    case 10079: return "MAC-IS";
    default: break;
  }
  if (codePage >= 1250 && codePage <= 1258) return "CP" + std::to_string(codePage);
  // The part number is the page less 28590, so 28605 gives ISO-8859-15. Parts 10 and 12 are left
  // out and get the empty name.
  if (codePage >= 28591 && codePage <= 28606 && codePage != 28600 && codePage != 28602)
    return "ISO-8859-" + std::to_string(codePage - 28590);
  return {};
}

CodePageDecoder::CodePageDecoder(int codePage) : codePage_(codePage), cd_(nullptr) {
  std::string name = IconvCodePageName(codePage);
  iconv_t cd = name.empty() ? reinterpret_cast<iconv_t>(-1) : iconv_open("UTF-8", name.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // Changed along with the descriptor so that codePage() reports the table really in use.
    codePage_ = 1252;
    cd = iconv_open("UTF-8", "CP1252");
  }
  // iconv marks failure with -1; nullptr is stored instead, since the destructor and AppendUtf8
  // test cd_ as a plain pointer.
  cd_ = cd == reinterpret_cast<iconv_t>(-1) ? nullptr : cd;
}

CodePageDecoder::~CodePageDecoder() {
  if (cd_) iconv_close(static_cast<iconv_t>(cd_));
}

namespace {

// Decodes with an open descriptor: a byte that starts no valid character
// becomes U+FFFD and decoding goes on with the next byte.
void AppendForgiving(iconv_t cd, std::string_view bytes, std::string& out) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // a fresh shift state
  char* src = const_cast<char*>(bytes.data());
  size_t srcLeft = bytes.size();
  char buffer[1024];
  while (srcLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    const size_t result = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    // Saved at once, because the append below may allocate and change errno.
    const int error = errno;
    // Output made before a stop is kept whatever the cause, so a replacement character lands after
    // the good text that preceded it.
    out.append(buffer, sizeof buffer - dstLeft);
    if (result != static_cast<size_t>(-1)) break;
    if (error == E2BIG) continue;
    // EILSEQ (no such character) or EINVAL (cut short at the end), and
    // anything else: one replacement for the byte, then go on after it.
    tovrin::AppendUtf8(out, kReplacement);
    ++src;
    --srcLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  // Stateful tables (1255, 1258) hold back the last letter in case a
  // combining mark follows: let it out.
  char* dst = buffer;
  size_t dstLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, &dst, &dstLeft);
  out.append(buffer, sizeof buffer - dstLeft);
}

}  // namespace

void CodePageDecoder::AppendUtf8(std::string_view bytes, std::string& out) {
  if (codePage_ == 65001) {  // iconv lets code points past U+10FFFF through
    // Needed by DecodeUtf8 but not looked at afterwards: the U+FFFD it returns for bad bytes is
    // all that is wanted here.
    bool valid = true;
    for (size_t i = 0; i < bytes.size();) tovrin::AppendUtf8(out, DecodeUtf8(bytes, i, &valid));
    return;
  }
  if (!cd_) {  // no iconv at all: keep ASCII, replace the rest
    for (unsigned char c : bytes) {
      if (c < 0x80) out += static_cast<char>(c);
      else tovrin::AppendUtf8(out, kReplacement);
    }
    return;
  }
  AppendForgiving(static_cast<iconv_t>(cd_), bytes, out);
}

std::optional<std::string> ToUtf8(std::string_view bytes, const std::string& iconvName) {
  return Convert("UTF-8", iconvName.c_str(), bytes);
}

std::optional<std::string> ToUtf8Forgiving(std::string_view bytes, const std::string& iconvName) {
  iconv_t cd = iconv_open("UTF-8", iconvName.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  out.reserve(bytes.size() * 3 / 2);
  AppendForgiving(cd, bytes, out);
  iconv_close(cd);
  return out;
}

}  // namespace tovrin
