#pragma once
// The mailbox (scene state 16). The server keeps the mail; the screen shows the session's copy in
// three tabs: system notices (some leading to the arena or starting a counter-attack against a player
// who robbed a fragment), rewards to take, and player messages (friend requests to accept or refuse,
// notes to answer). A counter-attack is fought on the server and played back in the battle scene; its
// outcome waits on this screen.
//
// The screen subscribes its one list of keys on each entry (another screen may drop every observer
// of a key) and keeps them until it goes, the scene base removing them then; leaving runs only the
// engine's exit, so they stay while the battle covers the screen.

#include <string>
#include <vector>

#include "core/Net/DataContainer.h"
#include "engine/base/RefPtr.h"
#include "game/Scene/SceneBase.h"

namespace game {
class m_error;
class m_fragments_create;
class m_messages_index;
class m_messages_update;
class m_relations_accept;
}  // namespace game

class LayerBase;
class XiaoXiFanJiResultLayer;
namespace engine {
class Button;
class Ref;
class ScrollView;
}  // namespace engine

// The name of the player being counter-attacked (the fragment won from the last one: canpian_name,
// game/Layer/XiaoXiFanJiResultLayer.h).
extern std::string canpian_palyer_name;

class SC_XiaoXi : public SceneBase {
 public:
  enum Tab { kTabSystem = 0, kTabRewards = 1, kTabPlayer = 2 };
  static constexpr float kRowHeight = 172;

  static SC_XiaoXi* create();
  SC_XiaoXi();
  bool init() override { return true; }
  sceneState_t GetSceneState() override { return SS_XiaoXi; }
  void UpdateScene(float) override {}
  void MapTouchKey() override;
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "SC_XiaoXi"; }

  // The tab a message type shows in (-1: none).
  static int tabOf(int messageType);
  // The text a message shows: its "AC_<type>" text filled with the content, and what its type adds.
  static std::string textOf(const MessagesData& message);

  void OnTouchXiTong(engine::Ref* sender);
  void OnTouchLingJiang(engine::Ref* sender);
  void OnTouchLiuYan(engine::Ref* sender);
  void onTouchGetGift(engine::Ref* sender);
  void onAddFrieadOK(engine::Ref* sender);
  void onAddFrieadNO(engine::Ref* sender);
  void onLiuYuan(engine::Ref* sender);
  void onTouchLunJian(engine::Ref* sender);
  void onTouchFanJi(engine::Ref* sender);

  // A reward is marked taken only on the server's word: a refused claim (an error answering it, or
  // its request's transport failure) offers the button again.
  void onRecvErrorMsg(const game::m_error* payload) override;
  void onRecvNetError(void* payload) override;

  int getTab() const { return m_tab; }
  // The message whose reward claim is awaiting the server's answer (-1: none).
  int getClaimInFlight() const { return m_claimId; }
  const std::vector<MessagesData>& getMessages() const { return m_messages; }
  engine::ScrollView* getList() const { return m_list; }
  XiaoXiFanJiResultLayer* getResultLayer() const { return m_result; }

 private:
  void subscribe();
  void onRecvMessages(const game::m_messages_index* payload);
  void onRecvFriendAnswer(const game::m_relations_accept* payload);
  void onRecvGift(const game::m_messages_update* payload);
  void onRecvFanJi(const game::m_fragments_create* payload);
  void onRecvFanJiGift(const game::m_fragments_create* payload);
  void showTab(int tab);
  void addRow(int index, int row, float innerHeight);
  // The message a button's tag names, or null for a stale tag.
  MessagesData* messageOf(engine::Ref* sender);
  void answerFriend(engine::Ref* sender, int answer);
  // The claim in flight is over without a reward: its button is offered again.
  void releaseClaim();

  int m_tab = kTabSystem;
  engine::RefPtr<LayerBase> m_layout;
  engine::ScrollView* m_list = nullptr;
  std::vector<MessagesData> m_messages;
  std::vector<engine::Button*> m_acceptButtons;
  std::vector<engine::Button*> m_refuseButtons;
  engine::Button* m_tabs[3] = {};
  int m_fragmentType = 0;
  int m_claimId = -1;
  engine::RefPtr<XiaoXiFanJiResultLayer> m_result;
  bool m_framed = false;
};
