#include "documents/text_decoding.h"

#include <uchardet/uchardet.h>

#include <algorithm>
#include <memory>

#include "core/ascii_case.h"
#include "core/text_codec.h"
#include "documents/utf16_shape.h"

namespace tovrin {
namespace {

// uchardet reads this much; more adds time, not certainty.
constexpr size_t kDetectionSample = 1 << 20;
constexpr size_t kBinarySample = 1 << 16;

struct Bom {
  std::string_view bytes;
  const char* encoding;
};
// FF FE begins the marks of both UTF-32LE and UTF-16LE, so the longer must come first or UTF-32
// would be taken for UTF-16. The marks with NULs need an explicit length, as a string_view made
// from a plain literal stops at the first NUL.
constexpr Bom kBoms[] = {
    {"\xEF\xBB\xBF", "UTF-8"},
    {std::string_view("\xFF\xFE\x00\x00", 4), "UTF-32LE"},
    {std::string_view("\x00\x00\xFE\xFF", 4), "UTF-32BE"},
    {"\xFF\xFE", "UTF-16LE"},
    {"\xFE\xFF", "UTF-16BE"},
};

std::optional<DecodedText> Decoded(std::string_view bytes, const std::string& encoding, EncodingSource source) {
  std::optional<std::string> utf8 = encoding == "UTF-8" ? std::string(bytes) : ToUtf8Forgiving(bytes, encoding);
  if (!utf8) return std::nullopt;
  // Bytes labelled UTF-8 were copied above without conversion, so bad sequences are still in them
  // and are dealt with here by a trip through UTF-16.
  if (encoding == "UTF-8" && !IsValidUtf8(*utf8)) utf8 = Utf16ToUtf8(Utf8ToUtf16(*utf8));
  return DecodedText{std::move(*utf8), encoding, source};
}

std::optional<DecodedText> FromByteOrderMark(std::string_view bytes) {
  for (const Bom& bom : kBoms)
    if (bytes.starts_with(bom.bytes))
      return Decoded(bytes.substr(bom.bytes.size()), bom.encoding, EncodingSource::ByteOrderMark);
  return std::nullopt;
}

// NULs, or control codes text never holds, in more than one byte of a hundred.
bool LooksBinary(std::string_view bytes) {
  const std::string_view sample = bytes.substr(0, kBinarySample);
  size_t controls = 0;
  for (unsigned char c : sample) {
    if (c == 0) return true;
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v' && c != 0x1A && c != 0x1B)
      ++controls;
  }
  // Of 1000 bytes, ten control codes still pass and eleven do not. An empty sample compares 0 with
  // 0 and is not binary.
  return controls * 100 > sample.size();
}

std::string Uchardet(std::string_view bytes) {
  std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> detector(uchardet_new(), uchardet_delete);
  const std::string_view sample = bytes.substr(0, kDetectionSample);
  if (uchardet_handle_data(detector.get(), sample.data(), sample.size()) != 0) return {};
  uchardet_data_end(detector.get());
  // The name belongs to the detector; the returned string copies it before the detector is
  // deleted.
  return uchardet_get_charset(detector.get());
}

// A few Chinese words in an English text saved as GBK (a lesson, a word
// list) are too little for uchardet, which then names a single-byte code
// page, most often Windows-1252. Bytes shaped as GB2312 (every byte above
// ASCII in a pair, both of the pair from 0xA1 on) are Chinese then: in a
// single-byte page an accent or a quote stands before a letter, a blank or
// a mark, and a word of Cyrillic, Greek or Arabic letters of odd length
// leaves one alone. Korean EUC-KR has the same shape, so a multibyte answer
// of uchardet's stands.
bool IsSingleByteCharset(const std::string& charset) {
  const std::string lower = AsciiLowerCopy(charset);
  for (const char* multibyte : {"utf", "gb", "big5", "euc", "shift", "sjis", "iso-2022", "hz", "uhc", "johab",
                                "cp9", "windows-9", "x-"})
    if (lower.rfind(multibyte, 0) == 0) return false;
  return true;
}

bool IsGb2312Shaped(std::string_view bytes) {
  size_t pairs = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) continue;
    if (lead < 0xA1 || lead > 0xF7 || i + 1 >= bytes.size()) return false;
    const auto trail = static_cast<unsigned char>(bytes[++i]);
    if (trail < 0xA1 || trail > 0xFE) return false;
    ++pairs;
  }
  return pairs > 0;
}

