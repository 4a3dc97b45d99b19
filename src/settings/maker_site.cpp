/*
 * Reads the site setting, treating an empty value like a missing one, and derives the page's
 * address from it.
 */
#include "settings/maker_site.h"

#include "settings/settings_store.h"

namespace tovrin {

std::string MakerSite(const std::string& settingsPath) {
  std::string site = GetProfileString(settingsPath, "Maker", "Site", kDefaultMakerSite);
  return site.empty() ? std::string(kDefaultMakerSite) : site;
}

std::string DownloadPageUrl(const std::string& site) {
  // An empty site gives the bare page name, without a leading slash.
  if (site.empty() || site.back() == '/') return site + "download.htm";
  return site + "/download.htm";
}

}  // namespace tovrin
