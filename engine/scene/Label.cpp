/*
 * Keeps a label's measured size and its lazily made texture in step with its text and look.
 * Setters that affect measurement store their value and call refresh, which measures again, raises
 * the revision and drops the texture; the next getTexture call builds a new one.
 */
#include "engine/scene/Label.h"

#include "engine/scene/Texture.h"
#include "engine/scene/TextMetric.h"

namespace engine {

Label* Label::create(const std::string& text, const std::string& font, float size) {
  return create(text, font, size, Size(), TextHAlignment::Left, TextVAlignment::Top);
}

Label* Label::create(const std::string& text, const std::string& font, float size, const Size& dimensions,
                     TextHAlignment h, TextVAlignment v) {
  return createWith<Label>([&](Label* l) { return l->initWithString(text, font, size, dimensions, h, v); });
}

Label::~Label() {
  if (texture_) texture_->release();
}

bool Label::initWithString(const std::string& text, const std::string& font, float size, const Size& dimensions,
                           TextHAlignment h, TextVAlignment v) {
  setAnchorPoint(Point(0.5f, 0.5f));
  text_ = text;
  font_ = font;
  fontSize_ = size;
  dimensions_ = dimensions;
  hAlign_ = h;
  vAlign_ = v;
  refresh();
  return true;
}

std::string Label::dumpDetails() const { return "text=\"" + text_ + "\""; }

void Label::refresh() {
  setContentSize(TextMetric::measure(text_, fontSize_, dimensions_));
  ++revision_;
  if (texture_) {
    // Only the label's own reference goes; a sprite that retained the old texture keeps it.
    texture_->release();
    texture_ = nullptr;
  }
}

void Label::setString(const std::string& text) {
  // Setting the same text again keeps the current texture and revision.
  if (text == text_) return;
  text_ = text;
  refresh();
}

void Label::setFontName(const std::string& font) {
  font_ = font;
  refresh();
}

void Label::setFontSize(float size) {
  fontSize_ = size;
  refresh();
}

bool Label::isSystemFont() const {
  // The length test comes first because size() - 4 would wrap for shorter names. The match is
  // case-sensitive, so "a.ttf" is a file while "a.TTF" counts as a system font.
  return font_.size() < 4 || font_.compare(font_.size() - 4, 4, ".ttf") != 0;
}

void Label::setDimensions(const Size& d) {
  dimensions_ = d;
  refresh();
}

size_t Label::getLineCount() const {
  return text_.empty() ? 0 : TextMetric::lineWidths(text_, fontSize_, dimensions_.width).size();
}

Texture* Label::getTexture() {
  // The revision in the name keeps textures distinct even when the text returns to an earlier
  // value. The label owns the new object's first reference.
  if (!texture_) texture_ = new Texture("text#" + std::to_string(revision_) + ":" + text_, contentSize_);
  return texture_;
}

}  // namespace engine
