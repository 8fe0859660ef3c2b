#pragma once
// The shipped string table: every text shown to the player is looked up here by key.
//
// The file "CH_string.res" (little-endian, no header beyond the count, no padding):
//   u32 count, then count times { u32 key length, key bytes, u32 value length, value bytes }.
// The table is read from the writable copy (writable "tmpdir/" + path), which the resource update
// may replace; the shipped file only seeds the copy. Every count and length is checked against the
// bytes that remain: a damaged file keeps the entries read completely before the damage.
//
// Look-ups go through a hash index (first entry of a key wins), so GetString costs the same on any
// table size. The table is not modified after loading; returned texts stay valid until the table is
// deleted.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class StringManager {
 public:
  static StringManager* GetSingletonPtr();
  // Deletes the singleton and clears the pointer.
  static void destroyInstance();
  static StringManager* peekInstance() { return s_instance; }

  StringManager() = default;
  StringManager(const StringManager&) = delete;
  StringManager& operator=(const StringManager&) = delete;

  // Loads the table from the writable copy of path (e.g. "res/CH_string.res"), making the copy from
  // the shipped file first when there is none. A copy that cannot be read, or that is damaged while
  // the shipped file is whole, gives way to the shipped file (one log line). A file that cannot be
  // opened leaves the table empty; an empty table logs one line.
  void Read(const std::string& path);
  // Loads the table from file bytes; returns the number of entries kept.
  size_t Load(const char* data, size_t size);
  size_t Load(const std::string& bytes) { return Load(bytes.data(), bytes.size()); }

  // The text of the first entry with that key, or the very pointer given when there is none.
  const char* GetString(const char* key) const;
  const char* GetString(const std::string& key) const { return GetString(key.c_str()); }
  // Whether the table holds the key.
  bool HasString(const std::string& key) const { return index_.count(key) != 0; }

  int count() const { return static_cast<int>(entries_.size()); }
  // Whether the last Load met damage (a count or length that the bytes do not hold).
  bool damaged() const { return damaged_; }

  // Text conversions kept for callers of the old interface; they convert nothing.
  std::string CodeChange(const std::string& text, const char* from, const char* to) const { return text; }
  char* CodeChange(const char* text, char* out, const char* from, const char* to) const { return out; }

 private:
  struct Entry {
    std::string key;
    std::string value;
  };
  void clear();

  bool damaged_ = false;
  std::vector<Entry> entries_;                              // file order
  std::unordered_map<std::string_view, size_t> index_;      // key -> first entry; views into entries_
  static StringManager* s_instance;
};
