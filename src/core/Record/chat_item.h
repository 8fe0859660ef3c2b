#pragma once
// One world-chat line as the chat screen keeps it: a fixed record of 214 bytes, passed and stored by
// value. The sender's name fills bytes 0 to 63 and the text bytes 64 to 213, each zero-terminated;
// longer input is cut on a UTF-8 character boundary so neither field overruns or ends in half a
// character.

#include <cstring>
#include <string>

struct chat_item {
  static const size_t kNameMax = 63;  // bytes before the terminator
  static const size_t kTextMax = 149;

  chat_item() = default;
  chat_item(const std::string& sender, const std::string& line) { set(sender, line); }

  void set(const std::string& sender, const std::string& line) {
    copy(name, sender, kNameMax);
    copy(text, line, kTextMax);
  }

  std::string getName() const { return name; }
  std::string getText() const { return text; }

  // The longest prefix of s of at most max bytes that does not split a UTF-8 character.
  static std::string cut(const std::string& s, size_t max) {
    if (s.size() <= max) return s;
    size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return s.substr(0, n);
  }

  char name[kNameMax + 1] = {};
  char text[kTextMax + 1] = {};

 private:
  static void copy(char* field, const std::string& s, size_t max) {
    const std::string kept = cut(s, max);
    std::memcpy(field, kept.data(), kept.size());
    std::memset(field + kept.size(), 0, max + 1 - kept.size());
  }
};

static_assert(sizeof(chat_item) == 214, "a chat line is a 214-byte record");
