#pragma once
// One line of the bag's reward list: an item's framed picture, its name and its count.

#include "engine/ui/Widget.h"

namespace engine {
class ImageView;
class LabelWidget;
class Panel;
}  // namespace engine

class BGItem : public engine::Widget {
 public:
  static BGItem* create();
  bool init() override;
  std::string getDescription() const override { return "BGItem"; }

  void setBgItem(int item, int count);

 private:
  engine::Panel* m_root = nullptr;
  engine::ImageView* m_image = nullptr;
  engine::LabelWidget* m_name = nullptr;
  engine::LabelWidget* m_num = nullptr;
  engine::ImageView* m_back = nullptr;
};
