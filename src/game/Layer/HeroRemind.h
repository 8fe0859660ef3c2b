#pragma once
// The speech bubble over a main-city hero card naming the partner that would wake one of the hero's
// fates. It removes itself 5 s after it enters the stage.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"

namespace engine {
class ImageView;
class RichLabel;
}  // namespace engine

class HeroRemind : public engine::Widget {
 public:
  static constexpr double kLifetime = 5.0;

  static HeroRemind* create();
  bool init() override;
  void onEnter() override;
  std::string getDescription() const override { return "HeroRemind"; }

  // plain sizes the bubble; rich is what it shows.
  void setContent(const char* plain, const char* rich);
  engine::ImageView* getBackground() const { return m_background; }
  engine::RichLabel* getLabel() const { return m_label; }
  const engine::Size& getTextSize() const { return m_textSize; }

 private:
  void removeSelf(float dt);

  engine::ImageView* m_background = nullptr;
  engine::RichLabel* m_label = nullptr;
  engine::Size m_textSize;
};
