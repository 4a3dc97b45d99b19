#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tovrin {

// Narrow text in this program is UTF-8; the speech runtime counts UTF-16 units.
// Invalid UTF-8 sequences become U+FFFD, one per bad byte.
std::u16string Utf8ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

bool IsValidUtf8(std::string_view bytes);
// Appends one code point (at most U+10FFFF) as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

// Code page 936 (GBK) bytes to UTF-8, as found in databases written by the
// Windows program; nothing when the bytes are not valid code page 936.
std::optional<std::string> Cp936ToUtf8(std::string_view bytes);
// UTF-8 to code page 936; nothing when a character has no GBK form.
std::optional<std::string> Utf8ToCp936(std::string_view utf8);

// Text in any encoding iconv knows by name ("GB18030", "KOI8-R") to UTF-8:
// nothing when iconv knows no such encoding or, for ToUtf8, when the bytes
// are not valid in it; ToUtf8Forgiving replaces each bad byte by U+FFFD as
// CodePageDecoder does.
std::optional<std::string> ToUtf8(std::string_view bytes, const std::string& iconvName);
std::optional<std::string> ToUtf8Forgiving(std::string_view bytes, const std::string& iconvName);

// The iconv name of a Windows code page number (936, 1252, 10000, ...);
// empty when iconv here knows no such table.
std::string IconvCodePageName(int codePage);

// Decodes text in one Windows code page to UTF-8, forgiving bad input: a
// byte that starts no valid character becomes U+FFFD and decoding goes on
// with the next byte. Holds its iconv descriptor, so one decoder serves many
// short pieces. A code page iconv does not know is read as 1252.
class CodePageDecoder {
 public:
  explicit CodePageDecoder(int codePage);
  ~CodePageDecoder();
  CodePageDecoder(const CodePageDecoder&) = delete;
  CodePageDecoder& operator=(const CodePageDecoder&) = delete;

  // The code page actually used (1252 when the asked one is unknown).
  int codePage() const { return codePage_; }
  void AppendUtf8(std::string_view bytes, std::string& out);

 private:
  int codePage_;
  void* cd_;  // iconv_t
};

}  // namespace tovrin
