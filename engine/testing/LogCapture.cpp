/*
 * Collects log lines through a listener that is registered for the object's lifetime. The listener
 * and the readers share entries_ under one mutex, and list readers return copies, so results stay
 * valid after later logging or clear().
 */
#include "engine/testing/LogCapture.h"

#include "engine/base/Log.h"

namespace engine {
namespace testing {

LogCapture::LogCapture(bool quiet) : quiet_(quiet) {
  id_ = addLogEntryListener([this](LogLevel level, const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.push_back({level, line});
  });
  if (quiet_) setLogToStderr(false);
}

LogCapture::~LogCapture() {
  // The listener captures this, so it is removed before the members it writes to are destroyed.
  removeLogListener(id_);
  // Turns stderr output on, whatever its setting was before the capture.
  if (quiet_) setLogToStderr(true);
}

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(e.text);
  return out;
}

std::vector<LogCapture::Entry> LogCapture::entries() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return entries_;
}

std::vector<std::string> LogCapture::errorLines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (e.level == LogLevel::Error) out.push_back(e.text);
  return out;
}

size_t LogCapture::count(const std::string& text) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Counts lines, not occurrences: a line holding the text twice adds one.
  size_t n = 0;
  for (const auto& e : entries_)
    if (e.text.find(text) != std::string::npos) ++n;
  return n;
}

bool LogCapture::hasLine(const std::string& line) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& e : entries_)
    if (e.text == line) return true;
  return false;
}

void LogCapture::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.clear();
}

}  // namespace testing
}  // namespace engine
