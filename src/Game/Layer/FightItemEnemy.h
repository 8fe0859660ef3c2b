#pragma once
// The enemy fighter widget of the battle. This is its core: the widget with its picture widget, which
// effects place themselves on; the fighter's look and its fight come with the battle screen.

#include "engine/ui/ImageView.h"

class FightItemEnemy : public engine::Widget {
 public:
  static FightItemEnemy* create();
  bool init() override;
  std::string getDescription() const override { return "FightItemEnemy"; }

  // The fighter's picture.
  engine::ImageView* GetPic() const { return m_pic; }

 private:
  engine::ImageView* m_pic = nullptr;
};
