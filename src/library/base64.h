#pragma once
// Base64 as the article store writes it: CR LF after every 76 characters of
// full groups; the decoder skips CR and LF.

#include <string>
#include <string_view>

namespace tovrin {

std::string Base64Encode(std::string_view bytes);
// Skips every character outside the alphabet and stops at the first "=";
// reads nothing beyond `text`.
std::string Base64Decode(std::string_view text);

}  // namespace tovrin
