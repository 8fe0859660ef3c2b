#pragma once
// A fighter card of the player's side of the battle: the soldier's picture in its star frame, its
// name, its life as a number and a bar, and the hits it takes. The enemy's card (FightItemEnemy)
// is the same card with a few points of its own, which it overrides.

#include <deque>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace game {
class BattleSoldier;
}
namespace engine {
class ImageView;
class LabelWidget;
class LoadingBar;
class NineSliceSprite;
class Sprite;
}  // namespace engine

class FightItemSelf : public engine::Widget {
 public:
  static constexpr float kWidth = 98;
  static constexpr float kHeight = 142;

  static FightItemSelf* create();
  ~FightItemSelf() override;
  bool init() override;
  std::string getDescription() const override { return "FightItemSelf"; }

  virtual int getHeroType() const { return m_type; }
  virtual void setHeroType(int type) { m_type = type; }
  virtual int getHeroPosition() const { return m_position; }
  virtual void setHeroPosition(int position) { m_position = position; }
  virtual int getHeroHp() const { return m_hp; }
  virtual void setHeroHp(int hp) { m_hp = hp; }
  virtual int getHeroForce() const { return m_force; }
  virtual void setHeroForce(int force) { m_force = force; }
  virtual std::vector<int> getHeroSkill() const { return m_skills; }
  virtual void setHeroSkill(const std::vector<int>& skills) { m_skills = skills; }

  // Fills the card from a soldier (null: nothing happens).
  void setHeroData(const game::BattleSoldier* soldier);
  // Queues one announced hit: the life before it and its damage.
  void addDamageData(int blood, int damage);
  // Shows the damage number after the delay and applies the next queued hit; blood and damage
  // only feed the number.
  void runDamageAnimation(float delay, int blood, int damage);
  // Shows the dead mark.
  void setHeroDead();
  bool isDead() const { return m_dead; }

  int getHeroMaxHp() const { return m_maxHp; }
  size_t getQueuedHits() const { return m_bloods.size(); }

  engine::ImageView* getHeadImg() const { return m_pic; }
  engine::LabelWidget* getHpLabel() const { return m_hpLabel; }
  engine::LabelWidget* getNameLabel() const { return m_nameLabel; }
  engine::LoadingBar* getHpBar() const { return m_hpBar; }
  engine::ImageView* getMoveLight() const { return m_light; }
  engine::ImageView* getFrame() const { return m_frame; }
  engine::ImageView* getDeadMark() const { return m_deadMark; }
  // The star frame added to the frame (null before it is set or for a star without one).
  engine::ImageView* getStarFrame() const { return m_starFrame; }
  engine::NineSliceSprite* getFlash() const { return m_flash; }

  // The frame picture of a hero star ("" for a star without one).
  static const char* starFramePicture(int star);

 protected:
  // The points where the enemy's card differs.
  virtual std::string hpText(int hp) const;
  virtual int hpPercent() const;
  virtual std::string nameOf(int type, bool hasPictureRow) const;
  virtual std::string pictureOf(int type) const;
  virtual void logSetUp(int type, bool hasPictureRow) const;
  virtual float hitNumberScale() const { return 2.0f; }
  // The shake of a hit: the whole card, to the left.
  virtual void shakeOnHit();

  void refresh();

  engine::ImageView* m_light = nullptr;
  engine::ImageView* m_frame = nullptr;
  engine::ImageView* m_starFrame = nullptr;
  engine::ImageView* m_pic = nullptr;
  engine::LabelWidget* m_nameLabel = nullptr;
  engine::LabelWidget* m_hpLabel = nullptr;
  engine::LoadingBar* m_hpBar = nullptr;
  engine::ImageView* m_deadMark = nullptr;
  engine::NineSliceSprite* m_flash = nullptr;

 private:
  void applyNextHit();

  int m_type = 0;
  int m_position = 0;
  int m_hp = 0;
  int m_force = 0;
  int m_maxHp = 0;
  std::vector<int> m_skills;
  bool m_dead = false;
  std::deque<int> m_bloods;
  std::deque<int> m_damages;
};
