#pragma once
// The panel over a siege fight: the result's title and stars, the stars the win was worth, how many
// rounds to the next bonus and stage reward, a replay, and closing on to the next step of the run. A
// lost fight closes on to the end of the run (WJOverLayer), which sends the screen back to its main
// layer.

#include <string>

#include "engine/ui/UILayer.h"

class LayerBase;
namespace engine {
class Touch;
}

class WJFightResult : public engine::UILayer {
 public:
  static constexpr int kTouchPriority = -170;
  static constexpr int kZOrder = 999;

  static WJFightResult* create();
  bool init() override;
  void onEnter() override;
  bool onTouchBegan(engine::Touch* touch) override;
  std::string getDescription() const override { return "WJFightResult"; }

  // The chosen opponent (0-2) and the fight's result value.
  void setResult(int index, int result);
  int getResult() const { return m_result; }
  LayerBase* getLayout() const { return m_layout; }
  // The title picture of a result, null for a value outside -3..3.
  static const char* titleOf(int result);

  void onBtnReplayClick(engine::Ref* sender);
  void onBtnCloseClick(engine::Ref* sender);

 private:
  LayerBase* m_layout = nullptr;
  int m_result = 0;
};

class WJOverLayer : public engine::UILayer {
 public:
  static constexpr int kTouchPriority = -180;

  static WJOverLayer* create();
  bool init() override;
  bool onTouchBegan(engine::Touch* touch) override;
  std::string getDescription() const override { return "WJOverLayer"; }

  void onBtnClick(engine::Ref* sender);

 private:
  LayerBase* m_layout = nullptr;
};
