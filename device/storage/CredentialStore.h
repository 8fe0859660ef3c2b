#pragma once
// Protected storage for credentials (the account password's digest under "password"): a file named
// "credentials" in the writable folder that only the user can read or write (mode 0600), apart from
// the settings file. Every change is written at once, atomically. Values never reach the log; a
// damaged file logs one line (without its content), reads as empty and is kept as
// "credentials.damaged" before a change is stored; something there that cannot be read (a folder)
// is never written over: set() fails.

#include <string>

namespace device {

class CredentialStore {
 public:
  static constexpr const char* kFileName = "credentials";

  // Empty when absent.
  static std::string get(const std::string& name);
  [[nodiscard]] static bool set(const std::string& name, const std::string& value);
  [[nodiscard]] static bool remove(const std::string& name);
  static std::string filePath();
};

}  // namespace device
