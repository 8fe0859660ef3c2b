/*
 * Sizes a fixed-cell label by arithmetic: the picture only has to load, after which its name, the
 * cell size and the start character are stored.
 */
#include "engine/scene/CharMapLabel.h"

#include "engine/scene/TextureCache.h"

namespace engine {

CharMapLabel* CharMapLabel::create(const std::string& text, const std::string& charMapFile, float itemWidth,
                                   float itemHeight, char startChar) {
  return createWith<CharMapLabel>(
      [&](CharMapLabel* l) { return l->initWithString(text, charMapFile, itemWidth, itemHeight, startChar); });
}

bool CharMapLabel::initWithString(const std::string& text, const std::string& charMapFile, float itemWidth,
                                  float itemHeight, char startChar) {
  if (!TextureCache::instance().addImage(charMapFile)) return false;
  setAnchorPoint(Point(0.5f, 0.5f));
  file_ = charMapFile;
  itemWidth_ = itemWidth;
  itemHeight_ = itemHeight;
  start_ = startChar;
  // Runs last because setString multiplies by the cell size stored just above.
  setString(text);
  return true;
}

void CharMapLabel::setString(const std::string& text) {
  text_ = text;
  // Counts bytes: "123" in 10 by 16 cells gives 30 by 16, and empty text gives width 0 at full
  // height.
  setContentSize(Size(itemWidth_ * static_cast<float>(text.size()), itemHeight_));
}

}  // namespace engine
