#include "engine/scene/TextMetric.h"

#include <algorithm>

namespace engine {

std::vector<std::string> TextMetric::characters(const std::string& text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + len > text.size()) len = 1;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
        len = 1;
        break;
      }
    out.push_back(text.substr(i, len));
    i += len;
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
