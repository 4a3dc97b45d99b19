#pragma once
// Numbers in network byte order, as StarDict files keep them.

#include <cstdint>
#include <string_view>

namespace tovrin::dictionary {

// The first `bytes` bytes of `data` (at most 8; the caller checked the length).
inline uint64_t ReadBigEndian(std::string_view data, size_t bytes) {
  uint64_t value = 0;
  for (size_t i = 0; i < bytes; ++i) value = (value << 8) | static_cast<unsigned char>(data[i]);
  return value;
}

}  // namespace tovrin::dictionary
