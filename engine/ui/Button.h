#pragma once
// A button: normal, pressed and disabled pictures, an optional title, and an optional zoom while
// pressed. Touch enabled by default. Its size is the normal picture's size until setSize is called
// (with nine-slice on the pictures stretch to the size set).
//
// The picture shown: the disabled one when the button is not bright or not enabled (and has one),
// else the pressed one while a touch holds it (when it has one), else the normal one. With the
// pressed action on, the button's scale grows by kPressedZoom while held and comes back exactly on
// release or cancel.

#include "engine/ui/Widget.h"

namespace engine {

class Button : public Widget {
 public:
  static constexpr float kPressedZoom = 1.1f;

  static Button* create();
  Button();
  std::string getDescription() const override { return "Button"; }
  bool placesChildrenFromAnchor() const override { return true; }

  // Empty names leave that picture unset. False when a named picture is unknown (the others load).
  bool loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled = "");
  bool loadTextureNormal(const std::string& file);
  bool loadTexturePressed(const std::string& file);
  bool loadTextureDisabled(const std::string& file);
  const std::string& getNormalTexture() const { return normal_; }
  const std::string& getPressedTexture() const { return pressed_; }
  const std::string& getDisabledTexture() const { return disabled_; }
  const std::string& getDisplayedTexture() const;

  void setScale9Enabled(bool on) { scale9_ = on; }
  bool isScale9Enabled() const { return scale9_; }
  void setCapInsets(const Rect& insets) { capInsets_ = insets; }
  const Rect& getCapInsets() const { return capInsets_; }

  void setPressedActionEnabled(bool on) { pressedAction_ = on; }
  bool isPressedActionEnabled() const { return pressedAction_; }

  // --- title (a text label centred on the button, under the renderer)
  void setTitleText(const std::string& text);
  const std::string& getTitleText() const { return titleText_; }
  void setTitleFontName(const std::string& font);
  const std::string& getTitleFontName() const { return titleFont_; }
  void setTitleFontSize(float size);
  float getTitleFontSize() const { return titleFontSize_; }
  void setTitleColor(const Color3B& color);
  const Color3B& getTitleColor() const { return titleColor_; }
  // The text label showing the title (under the renderer), made with the first title text.
  Node* getTitleRenderer() const { return titleRenderer_; }
  Node* getVirtualRenderer() const override { return titleRenderer_; }

  void setEnabled(bool enabled) override;

 protected:
  void placeContent() override;
  void onHighlightChanged(bool highlighted) override;
  bool loadInto(std::string& slot, const std::string& file, bool sizes);

  std::string normal_, pressed_, disabled_;
  bool scale9_ = false;
  Rect capInsets_;
  bool pressedAction_ = false;
  bool zoomed_ = false;
  float restScaleX_ = 1, restScaleY_ = 1;
  void syncTitle();

  std::string titleText_;
  std::string titleFont_;
  float titleFontSize_ = 0;
  Color3B titleColor_;
  Node* titleRenderer_ = nullptr;
};

}  // namespace engine
