#pragma once
// Captures every engine log line while alive and checks that no registered secret (a token, a
// password or its digest, a signing text) appears in any of them.
//
//   tests::LogSecretsCheck logs;
//   logs.addSecret(token);
//   ... run the code ...
//   EXPECT_TRUE(logs.clean());   // lists each offending line when it fails
//
// A secret is also found in its percent-encoded form, the way it would appear inside a logged URL
// or form body.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace tests {

class LogSecretsCheck {
 public:
  // quiet: keep the captured lines off stderr while the check is alive.
  explicit LogSecretsCheck(bool quiet = true);
  ~LogSecretsCheck();
  LogSecretsCheck(const LogSecretsCheck&) = delete;
  LogSecretsCheck& operator=(const LogSecretsCheck&) = delete;

  // Secrets shorter than 4 bytes would match ordinary text and are refused (test failure).
  void addSecret(const std::string& secret);

  std::vector<std::string> lines() const;
  // Lines that contain a secret in any of its forms.
  std::vector<std::string> leaks() const;
  ::testing::AssertionResult clean() const;
  // Whether some captured line contains the text (for asserting that logging happened at all).
  bool contains(const std::string& text) const;
  // How many captured lines contain the text.
  int count(const std::string& text) const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  std::vector<std::string> forms_;
  int listener_ = -1;
  bool quiet_;
};

// The percent-encoded form of a text (letters, digits and "-._~" kept).
std::string percentEncode(const std::string& text);

}  // namespace tests
