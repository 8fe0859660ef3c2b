#pragma once
// A text label (TrueType file or system font; the font is only a name, sizes come from TextMetric).
// Anchor (0.5, 0.5). The content size is the measured text, or the text area when one is given.
// getTexture() stands for the rendered text: a new texture object each time the text or look changes,
// sized like the label, so sprites can share it (outline copies).

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
 public:
  static Label* create(const std::string& text, const std::string& font, float size);
  static Label* create(const std::string& text, const std::string& font, float size, const Size& dimensions,
                       TextHAlignment h = TextHAlignment::Left, TextVAlignment v = TextVAlignment::Top);
  ~Label() override;
  bool initWithString(const std::string& text, const std::string& font, float size, const Size& dimensions,
                      TextHAlignment h, TextVAlignment v);
  std::string getDescription() const override { return "Label"; }
  std::string dumpDetails() const override;

  virtual void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setFontName(const std::string& font);
  const std::string& getFontName() const { return font_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  // A font name that is not a file (no ".ttf") is a system font.
  bool isSystemFont() const;
  void setDimensions(const Size& d);
  const Size& getDimensions() const { return dimensions_; }
  void setHorizontalAlignment(TextHAlignment h) { hAlign_ = h; }
  TextHAlignment getHorizontalAlignment() const { return hAlign_; }
  void setVerticalAlignment(TextVAlignment v) { vAlign_ = v; }
  TextVAlignment getVerticalAlignment() const { return vAlign_; }
  // Lines after wrapping in the text area.
  size_t getLineCount() const;
  Texture* getTexture();

 private:
  void refresh();
  std::string text_;
  std::string font_;
  float fontSize_ = 12;
  Size dimensions_;
  TextHAlignment hAlign_ = TextHAlignment::Left;
  TextVAlignment vAlign_ = TextVAlignment::Top;
  Texture* texture_ = nullptr;
  unsigned revision_ = 0;
};

}  // namespace engine
