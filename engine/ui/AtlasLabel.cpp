/*
 * Stores the text and cell settings of a label, and ends both setters in resize() so that the
 * widget's size follows its text.
 */
#include "engine/ui/AtlasLabel.h"

namespace engine {

AtlasLabel* AtlasLabel::create() { return createAutoreleased<AtlasLabel>(); }

AtlasLabel::AtlasLabel() { anchor_ = Point(0.5f, 0.5f); }

void AtlasLabel::setProperty(const std::string& text, const std::string& charMapFile, float itemWidth,
                             float itemHeight, const std::string& startChar) {
  charMap_ = charMapFile;
  itemWidth_ = itemWidth;
  itemHeight_ = itemHeight;
  // A longer startChar counts by its first byte: "AB" gives 'A'.
  startChar_ = startChar.empty() ? '0' : startChar[0];
  text_ = text;
  resize();
}

void AtlasLabel::setStringValue(const std::string& text) {
  text_ = text;
  resize();
}

void AtlasLabel::resize() { setSize(Size(static_cast<float>(text_.size()) * itemWidth_, itemHeight_)); }

}  // namespace engine
