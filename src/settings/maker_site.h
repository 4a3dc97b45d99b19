#pragma once
// The maker's web site, a setting ("Site" in section "Maker" of
// "Tovrin.ini"), and the download page on it.

#include <string>

namespace tovrin {

inline constexpr char kDefaultMakerSite[] = "https://www.kelvaro.com/";

std::string MakerSite(const std::string& settingsPath);
// The site followed by "download.htm", with one slash between them.
std::string DownloadPageUrl(const std::string& site);

}  // namespace tovrin
