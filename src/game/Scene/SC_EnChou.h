#pragma once
// Relations (scene state 17): the player's friends, each with a note and a removal button, and a
// search mode to find other players by name and ask them to become friends. Shares the mail
// screen's layout.

#include <string>

#include "engine/base/RefPtr.h"
#include "game/Scene/SceneBase.h"

namespace game {
class m_relations_index;
class m_relations_search;
}  // namespace game

class LayerBase;
namespace engine {
class Button;
class EditBox;
class Ref;
class ScrollView;
}  // namespace engine

class SC_EnChou : public SceneBase {
 public:
  static constexpr int kMaxFriends = 50;
  static constexpr float kRowHeight = 130;

  static SC_EnChou* create();
  SC_EnChou();
  bool init() override { return true; }
  sceneState_t GetSceneState() override { return SS_EnChou; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "SC_EnChou"; }

  void addItemDital(const char* name, int level, int row, int mode);

  void onTouchLiuYan(engine::Ref* sender);
  void onTouchAbandon(engine::Ref* sender);
  void OnTouchAdd(engine::Ref* sender);
  void OnTouchFind(engine::Ref* sender);
  void OnTouchYaoQing(engine::Ref* sender);
  void OnTouchBack(engine::Ref* sender);

  bool isSearching() const { return m_searching; }
  engine::ScrollView* getList() const { return m_list; }

 private:
  void InitFrame();
  void showFried(const game::m_relations_index* payload = nullptr);
  void onRecvSearch(const game::m_relations_search* payload);
  void setListHeight(int rows);
  void setMode(bool searching);

  engine::RefPtr<LayerBase> m_layout;
  engine::ScrollView* m_list = nullptr;
  engine::EditBox* m_search = nullptr;
  engine::Button* m_mode = nullptr;
  engine::Button* m_find = nullptr;
  float m_innerHeight = 0;
  bool m_searching = false;
  bool m_framed = false;
};
