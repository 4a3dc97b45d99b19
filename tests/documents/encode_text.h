#pragma once
// UTF-8 text in another encoding, made with iconv, for fixtures that stand
// for files saved by other programs.

#include <iconv.h>

#include <string>

namespace tovrin::test {

// Characters the encoding lacks stop the conversion there.
inline std::string EncodeText(const std::string& utf8, const char* encoding) {
  iconv_t cd = iconv_open(encoding, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string out(utf8.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(utf8.data());
  char* dst = out.data();
  size_t inLeft = utf8.size(), outLeft = out.size();
  iconv(cd, &in, &inLeft, &dst, &outLeft);
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace tovrin::test
