/*
 * Loads a button's pictures, picks the one to show from its state, and keeps the zoom and the
 * title in step. The picture is not stored as a choice: getDisplayedTexture() works it out from
 * the flags at each call. The title setters store a value and go through syncTitle(), which makes
 * the label when it is first needed.
 */
#include "engine/ui/Button.h"

#include "engine/ui/TextRenderer.h"
#include "engine/ui/UiResources.h"

namespace engine {

Button* Button::create() { return createAutoreleased<Button>(); }

Button::Button() {
  anchor_ = Point(0.5f, 0.5f);
  touchEnabled_ = true;
}

bool Button::loadInto(std::string& slot, const std::string& file, bool sizes) {
  if (file.empty()) return true;
  Size size;
  if (!ui_resources::pictureSize(file, size)) return false;
  slot = file;
  // Only the normal picture passes sizes = true, so a larger pressed picture does not resize the
  // button.
  if (sizes && !scale9_) setSize(size);
  return true;
}

bool Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  // The results are taken first and combined later, because && between the calls would skip the
  // remaining pictures after one failure.
  bool a = loadTextureNormal(normal);
  bool b = loadTexturePressed(pressed);
  bool c = loadTextureDisabled(disabled);
  return a && b && c;
}

bool Button::loadTextureNormal(const std::string& file) { return loadInto(normal_, file, true); }
bool Button::loadTexturePressed(const std::string& file) { return loadInto(pressed_, file, false); }
bool Button::loadTextureDisabled(const std::string& file) { return loadInto(disabled_, file, false); }

const std::string& Button::getDisplayedTexture() const {
  if ((!bright_ || !enabled_) && !disabled_.empty()) return disabled_;
  if (highlighted_ && !pressed_.empty()) return pressed_;
  return normal_;
}

void Button::setEnabled(bool enabled) {
  Widget::setEnabled(enabled);
}

void Button::onHighlightChanged(bool highlighted) {
  // zoomed_ is tested too, so a release still restores the scale if the action was switched off
  // during the press.
  if (!pressedAction_ && !zoomed_) return;
  if (highlighted && !zoomed_) {
    // The scale at rest is saved rather than divided back, which avoids rounding drift: 2 becomes
    // 2.2 and then exactly 2.
    restScaleX_ = scaleX_;
    restScaleY_ = scaleY_;
    zoomed_ = true;
    Node::setScaleX(restScaleX_ * kPressedZoom);
    Node::setScaleY(restScaleY_ * kPressedZoom);
  } else if (!highlighted && zoomed_) {
    zoomed_ = false;
    Node::setScaleX(restScaleX_);
    Node::setScaleY(restScaleY_);
  }
}

void Button::setTitleText(const std::string& text) {
  titleText_ = text;
  syncTitle();
}

void Button::setTitleFontName(const std::string& font) {
  titleFont_ = font;
  syncTitle();
}

void Button::setTitleFontSize(float size) {
  titleFontSize_ = size;
  syncTitle();
}

void Button::setTitleColor(const Color3B& color) {
  titleColor_ = color;
  syncTitle();
}

void Button::syncTitle() {
  if (!titleRenderer_) {
    if (titleText_.empty()) return;
    titleRenderer_ = text_renderer::create(titleText_, titleFont_, titleFontSize_);
    if (!titleRenderer_) return;
    renderer_->addChild(titleRenderer_, 1);
  }
  text_renderer::setText(titleRenderer_, titleText_);
  text_renderer::setFont(titleRenderer_, titleFont_, titleFontSize_);
  titleRenderer_->setColor(titleColor_);
  placeContent();
}

void Button::placeContent() {
  if (titleRenderer_) {
    titleRenderer_->setAnchorPoint(Point(0.5f, 0.5f));
    titleRenderer_->setPosition(toRendererSpace(Point(contentSize_.width / 2, contentSize_.height / 2)));
  }
}

}  // namespace engine