std::optional<DecodedText> Guessed(std::string_view bytes) {
  // The strict conversion is the test: one sequence that is invalid in GB18030 sends the bytes to
  // CP1252.
  if (ToUtf8(bytes, "GB18030")) return Decoded(bytes, "GB18030", EncodingSource::Fallback);
  return Decoded(bytes, "CP1252", EncodingSource::Fallback);
}

}  // namespace

// Case does not matter: "GB2312" gives "GB18030", and the unlisted "koi8-r" comes back as
// "KOI8-R". The UTF-8 entries give the exact spelling that Decoded compares with.
std::string IconvNameForCharset(std::string_view charset) {
  struct Superset {
    std::string_view name;
    const char* iconvName;
  };
  static constexpr Superset kSupersets[] = {
      {"gb2312", "GB18030"},     {"gbk", "GB18030"},       {"x-gbk", "GB18030"},   {"gb18030", "GB18030"},
      {"big5", "CP950"},         {"shift_jis", "CP932"},   {"sjis", "CP932"},      {"x-sjis", "CP932"},
      {"euc-kr", "CP949"},       {"uhc", "CP949"},         {"iso-8859-1", "CP1252"}, {"latin1", "CP1252"},
      {"us-ascii", "CP1252"},    {"ascii", "UTF-8"},       {"windows-1252", "CP1252"}, {"iso-8859-9", "CP1254"},
      {"tis-620", "CP874"},      {"iso-8859-11", "CP874"}, {"utf8", "UTF-8"},      {"utf-8", "UTF-8"},
  };
  const std::string lower = AsciiLowerCopy(charset);
  for (const Superset& s : kSupersets)
    if (lower == s.name) return s.iconvName;
  std::string upper(charset);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
  return upper;
}

std::optional<std::string> DecodeAsCharset(std::string_view bytes, std::string_view charset) {
  std::optional<DecodedText> decoded = Decoded(bytes, IconvNameForCharset(charset), EncodingSource::Detected);
  if (!decoded) return std::nullopt;
  return std::move(decoded->utf8);
}

std::optional<DecodedText> DecodeText(std::string_view bytes) {
  if (std::optional<DecodedText> marked = FromByteOrderMark(bytes)) return marked;
  // UTF-16 of ASCII letters is valid UTF-8 too: its zero bytes tell first,
  // and Chinese UTF-16 has a few zeros (line breaks, U+4E00).
  if (const char* utf16 = Utf16ByZeroBytes(bytes)) return Decoded(bytes, utf16, EncodingSource::Detected);
  if (bytes.find('\0') != std::string_view::npos)
    if (const char* utf16 = Utf16ByCharacters(bytes)) return Decoded(bytes, utf16, EncodingSource::Detected);
  if (LooksBinary(bytes)) return std::nullopt;
  if (IsValidUtf8(bytes)) return DecodedText{std::string(bytes), "UTF-8", EncodingSource::Utf8};
  const std::string charset = Uchardet(bytes);
  if (IsSingleByteCharset(charset) && IsGb2312Shaped(bytes) && ToUtf8(bytes, "GB18030"))
    return Decoded(bytes, "GB18030", EncodingSource::Detected);
  if (!charset.empty()) {
    if (std::optional<DecodedText> d = Decoded(bytes, IconvNameForCharset(charset), EncodingSource::Detected)) return d;
  }
  if (const char* utf16 = Utf16ByCharacters(bytes)) return Decoded(bytes, utf16, EncodingSource::Detected);
  return Guessed(bytes);
}

}  // namespace tovrin
