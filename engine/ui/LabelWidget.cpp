/*
 * Keeps text, font, area and alignment in fields and pushes them together to an engine label in
 * relayout(), which then takes the widget's size from the measured text. Until init() has made the
 * label the setters just store, and the relayout() in init() applies what they left.
 */
#include "engine/ui/LabelWidget.h"

namespace engine {

LabelWidget* LabelWidget::create() { return createAutoreleased<LabelWidget>(); }

LabelWidget::LabelWidget() { anchor_ = Point(0.5f, 0.5f); }

bool LabelWidget::init() {
  if (!Widget::init()) return false;
  label_ = text_renderer::create(text_, font_, fontSize_);
  if (!label_) return false;
  renderer_->addChild(label_);
  relayout();
  return true;
}

void LabelWidget::setText(const std::string& text) {
  text_ = text;
  relayout();
}

void LabelWidget::setFontName(const std::string& font) {
  font_ = font;
  relayout();
}

void LabelWidget::setFontSize(float size) {
  fontSize_ = size;
  relayout();
}

void LabelWidget::setTextAreaSize(const Size& size) {
  area_ = size;
  relayout();
}

void LabelWidget::setTextHorizontalAlignment(text_renderer::HAlign a) {
  hAlign_ = a;
  relayout();
}

void LabelWidget::setTextVerticalAlignment(text_renderer::VAlign a) {
  vAlign_ = a;
  relayout();
}

void LabelWidget::setColor(const Color3B& color) {
  Widget::setColor(color);
  // The colour goes straight to the label, as relayout() does not carry it.
  if (label_) label_->setColor(color);
}

void LabelWidget::relayout() {
  if (!label_) return;
  text_renderer::setText(label_, text_);
  text_renderer::setFont(label_, font_, fontSize_);
  text_renderer::setDimensions(label_, area_);
  text_renderer::setAlignment(label_, hAlign_, vAlign_);
  // Measured from the fields, so this size must use the same text, font and area as the label
  // above.
  setSize(text_renderer::measure(text_, font_, fontSize_, area_));
}

void LabelWidget::placeContent() {
  if (!label_) return;
  label_->setAnchorPoint(Point(0, 0));
  label_->setPosition(toRendererSpace(Point(0, 0)));
}

}  // namespace engine
