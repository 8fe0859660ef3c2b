#pragma once
// A text widget. Its text is drawn by an engine text label (getVirtualRenderer()) and its size is
// the label's measured size: the text area when one is set, else the text's own extent. Touch is off
// by default. The widget's colour is the text colour.

#include "engine/ui/TextRenderer.h"
#include "engine/ui/Widget.h"

namespace engine {

class LabelWidget : public Widget {
 public:
  static LabelWidget* create();
  LabelWidget();
  bool init() override;
  std::string getDescription() const override { return "Label"; }
  bool placesChildrenFromAnchor() const override { return true; }

  void setText(const std::string& text);
  const std::string& getStringValue() const { return text_; }
  void setFontName(const std::string& font);
  const std::string& getFontName() const { return font_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  // Zero size = no area (the text's own extent); zero height = grows with the wrapped lines.
  void setTextAreaSize(const Size& size);
  const Size& getTextAreaSize() const { return area_; }
  void setTextHorizontalAlignment(text_renderer::HAlign a);
  text_renderer::HAlign getTextHorizontalAlignment() const { return hAlign_; }
  void setTextVerticalAlignment(text_renderer::VAlign a);
  text_renderer::VAlign getTextVerticalAlignment() const { return vAlign_; }
  void setColor(const Color3B& color) override;

  Node* getVirtualRenderer() const override { return label_; }

  static constexpr float kDefaultFontSize = 20;

 protected:
  void relayout();
  void placeContent() override;

  std::string text_;
  std::string font_;
  float fontSize_ = kDefaultFontSize;
  Size area_;
  text_renderer::HAlign hAlign_ = text_renderer::HAlign::Left;
  text_renderer::VAlign vAlign_ = text_renderer::VAlign::Top;
  Node* label_ = nullptr;
};

}  // namespace engine
