#pragma once
// Writes ZIP archives for the document tests: entries stored or deflated,
// and, for the bomb cases, an entry whose headers claim a size of our
// choosing (ZIP64 fields when it passes 4 GiB).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tovrin::test {

struct ZipEntry {
  ZipEntry(std::string name, std::string data, bool deflate = true, std::optional<std::uint64_t> claimedSize = {})
      : name(std::move(name)), data(std::move(data)), deflate(deflate), claimedSize(claimedSize) {}

  std::string name;
  std::string data;
  bool deflate = true;
  std::optional<std::uint64_t> claimedSize;  // the uncompressed size the headers give
};

std::string MakeZip(const std::vector<ZipEntry>& entries);

}  // namespace tovrin::test
