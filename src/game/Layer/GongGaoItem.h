#pragma once
// One announcement on the board: title, content and, for announcement types with a destination, a
// button that leads there (100-199 welfare, 200 skill fragments, 300 market; other types' buttons do
// nothing).

#include <string>

#include "engine/ui/ImageView.h"

namespace game {
class Alert;
}
namespace engine {
class Button;
class LabelWidget;
}  // namespace engine

class GongGaoItem : public engine::ImageView {
 public:
  static GongGaoItem* create();
  std::string getDescription() const override { return "GongGaoItem"; }

  void setData(const game::Alert* alert);
  // The screen an announcement type leads to (-1 when none).
  static int destinationOf(int type);

  int getType() const { return m_type; }
  engine::Button* getGoButton() const { return m_go; }
  engine::LabelWidget* getContent() const { return m_content; }
  void onGo(engine::Ref* sender);

 private:
  engine::LabelWidget* m_title = nullptr;
  engine::LabelWidget* m_content = nullptr;
  engine::Button* m_go = nullptr;
  int m_type = 0;
};
