#pragma once
// A rolling digit: the front label shows the current digit, the back label waits below it with the
// next one; a roll moves both up by one digit in 0.15 s and swaps them, until the rolling time is up
// and the target digit has come up. Drawn only while it lies inside the 0 to 640 strip of the
// screen, and clipped to its own rectangle.

#include <string>

#include "engine/scene/CharMapLabel.h"
#include "engine/scene/ColorLayer.h"

class ScrollNumberLayer : public engine::ColorLayer {
 public:
  static constexpr double kRollSeconds = 0.15;
  static constexpr float kStripWidth = 640;

  static ScrollNumberLayer* create();
  std::string getDescription() const override { return "ScrollNumberLayer"; }

  // Shows a digit (0-9) and sets the next one on the back label; above 9 does nothing.
  void setAtlasNum(int digit, const std::string& atlasFile, float itemWidth, float itemHeight, char startChar);
  // Rolls for at least `seconds`, then stops on `target`; target above 9 or seconds <= 0 do nothing.
  void scrollToNum(int target, float seconds);

  void update(float dt) override;
  void visit() override;

  int getFrontDigit() const;
  int getBackDigit() const { return m_backNum; }
  float getRemainingTime() const { return m_time; }
  bool isRolling() const { return m_rolling; }
  engine::CharMapLabel* getFrontLabel() const { return m_front; }
  engine::CharMapLabel* getBackLabel() const { return m_back; }

 private:
  void roll();
  void onRollEnd();

  engine::CharMapLabel* m_front = nullptr;
  engine::CharMapLabel* m_back = nullptr;
  int m_backNum = 0;
  int m_targetNum = 0;
  float m_time = 0;
  bool m_rolling = false;
};
