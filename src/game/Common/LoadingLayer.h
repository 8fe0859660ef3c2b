#pragma once
// The busy overlay shown while a request is under way: a dimmed window with a spinning picture or a
// swinging figure that claims every touch. It closes itself after a time-out (7 s unless given).
//
// One overlay at a time: show() does nothing while one is on the stage.

#include <string>

#include "engine/ui/UILayer.h"

namespace engine {
class Touch;
}

class LoadingLayer : public engine::UILayer {
 public:
  enum LoadingType { kLoadingNormal = 0, kLoadingGirl = 1 };

  static constexpr int kZOrder = 100;
  static constexpr int kTouchPriority = -230;
  static constexpr float kDefaultTimeout = 7.0f;

  static LoadingLayer* create();
  // Shows the overlay unless one is showing; seconds 0 means the default time-out.
  static void show(int type = kLoadingGirl, float seconds = 0.0f);
  // Removes the overlay when one is showing (which cancels its time-out).
  static void close();
  static LoadingLayer* getInstance() { return s_instance; }
  static bool isShowing() { return s_instance != nullptr; }

  LoadingLayer();
  ~LoadingLayer() override;
  std::string getDescription() const override { return "LoadingLayer"; }

  bool init() override;
  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;

  void setType(int type) { m_type = type; }
  int getType() const { return m_type; }
  void scheduleTimeout(float seconds);
  void onTimeout(float dt);

 private:
  int m_type = kLoadingGirl;

  static LoadingLayer* s_instance;
};
