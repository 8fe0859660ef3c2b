#pragma once
// One row of the market's item store, built in code: the item's frame, icon, name and description,
// its list and charged prices and a buy button. The background picture is the row's root.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/ui/TextRenderer.h"

namespace engine {
class Button;
class Widget;
class ImageView;
class LabelWidget;
}  // namespace engine

struct S_Item_Data {
  S_Item_Data();

  // Shows both prices; the reduction (strike line, badge, second gold icon, charged price) only for
  // the 80 code, which also takes the reduced badge picture.
  void SetPrice(int price, int discount, int off);

  // The pieces both market rows are made of, added to `parent` at `at`.
  static engine::LabelWidget* addLabel(engine::Widget* parent, const engine::Point& at, const engine::Size& area,
                                       const char* font, float size,
                                       engine::text_renderer::HAlign h = engine::text_renderer::HAlign::Center);
  static engine::ImageView* addImage(engine::Widget* parent, const std::string& picture, const engine::Point& at);
  static engine::Button* addBuyButton(engine::Widget* parent, const engine::Point& at);

  engine::ImageView* background = nullptr;
  engine::LabelWidget* description = nullptr;
  engine::ImageView* frame = nullptr;
  engine::ImageView* icon = nullptr;
  engine::Button* buy = nullptr;
  engine::LabelWidget* name = nullptr;
  engine::LabelWidget* caption = nullptr;
  engine::ImageView* gold[2] = {};
  engine::LabelWidget* listPrice = nullptr;
  engine::LabelWidget* chargedPrice = nullptr;
  engine::ImageView* strike = nullptr;
  engine::ImageView* badge = nullptr;
};
