#pragma once
// A fighter card of the enemy's side of the battle. It is the player's card with these differences:
// a life above 999999 reads "???" (a boss's full bar stays full), fighters of 8000 and above are
// named from the string table, no set-up log lines, a smaller hit number, and a hit shakes only the
// picture, to the right. Effects place themselves on its picture widget (GetPic).

#include "engine/ui/ImageView.h"
#include "game/Layer/FightItemSelf.h"

class FightItemEnemy : public FightItemSelf {
 public:
  static FightItemEnemy* create();
  std::string getDescription() const override { return "FightItemEnemy"; }

  // The fighter's picture.
  engine::ImageView* GetPic() const { return getHeadImg(); }

 protected:
  std::string hpText(int hp) const override;
  int hpPercent() const override;
  std::string nameOf(int type, bool hasPictureRow) const override;
  std::string pictureOf(int type) const override;
  void logSetUp(int, bool) const override {}
  float hitNumberScale() const override { return 1.3f; }
  void shakeOnHit() override;
};
