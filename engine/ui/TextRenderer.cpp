/*
 * Forwards text operations on plain Node pointers to Label, with a dynamic_cast on each call, so
 * callers need to know only Node. A null node or one of another class makes the setters do nothing
 * and getText() return an empty string.
 */
#include "engine/ui/TextRenderer.h"

#include "engine/scene/Label.h"
#include "engine/scene/TextMetric.h"

namespace engine {
namespace text_renderer {

namespace {
Label* asLabel(Node* n) { return dynamic_cast<Label*>(n); }
}  // namespace

Node* create(const std::string& text, const std::string& font, float size) { return Label::create(text, font, size); }

void setText(Node* label, const std::string& text) {
  if (auto* l = asLabel(label)) l->setString(text);
}

std::string getText(const Node* label) {
  auto* l = dynamic_cast<const Label*>(label);
  return l ? l->getString() : std::string();
}

void setFont(Node* label, const std::string& font, float size) {
  if (auto* l = asLabel(label)) {
    l->setFontName(font);
    l->setFontSize(size);
  }
}

void setDimensions(Node* label, const Size& dimensions) {
  if (auto* l = asLabel(label)) l->setDimensions(dimensions);
}

void setAlignment(Node* label, HAlign h, VAlign v) {
  if (auto* l = asLabel(label)) {
    // The cast goes by number, so HAlign and TextHAlignment must keep matching values: Center is
    // passed on as 1.
    l->setHorizontalAlignment(static_cast<TextHAlignment>(static_cast<int>(h)));
    l->setVerticalAlignment(static_cast<TextVAlignment>(static_cast<int>(v)));
  }
}

Size measure(const std::string& text, const std::string& font, float size, const Size& dimensions) {
  // The font is not handed on, so texts of equal size measure the same in every font.
  return TextMetric::measure(text, size, dimensions);
}

bool isTextLabel(const Node* node) { return dynamic_cast<const Label*>(node) != nullptr; }

}  // namespace text_renderer
}  // namespace engine
