/*
 * Looks a picture up by name and passes its size, or that of the chosen part, to setSize() while
 * nine-slice is off.
 */
#include "engine/ui/ImageView.h"

#include "engine/ui/UiResources.h"

namespace engine {

ImageView* ImageView::create() { return createAutoreleased<ImageView>(); }

ImageView::ImageView() { anchor_ = Point(0.5f, 0.5f); }

ImageView* ImageView::create(const std::string& file) {
  ImageView* v = create();
  if (v) v->loadTexture(file);
  return v;
}

bool ImageView::loadTexture(const std::string& file) {
  Size size;
  if (!ui_resources::pictureSize(file, size)) return false;
  texture_ = file;
  textureSize_ = size;
  // A new picture resets the rectangle to the whole picture, dropping an earlier setTextureRect().
  textureRect_ = Rect(Point(0, 0), size);
  if (!scale9_) setSize(size);
  return true;
}

void ImageView::setTextureRect(const Rect& rect) {
  textureRect_ = rect;
  if (!scale9_) setSize(rect.size);
}

}  // namespace engine
