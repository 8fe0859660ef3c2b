#include "engine/scene/TextMetric.h"

#include <algorithm>

namespace engine {

namespace {
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

size_t TextMetric::charLength(const std::string& text, size_t pos) {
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

std::vector<std::string> TextMetric::characters(const std::string& text) {
  std::vector<std::string> out;
  for (size_t pos = 0; pos < text.size();) {
    const size_t len = charLength(text, pos);
    out.push_back(text.substr(pos, len));
    pos += len;
  }
  return out;
}

float TextMetric::advance(const std::string& ch, float size) {
  return (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x80) ? size * 0.5f : size;
}

std::vector<float> TextMetric::lineWidths(const std::string& text, float size, float wrapWidth) {
  std::vector<float> lines{0};
  for (const std::string& ch : characters(text)) {
    if (ch == "\n") {
      lines.push_back(0);
      continue;
    }
    float a = advance(ch, size);
    if (wrapWidth > 0 && lines.back() > 0 && lines.back() + a > wrapWidth) lines.push_back(0);
    lines.back() += a;
  }
  return lines;
}

Size TextMetric::measure(const std::string& text, float size, const Size& area) {
  std::vector<float> lines = lineWidths(text, size, area.width);
  float width = *std::max_element(lines.begin(), lines.end());
  float height = text.empty() ? 0 : size * static_cast<float>(lines.size());
  if (area.width > 0) width = area.width;
  if (area.height > 0) height = area.height;
  return Size(width, height);
}

}  // namespace engine
