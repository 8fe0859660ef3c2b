#pragma once
// One row of the market's gift-pack tab, built in code: the pack's frame, icon, name, description,
// its list price (struck through) and charged price and a buy button. The background is the root.

namespace engine {
class Button;
class DrawNode;
class ImageView;
class LabelWidget;
}  // namespace engine

struct S_Gift_Data {
  S_Gift_Data();

  void SetPrice(int price, int discount);

  engine::ImageView* background = nullptr;
  engine::ImageView* frame = nullptr;
  engine::ImageView* icon = nullptr;
  engine::ImageView* labelPicture = nullptr;
  engine::LabelWidget* description = nullptr;
  engine::LabelWidget* count = nullptr;
  engine::LabelWidget* name = nullptr;
  engine::LabelWidget* caption = nullptr;
  engine::Button* buy = nullptr;
  engine::ImageView* gold[2] = {};
  engine::LabelWidget* listPrice = nullptr;
  engine::LabelWidget* chargedPrice = nullptr;
  engine::DrawNode* strike = nullptr;
};
