#pragma once
// The campaign's stage map: one chapter's stages on a vertically scrolling map, up to the next stage
// to fight, each with its enemy's picture and name and the stars it was cleared with; the next stage
// carries the current-stage marker. Below the map sits the chapter's drink button, which asks for the
// chapter's drink when one is waiting. A tapped stage opens the stage dialog on the running scene.

#include "engine/ui/UILayer.h"

namespace engine {
class Button;
class ImageView;
class ScrollView;
}  // namespace engine

class LevelsLayer : public engine::UILayer {
 public:
  static constexpr int kDialogZOrder = 3;

  static LevelsLayer* create();
  bool init() override;
  std::string getDescription() const override { return "LevelsLayer"; }

  void initWithLevel(int chapterIndex, int nextStage, bool drinkEnabled, int drinkNum);
  void isHaveDirnk(bool enabled, int num);

  engine::ScrollView* getMap() const { return m_map; }
  engine::Button* getDrinkButton() const { return m_drink; }
  engine::ImageView* getDrinkIcon() const { return m_bowl; }
  engine::ImageView* getMarker() const { return m_marker; }
  int getChapter() const { return m_chapter; }

  // The widget name of a stage's button on the map.
  static std::string stageButtonName(int stageId);

 private:
  void onStage(engine::Ref* sender);
  void onDrink(engine::Ref* sender);

  engine::ScrollView* m_map = nullptr;
  engine::Button* m_drink = nullptr;
  engine::ImageView* m_bowl = nullptr;
  engine::ImageView* m_marker = nullptr;
  int m_chapter = -1;
  int m_next = -1;
};
