#pragma once
// Turns the bytes of a text file into UTF-8, trying in turn: a byte-order
// mark; UTF-16 without a mark, by the shape of its units (utf16_shape.h);
// valid UTF-8 (ASCII included); uchardet's guess, decoded by iconv with
// the Windows superset of the charset it names (GB2312 and GBK as GB18030,
// Big5 as code page 950, ISO-8859-1 as 1252); GB18030 when the bytes are
// valid in it, else 1252. Bytes that are no text at all (NULs or control
// codes where text has none) give nothing.

#include <optional>
#include <string>
#include <string_view>

namespace tovrin {

enum class EncodingSource {
  ByteOrderMark,  // the file says so
  Utf8,           // valid UTF-8 (ASCII included)
  Detected,       // the shape of UTF-16, or uchardet's guess
  Fallback,       // nothing recognised it: GB18030 when valid, else 1252
};

struct DecodedText {
  std::string utf8;      // without the byte-order mark
  std::string encoding;  // the iconv name used, e.g. "GB18030", "UTF-16LE"
  EncodingSource source = EncodingSource::Utf8;
};

std::optional<DecodedText> DecodeText(std::string_view bytes);

// Bytes in a charset a document names (an HTML meta, an XML declaration),
// forgiving bad bytes; nothing when iconv knows no such charset.
std::optional<std::string> DecodeAsCharset(std::string_view bytes, std::string_view charset);

// The iconv name to decode a charset name with: its Windows superset where
// files in it were written by Windows programs.
std::string IconvNameForCharset(std::string_view charset);

}  // namespace tovrin
