/*
 * Collects log lines through a listener that lives as long as the object, and searches them for
 * registered secrets only when asked. A secret added after a line was logged is therefore still
 * found in that line. One mutex guards both the lines and the secret forms, so logging and queries
 * may run on different threads.
 */
#include "tests/support/LogSecretsCheck.h"

#include <cctype>

#include "engine/base/Log.h"

namespace tests {

std::string percentEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    // A plain char may be negative, which isalnum does not accept and which would index before
    // `hex`. As unsigned, byte E4 splits into 14 and 4 and gives "%E4".
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

LogSecretsCheck::LogSecretsCheck(bool quiet) : quiet_(quiet) {
  listener_ = engine::addLogListener([this](const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back(line);
  });
  if (quiet_) engine::setLogToStderr(false);
}

LogSecretsCheck::~LogSecretsCheck() {
  // The listener holds `this`, so it has to go before the members it writes to are destroyed.
  engine::removeLogListener(listener_);
  if (quiet_) engine::setLogToStderr(true);
}

void LogSecretsCheck::addSecret(const std::string& secret) {
  if (secret.size() < 4) {
    ADD_FAILURE() << "secret too short to look for: \"" << secret << "\"";
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  forms_.push_back(secret);
  std::string encoded = percentEncode(secret);
  // "a b" is also searched for as "a%20b"; a secret of letters and digits has just one form.
  if (encoded != secret) forms_.push_back(encoded);
}

std::vector<std::string> LogSecretsCheck::lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

std::vector<std::string> LogSecretsCheck::leaks() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> out;
  for (const std::string& line : lines_)
    for (const std::string& form : forms_)
      if (line.find(form) != std::string::npos) {
        out.push_back(line);
        // A line holding several forms is listed once.
        break;
      }
  return out;
}

::testing::AssertionResult LogSecretsCheck::clean() const {
  // leaks() takes the mutex itself; holding it here as well would deadlock, since std::mutex is
  // not recursive.
  std::vector<std::string> bad = leaks();
  if (bad.empty()) return ::testing::AssertionSuccess();
  auto result = ::testing::AssertionFailure();
  result << bad.size() << " log line(s) carry a secret:";
  for (const std::string& line : bad) result << "\n  " << line;
  return result;
}

bool LogSecretsCheck::contains(const std::string& text) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const std::string& line : lines_)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

int LogSecretsCheck::count(const std::string& text) const {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  for (const std::string& line : lines_)
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace tests
