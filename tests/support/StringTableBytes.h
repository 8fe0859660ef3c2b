#pragma once
// The bytes of a string-table file, for fixtures: u32 count, then {u32 key length, key, u32 value
// length, value}, little-endian, no padding.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tests {

inline std::string stringTableBytes(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string out;
  auto u32 = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  u32(static_cast<uint32_t>(entries.size()));
  for (const auto& [k, v] : entries) {
    u32(static_cast<uint32_t>(k.size()));
    out += k;
    u32(static_cast<uint32_t>(v.size()));
    out += v;
  }
  return out;
}

}  // namespace tests
