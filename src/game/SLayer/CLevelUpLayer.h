#pragma once
// The player level-up notice (shared overlay 106, "ShengJi.json"). Built hidden; a caller attaches it
// and calls HideLayer(true). Either button closes it.

#include "game/SLayer/ShareLayer.h"

class CLevelUpLayer : public ShareLayer {
 public:
  static constexpr int kShownPriority = -100;
  static constexpr int kHiddenPriority = 100;

  static CLevelUpLayer* create() { return new CLevelUpLayer(); }
  std::string getDescription() const override { return "CLevelUpLayer"; }

  // Shows (touch priority -100) or hides (100) the notice and its buttons.
  void HideLayer(bool show);
  // The new level's figures; the notice shows none of them.
  void SetLevelUpData(int level, int heroCount, int heroLevel);

  void OnClose(engine::Ref* sender);

 private:
  CLevelUpLayer();
};
