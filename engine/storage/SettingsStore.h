#pragma once
// The key-value settings store: strings, integers, booleans and floats under text keys.
//
// Values are kept as bytes (any byte, including "\n" and zero bytes) in memory and written to
// "settings.txt" in the writable folder by flush(), atomically (a temporary file renamed into place).
// purge() writes pending values and drops the instance; the next instance() reads the file again.
// A damaged line (cut, not "key=value", a bad escape) logs one line with its number and is dropped;
// every other line is kept; the damaged file is first kept as "settings.txt.damaged", and the next
// flush rewrites the file without the line. A file that is there but cannot be read (a folder in its
// place, no permission) is never written over: flush fails with one log line naming it.
// An absent key, or a value that does not parse as the asked type, reads as the given default.
// The empty key is not stored (one log line).
// Main-thread use is expected; members are nevertheless thread-safe.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class SettingsStore {
 public:
  static constexpr const char* kFileName = "settings.txt";

  static SettingsStore& instance();
  // Flushes pending changes and destroys the instance (safe when none exists).
  static void purge();
  // Drops the instance without writing (what a crash would do); for tests of persistence.
  static void discardUnflushed();

  std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string()) const;
  int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
  bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
  float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;

  void setStringForKey(const std::string& key, const std::string& value);
  void setIntegerForKey(const std::string& key, int value);
  void setBoolForKey(const std::string& key, bool value);
  void setFloatForKey(const std::string& key, float value);

  bool hasKey(const std::string& key) const;
  void removeKey(const std::string& key);

  // Writes every value to the file. False (and one log line) when the write failed.
  bool flush();
  bool dirty() const;
  std::string filePath() const { return path_; }

  // The file format, exposed for tests and tools: one header line, then "key=value" lines with
  // '%', '=', control bytes and bytes above 0x7e written as %XX.
  static std::string encode(const std::map<std::string, std::string>& values);
  // decode keeps every good line; false when any line (numbered from 1, listed in badLines when
  // given) was damaged, or the text is empty.
  [[nodiscard]] static bool decode(const std::string& text, std::map<std::string, std::string>& values,
                                   std::vector<size_t>* badLines = nullptr);

  ~SettingsStore();

 private:
  explicit SettingsStore(std::string path);
  void load();

  static std::unique_ptr<SettingsStore>& slot();
  static std::mutex& slotMutex();

  std::string path_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> values_;
  bool dirty_ = false;
  // The file could not be read (or a damaged one not kept aside): it is never written over.
  bool keepFile_ = false;
};

}  // namespace engine
