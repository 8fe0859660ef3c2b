#pragma once
// Another player's line-up as a full-window overlay: a row of head buttons selects one of the
// rival's heroes (hero card, four skill slots, four equipment slots) or, as the last button, the
// rival's renown. The overlay builds its own records from the server's description and owns them.
//
// Open it with CheckOtherHero::create(reply) from any screen: it adds itself to the running scene.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/UILayer.h"
#include "game/Common/LayerBase.h"

class Hero;
class HeroCard_layer;
class ShengwangLayer;
namespace game {
class Card;
class Equip;
class Skill;
class m_ranks_show;
class m_renowns_index;
class m_users_show;
}  // namespace game
namespace engine {
class Button;
class ImageView;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

// Record builders (core/Record/ProtocolRecords.h does the work): a new hero from a card, which the
// caller owns; a piece or skill that the hero then owns (skipped without a hero).
Hero* getHero(const game::Card& card);
void addEquipmentToHero(const game::Equip& equip, Hero* hero);
void addSkillToHero(const game::Skill& skill, Hero* hero);

// The rival's head buttons: slots "HeroList0".."HeroList7" and a last button for the renown tab.
class HeroHeadListLayer : public LayerBase {
 public:
  using Callback = void (engine::Ref::*)(int index);
  static constexpr int kTouchPriority = -170;

  static HeroHeadListLayer* create(std::vector<Hero*>& heroes);
  HeroHeadListLayer();
  ~HeroHeadListLayer() override;
  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;
  std::string getDescription() const override { return "HeroHeadListLayer"; }

  void _OnTouchReleaseOnHero0(engine::Ref* sender);

  engine::Ref* m_target = nullptr;
  Callback m_callback = nullptr;

 private:
  bool initWithHerosVerctor(std::vector<Hero*>& heroes);
  std::vector<engine::Widget*> m_highlights;
};

class CheckOtherHero : public engine::UILayer {
 public:
  static constexpr int kTouchPriority = -170;
  static constexpr int kZOrder = 20;
  static constexpr int kNoSelection = 999;

  // Builds the overlay from the reply (kept by the caller) and adds it to the running scene.
  static CheckOtherHero* create(game::m_ranks_show& reply);
  // The same from a player's description as "/users/<id>" sends it (the siege and crusade rankings).
  static CheckOtherHero* create(const game::m_users_show& reply);
  // Builds the overlay from line-up position to hero, taking the heroes; not added anywhere.
  static CheckOtherHero* create(std::map<int, Hero*>& heroes);
  ~CheckOtherHero() override;
  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;
  std::string getDescription() const override { return "CheckOtherHero"; }

  // Shows hero `index`, or the renown tab for index = number of heroes; others change nothing.
  void selectHero(int index);
  void onRecvRenown(game::m_renowns_index* reply);

  int getSelected() const { return m_selected; }
  const std::vector<Hero*>& getHeroes() const { return m_heroes; }
  ShengwangLayer* getRenownTab() const { return m_renownTab.get(); }
  engine::UILayer* getContent() const { return m_content; }
  engine::Sprite* getSkillIcon(int slot) const { return m_skillIcons[slot]; }
  engine::Sprite* getSkillFrame(int slot) const { return m_skillFrames[slot]; }
  engine::Sprite* getEquipIcon(int slot) const { return m_equipIcons[slot]; }
  engine::Sprite* getEquipFrame(int slot) const { return m_equipFrames[slot]; }

 private:
  bool initWithHeros(game::m_ranks_show& reply);
  bool initWithHeros(std::map<int, Hero*>& heroes);
  void _updateSelectShowHero();
  void showRenownTab();
  void onSelect(int index);
  void onClose(engine::Ref* sender);

  engine::Button* m_close = nullptr;
  HeroCard_layer* m_card = nullptr;
  std::vector<std::unique_ptr<Hero>> m_owned;
  std::vector<Hero*> m_heroes;  // the same heroes, as the head row and the renown tab take them
  int m_selected = kNoSelection;
  engine::Sprite* m_skillIcons[4] = {};
  engine::Sprite* m_skillFrames[4] = {};
  engine::Sprite* m_equipIcons[4] = {};
  engine::Sprite* m_equipFrames[4] = {};
  engine::UILayer* m_content = nullptr;
  engine::RefPtr<ShengwangLayer> m_renownTab;
  std::unique_ptr<game::m_renowns_index> m_renowns;
};
