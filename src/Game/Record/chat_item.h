#pragma once
// One world-chat line as the chat screen keeps it: the sender's name and the text, passed and stored
// by value. The stored lengths keep the limits of the fixed record the chat protocol was built around
// (63 bytes of name, 149 bytes of text); longer input is cut on a UTF-8 character boundary.

#include <string>

struct chat_item {
  static const size_t kNameMax = 63;
  static const size_t kTextMax = 149;

  chat_item() = default;
  chat_item(const std::string& sender, const std::string& line) { set(sender, line); }

  void set(const std::string& sender, const std::string& line) {
    name = cut(sender, kNameMax);
    text = cut(line, kTextMax);
  }

  // The longest prefix of s of at most max bytes that does not split a UTF-8 character.
  static std::string cut(const std::string& s, size_t max) {
    if (s.size() <= max) return s;
    size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return s.substr(0, n);
  }

  std::string name;
  std::string text;
};
