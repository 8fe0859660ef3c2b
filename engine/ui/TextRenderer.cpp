#include "engine/ui/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace text_renderer {

namespace {

// The text node behind label widgets, titles and boxes until the scene module offers its own label
// class: it keeps the text and its look and sizes itself with the metric below.
class TextNode : public Node {
 public:
  std::string getDescription() const override { return "TextLabel"; }
  void refresh() { setContentSize(measure(text, font, size, dimensions)); }

  std::string text;
  std::string font;
  float size = 20;
  Size dimensions;
  HAlign h = HAlign::Left;
  VAlign v = VAlign::Top;
};

TextNode* asText(Node* n) { return dynamic_cast<TextNode*>(n); }

// Fixed metric: ASCII characters advance half the font size, every other character the full size;
// a line is one font size high.
float advance(const std::string& ch, float size) {
  return (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x80) ? size * 0.5f : size;
}

std::vector<float> lineWidths(const std::string& text, float size, float wrapWidth) {
  std::vector<float> lines{0};
  for (const std::string& ch : utf8::split(text)) {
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

}  // namespace

Node* create(const std::string& text, const std::string& font, float size) {
  auto* n = new TextNode();
  n->text = text;
  n->font = font;
  n->size = size;
  n->refresh();
  n->autorelease();
  return n;
}

void setText(Node* label, const std::string& text) {
  if (auto* t = asText(label)) {
    t->text = text;
    t->refresh();
  }
}

std::string getText(const Node* label) {
  auto* t = dynamic_cast<const TextNode*>(label);
  return t ? t->text : std::string();
}

void setFont(Node* label, const std::string& font, float size) {
  if (auto* t = asText(label)) {
    t->font = font;
    t->size = size;
    t->refresh();
  }
}

void setDimensions(Node* label, const Size& dimensions) {
  if (auto* t = asText(label)) {
    t->dimensions = dimensions;
    t->refresh();
  }
}

void setAlignment(Node* label, HAlign h, VAlign v) {
  if (auto* t = asText(label)) {
    t->h = h;
    t->v = v;
  }
}

Size measure(const std::string& text, const std::string& font, float size, const Size& dimensions) {
  std::vector<float> lines = lineWidths(text, size, dimensions.width);
  float width = *std::max_element(lines.begin(), lines.end());
  float height = text.empty() ? 0 : size * static_cast<float>(lines.size());
  if (dimensions.width > 0) width = dimensions.width;
  if (dimensions.height > 0) height = dimensions.height;
  return Size(width, height);
}

bool isTextLabel(const Node* node) { return dynamic_cast<const TextNode*>(node) != nullptr; }

}  // namespace text_renderer
}  // namespace engine
