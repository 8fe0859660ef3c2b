#include "engine/ui/Utf8.h"

namespace engine {
namespace utf8 {

namespace {
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

size_t charLength(const std::string& text, size_t pos) {
  if (pos >= text.size()) return 0;
  const unsigned char c = static_cast<unsigned char>(text[pos]);
  size_t need;
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) need = 2;
  else if (c >= 0xE0 && c <= 0xEF) need = 3;
  else if (c >= 0xF0 && c <= 0xF4) need = 4;
  else return 1;  // stray continuation byte, overlong lead or out of range
  if (pos + need > text.size()) return 1;
  for (size_t i = 1; i < need; ++i) {
    if (!isContinuation(static_cast<unsigned char>(text[pos + i]))) return 1;
  }
  const unsigned char c1 = static_cast<unsigned char>(text[pos + 1]);
  // Reject overlong forms, surrogates and code points above U+10FFFF.
  if (c == 0xE0 && c1 < 0xA0) return 1;
  if (c == 0xED && c1 > 0x9F) return 1;
  if (c == 0xF0 && c1 < 0x90) return 1;
  if (c == 0xF4 && c1 > 0x8F) return 1;
  return need;
}

size_t length(const std::string& text) {
  size_t n = 0;
  for (size_t pos = 0; pos < text.size(); pos += charLength(text, pos)) ++n;
  return n;
}

std::string cut(const std::string& text, size_t maxChars) {
  size_t pos = 0;
  for (size_t n = 0; n < maxChars && pos < text.size(); ++n) pos += charLength(text, pos);
  return text.substr(0, pos);
}

std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> out;
  for (size_t pos = 0; pos < text.size();) {
    size_t len = charLength(text, pos);
    out.push_back(text.substr(pos, len));
    pos += len;
  }
  return out;
}

char32_t decode(const std::string& text, size_t pos) {
  const size_t len = charLength(text, pos);
  if (len == 0) return 0;
  const unsigned char c = static_cast<unsigned char>(text[pos]);
  if (len == 1) return c;
  char32_t cp = c & (0xFF >> (len + 1));
  for (size_t i = 1; i < len; ++i) cp = (cp << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
  return cp;
}

}  // namespace utf8
}  // namespace engine
