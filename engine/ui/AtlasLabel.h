#pragma once
// A text drawn with a character map picture: each byte of the text is one cell of itemWidth x
// itemHeight, the first cell showing startChar. Size = bytes x itemWidth by itemHeight.

#include "engine/ui/Widget.h"

namespace engine {

class AtlasLabel : public Widget {
 public:
  static AtlasLabel* create();
  AtlasLabel();
  std::string getDescription() const override { return "AtlasLabel"; }
  bool placesChildrenFromAnchor() const override { return true; }

  void setProperty(const std::string& text, const std::string& charMapFile, float itemWidth, float itemHeight,
                   const std::string& startChar);
  void setStringValue(const std::string& text);
  const std::string& getStringValue() const { return text_; }
  const std::string& getCharMapFile() const { return charMap_; }
  float getItemWidth() const { return itemWidth_; }
  float getItemHeight() const { return itemHeight_; }
  char getStartChar() const { return startChar_; }

 protected:
  void resize();

  std::string text_;
  std::string charMap_;
  float itemWidth_ = 0;
  float itemHeight_ = 0;
  char startChar_ = '0';
};

}  // namespace engine
