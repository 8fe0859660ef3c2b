#pragma once
// The slot picker: the list from which the player chooses what goes into one slot of a line-up hero
// (a skill into one of the four skill slots, a weapon, armour piece, horse or ornament into its
// equipment slot, or a hero into a line-up position). It lists the candidates, lets the player mark
// one, sends the matching line-up request and, on the reply, changes the player record and goes back
// to the screen that opened it. The inheritance screen uses it to choose the hero to be consumed;
// opened for state 10 without a slot it only browses every hero.

#include <vector>

#include "engine/base/RefPtr.h"
#include "game/Scene/SceneBase.h"

namespace game {
class m_teams_update_cards;
class m_teams_update_equips;
class m_teams_update_skills;
}  // namespace game

class Equipment;
class Hero;
class LayerBase;
class Skill;
namespace engine {
class Button;
class ScrollView;
}  // namespace engine

class SC_UpdateItem : public SceneBase {
 public:
  static constexpr int kHeroSlot = 8;
  static constexpr int kRowHeight = 130;
  // The one player-visible text that is not in the string table.
  static constexpr const char* kLevelTooLow = "Hero's level must greater then 2";

  static SC_UpdateItem* create();
  SC_UpdateItem();
  ~SC_UpdateItem() override;
  sceneState_t GetSceneState() override { return SS_UpdateItem; }
  void UpdateScene(float) override {}
  void MapTouchKey() override;
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "SC_UpdateItem"; }

  // The slot of a line-up hero (line-up index n: order number n + 1) and its kind: 0-3 a skill slot,
  // 4 weapon, 5 armour, 6 horse, 7 ornament, 8 the hero itself.
  void SetSlot(int lineUpIndex, int slotKind);
  // The hero of the inheritance screen (the picker then chooses the hero it consumes).
  void SetHero(Hero* target, int slotKind);
  void SetUpSlot(int slot) { m_upSlot = slot; }
  void setSceneFrom(sceneState_t state) { m_sceneFrom = state; }
  void setConsumeMode(bool on) { m_consume = on; }

  bool isBrowsing() const { return m_browse; }
  int getLineUpIndex() const { return m_lineUpIndex; }
  int getSlotKind() const { return m_slotKind; }
  int getSelected() const { return m_selected; }
  const std::vector<Equipment*>& getItems() const { return m_items; }
  const std::vector<Hero*>& getHeroes() const { return m_heroes; }
  // The widget name of row r's button.
  static std::string rowButtonName(int row);

 private:
  void buildList();
  void addItemRow(int row, Equipment* item, float height);
  void addHeroRow(int row, int candidate, Hero* hero, bool inLineUp, float height);
  void OnTouchSelect(engine::Ref* sender);
  void OnTouchSpread(engine::Ref* sender);
  void OnTouchConfirm(engine::Ref* sender);
  void confirmItem(Hero* hero);
  bool refusedDuplicateSkill(Hero* hero, Equipment* chosen) const;
  void EatHero();
  void backToInheritance(Hero* consumed);
  void onRecvHero(const game::m_teams_update_cards*);
  void onRecvSkill(const game::m_teams_update_skills*);
  void onRecvEquip(const game::m_teams_update_equips*);
  void refreshHeroInfo();

  engine::RefPtr<LayerBase> m_layout;
  engine::ScrollView* m_drag = nullptr;
  std::vector<engine::Button*> m_rows;
  std::vector<Equipment*> m_items;
  std::vector<Hero*> m_heroes;
  int m_lineUpIndex = -1;
  int m_slotKind = kHeroSlot;
  int m_selected = -1;
  bool m_browse = true;
  bool m_consume = false;
  Hero* m_target = nullptr;
  sceneState_t m_sceneFrom = -1;
  int m_upSlot = 0;
  Equipment* m_chosen = nullptr;
  Equipment* m_replaced = nullptr;
  int m_position = 0;
  Hero* m_replacedHero = nullptr;
  Hero* m_chosenHero = nullptr;
};
