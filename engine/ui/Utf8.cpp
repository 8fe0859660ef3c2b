/*
 * Counts, cuts and decodes UTF-8 text by stepping through it with the byte lengths that TextMetric
 * reports.
 */
#include "engine/ui/Utf8.h"

#include "engine/scene/TextMetric.h"

namespace engine {
namespace utf8 {

size_t charLength(const std::string& text, size_t pos) { return TextMetric::charLength(text, pos); }

size_t length(const std::string& text) {
  size_t n = 0;
  for (size_t pos = 0; pos < text.size(); pos += charLength(text, pos)) ++n;
  return n;
}

std::string cut(const std::string& text, size_t maxChars) {
  size_t pos = 0;
  // With "a€b" and maxChars 2, pos goes 0, 1, 4, so the first four bytes are kept.
  for (size_t n = 0; n < maxChars && pos < text.size(); ++n) pos += charLength(text, pos);
  return text.substr(0, pos);
}

std::vector<std::string> split(const std::string& text) { return TextMetric::characters(text); }

char32_t decode(const std::string& text, size_t pos) {
  const size_t len = charLength(text, pos);
  if (len == 0) return 0;
  const unsigned char c = static_cast<unsigned char>(text[pos]);
  if (len == 1) return c;
  // Keeps the lead byte's payload bits. For E2 82 AC the mask is 0x0F, and cp goes 0x2, 0x82,
  // 0x20AC.
  char32_t cp = c & (0xFF >> (len + 1));
  for (size_t i = 1; i < len; ++i) cp = (cp << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
  return cp;
}

}  // namespace utf8
}  // namespace engine
