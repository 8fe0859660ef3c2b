#pragma once
// The icon button shared by many screens: a 120 x 122 widget with a frame button and an item picture
// above it. Its kinds (hero head, skill, equipment) open the detail card when tapped.

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

class ItemDetailLayer;

class CTouchItem : public engine::Widget {
 public:
  static constexpr float kWidth = 120, kHeight = 122;
  static constexpr int kDetailZOrder = 49;
  static constexpr int kDetailTag = 10000;

  static CTouchItem* create();
  bool init() override;
  std::string getDescription() const override { return "CTouchItem"; }

  // The frame button's release listener.
  void addReleaseEvent(engine::Ref* target, engine::SEL_WidgetEvent selector);
  // The frame's normal picture.
  void setBackImage(const std::string& file);
  void setItemImage(const std::string& file);

  engine::Button* getFrameButton() const { return m_back; }
  engine::ImageView* getItemImage() const { return m_item; }

  // The frame picture of a star grade 2-6; empty for other grades.
  static std::string FrameForStar(int star);

 protected:
  // Sets the frame by star grade (other grades leave it) and binds the click to this item.
  void showThing(int star, const std::string& picture, float pictureScale);
  // What the detail card opened by the click shows (the kinds fill it in view-only mode).
  virtual void fillDetail(ItemDetailLayer* card) {}
  void onClick(engine::Ref* sender);

  engine::Button* m_back = nullptr;
  engine::ImageView* m_item = nullptr;
};
