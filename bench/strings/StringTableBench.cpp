// GetString on a 5,000-entry table against a plain linear scan over the same entries, in one run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/Common/StringManager.h"

namespace {

constexpr int kEntries = 5000;

struct Fixture {
  Fixture() {
    std::string bytes;
    auto put32 = [&bytes](uint32_t v) {
      for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    put32(kEntries);
    for (int i = 0; i < kEntries; ++i) {
      keys.push_back("A" + std::to_string(i));
      values.push_back("text number " + std::to_string(i) + " shown to the player");
      put32(static_cast<uint32_t>(keys.back().size()));
      bytes += keys.back();
      put32(static_cast<uint32_t>(values.back().size()));
      bytes += values.back();
    }
    table.Load(bytes);
    // Look-ups spread over the whole table, plus some misses (a missing key scans everything).
    for (int i = 0; i < 1024; ++i)
      probes.push_back(i % 8 == 7 ? "Z" + std::to_string(i) : keys[(static_cast<size_t>(i) * 2654435761u) % kEntries]);
  }
  // What the reader did before: the first matching key of a scan from the start.
  const char* linear(const char* key) const {
    for (size_t i = 0; i < keys.size(); ++i)
      if (std::strcmp(keys[i].c_str(), key) == 0) return values[i].c_str();
    return key;
  }
  StringManager table;
  std::vector<std::string> keys, values, probes;
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_GetString_Indexed(benchmark::State& state) {
  Fixture& f = fixture();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.table.GetString(f.probes[i++ & 1023].c_str()));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetString_Indexed);

void BM_GetString_LinearScan(benchmark::State& state) {
  Fixture& f = fixture();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.linear(f.probes[i++ & 1023].c_str()));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetString_LinearScan);

}  // namespace
