/*
 * Holds a panel's background settings, taking a picture name only once its size can be looked up.
 */
#include "engine/ui/Panel.h"

#include "engine/ui/UiResources.h"

namespace engine {

Panel* Panel::create() { return createAutoreleased<Panel>(); }

Panel::Panel() { anchor_ = Point(0, 0); }

void Panel::setBackGroundColor(const Color3B& color) {
  bgColor_ = color;
  bgType_ = BackgroundColorType::Solid;
}

bool Panel::setBackGroundImage(const std::string& file) {
  if (file.empty()) {
    bgImage_.clear();
    return true;
  }
  Size size;
  // A failed lookup returns before bgImage_ is touched, so the previous picture stays.
  if (!ui_resources::pictureSize(file, size)) return false;
  bgImage_ = file;
  return true;
}

}  // namespace engine
