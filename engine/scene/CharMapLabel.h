#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

// A label drawn from a character-map picture: fixed-size cells, characters counted from `startChar`.
// The content size is (characters * item width, item height). An unknown picture yields null.
class CharMapLabel : public Node {
 public:
  static CharMapLabel* create(const std::string& text, const std::string& charMapFile, float itemWidth,
                              float itemHeight, char startChar);
  bool initWithString(const std::string& text, const std::string& charMapFile, float itemWidth, float itemHeight,
                      char startChar);
  std::string getDescription() const override { return "CharMapLabel"; }
  std::string dumpDetails() const override { return "text=\"" + text_ + "\""; }
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  const std::string& getCharMapFile() const { return file_; }
  char getStartChar() const { return start_; }

 private:
  std::string text_;
  std::string file_;
  float itemWidth_ = 0, itemHeight_ = 0;
  char start_ = '0';
};

}  // namespace engine
