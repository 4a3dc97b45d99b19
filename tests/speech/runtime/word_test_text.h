#pragma once
// Short names for the conversions the word tests use, and the reader words
// of a text as strings.

#include <string>
#include <vector>

#include "speech/runtime/word_events.h"

namespace tovrin::speech::testing {

std::u16string ToUtf16(const std::string& utf8);
std::string ToUtf8(std::u16string_view text);
std::vector<std::string> WordTexts(std::u16string_view text, const std::vector<detail::TextSpan>& spans);
std::string ReadFile(const std::string& path);

}  // namespace tovrin::speech::testing
