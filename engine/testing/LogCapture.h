#pragma once
// Captures the engine's log lines for the lifetime of the object (and keeps stderr quiet unless asked).

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace testing {

class LogCapture {
 public:
  explicit LogCapture(bool quiet = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Entry {
    LogLevel level;
    std::string text;
  };

  std::vector<std::string> lines() const;
  // Every line with its level, in order.
  std::vector<Entry> entries() const;
  // The lines written at the error level (the assertion convention's location lines).
  std::vector<std::string> errorLines() const;
  // Lines containing the text.
  size_t count(const std::string& text) const;
  bool contains(const std::string& text) const { return count(text) > 0; }
  // True when some line equals the text exactly.
  bool hasLine(const std::string& line) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  int id_ = 0;
  bool quiet_ = true;
};

}  // namespace testing
}  // namespace engine
