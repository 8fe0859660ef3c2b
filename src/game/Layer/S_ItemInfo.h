#pragma once
// The store item's content in the market's detail panel: the item's picture on a card and its
// description beside it. The root is a plain panel of the detail's content size.

#include <string>

namespace engine {
class ImageView;
class LabelWidget;
class Panel;
}  // namespace engine

struct S_ItemInfo {
  S_ItemInfo(const std::string& picture, const std::string& text);

  engine::Panel* root = nullptr;
  engine::ImageView* card = nullptr;
  engine::ImageView* picture = nullptr;
  engine::ImageView* panel = nullptr;
  engine::LabelWidget* description = nullptr;
};
