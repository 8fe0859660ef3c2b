#pragma once
// Another player's renown as a tab of their line-up: the six main tracks with their levels, the
// total, the heroes and the pop-ups of the renown screen. Shows a reply it does not own (the
// line-up overlay's copy) and keeps its own copy of the hero list.

#include <string>
#include <vector>

#include "engine/ui/UILayer.h"
#include "game/Layer/WeiwangInfoLayer.h"

class Hero;
namespace engine {
class AtlasLabel;
class Panel;
class Ref;
}  // namespace engine
namespace game {
class Renown;
class m_renowns_index;
}  // namespace game

class ShengwangLayer : public engine::UILayer {
 public:
  static ShengwangLayer* create();
  ~ShengwangLayer() override;
  bool init() override;
  std::string getDescription() const override { return "ShengwangLayer"; }
  void UpdateScene(float) {}
  void MapTouchKey() {}

  void onRecvRenown(game::m_renowns_index* reply);
  void setheros(std::vector<Hero*>& heroes);
  const game::Renown* getRenownByType(int type) const;

  void onBtnAllClick(engine::Ref* sender);
  void onBtnWeiwang1Click(engine::Ref* sender);
  void onBtnWeiwang2Click(engine::Ref* sender);
  void onBtnWeiwang3Click(engine::Ref* sender);
  void onBtnWeiwang4Click(engine::Ref* sender);
  void onBtnWeiwang5Click(engine::Ref* sender);
  void onBtnWeiwang6Click(engine::Ref* sender);

  engine::Panel* getRoot() const { return m_root; }

 private:
  void openTrack(int slot);

  engine::Panel* m_root = nullptr;
  renown::Board m_board;
  engine::AtlasLabel* m_total = nullptr;
  game::m_renowns_index* m_reply = nullptr;
  std::vector<Hero*> m_heroes;
  std::vector<engine::Node*> m_rows;
};
