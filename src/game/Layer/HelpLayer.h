#pragma once
// The help page of the settings screen: 26 fixed entries, each a title and a text from the string
// table ("AB_1" / "AB_2" for the first, up to "AB_51" / "AB_52" for the last).

#include "game/Common/LayerBase.h"

class HelpLayer : public LayerBase {
 public:
  static constexpr int kEntries = 26;
  static constexpr int kTouchPriority = -130;
  static constexpr int kZOrder = 100;

  static HelpLayer* create();
  HelpLayer();
  std::string getDescription() const override { return "HelpLayer"; }
  bool onTouchBegan(engine::Touch*) override { return true; }

  // Attaches the page to the screen centre and adds it to the running scene.
  void show();
  void onClose(engine::Ref* sender);

 private:
  void build();
};
