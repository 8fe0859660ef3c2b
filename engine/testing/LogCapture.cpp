#include "engine/testing/LogCapture.h"

#include "engine/base/Log.h"

namespace engine {
namespace testing {

LogCapture::LogCapture(bool quiet) : quiet_(quiet) {
  id_ = addLogListener([this](const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back(line);
  });
  if (quiet_) setLogToStderr(false);
}

LogCapture::~LogCapture() {
  removeLogListener(id_);
  if (quiet_) setLogToStderr(true);
}

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

size_t LogCapture::count(const std::string& text) const {
  std::lock_guard<std::mutex> lock(mutex_);
  size_t n = 0;
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

bool LogCapture::hasLine(const std::string& line) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& l : lines_)
    if (l == line) return true;
  return false;
}

void LogCapture::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.clear();
}

}  // namespace testing
}  // namespace engine
