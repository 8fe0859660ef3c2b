#pragma once
// The base of every full screen of the game but the resource-update screen. Every screen answers the
// shared events of the program the same way: server errors, transport failures, renown gained, the
// player's level-up, the request to open the recharge shop, the request to quit, two tutorial
// triggers, the verification result of a stored store order and a logout by the channel SDK. It
// steps the shared overlays every frame and once a second, and carries the loop that re-verifies the
// store orders left in the local database.

#include <set>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

class StoreOrderCheck;
namespace game {
class m_error;
}

// The number that names each full screen (see SceneMgr::changeSceneTo for the screen of each).
typedef int sceneState_t;
enum : sceneState_t {
  SS_DailyReward = 0,
  SS_Main = 1,
  SS_ChuangGuan = 2,
  SS_LiLian = 3,
  SS_Fight = 4,
  SS_ZhenRong = 5,
  SS_PaiWei = 6,
  SS_None = 7,
  SS_TuJian = 8,
  SS_Login = 9,
  SS_UpdateItem = 10,
  SS_Zhuangbei = 11,
  SS_FuLi = 12,
  SS_ShiJing = 13,
  SS_WuGong = 14,
  SS_SheZhi = 15,
  SS_XiaoXi = 16,
  SS_EnChou = 17,
  SS_KouJue = 18,
  SS_BaoGuo = 19,
  SS_LineUp = 20,
  SS_Wujiang = 22,
  SS_Dianhua = 23,
  SS_DianhuaResult = 24,
  SS_Juexing = 25,
  SS_Weijiao = 26,
  SS_Weiwang = 27,
  SS_CreateRole = 28,
  SS_ChuanGong = 29,
  SS_Skill = 30,
  SS_Handbook = 31,
  SS_Experience = 32,
  SS_FightPSkill = 33,
  SS_Chat = 34,
  SS_UpdateResource = 35,
};

class SceneBase : public engine::Scene {
 public:
  SceneBase();
  ~SceneBase() override;

  // Called when the screen is uncovered by SceneMgr::PopState(true).
  virtual void Resume() {}
  // The screen's scene-state number.
  virtual sceneState_t GetSceneState() = 0;
  // The screen's own per-frame step.
  virtual void UpdateScene(float dt) = 0;
  // Binds the screen's buttons; called first when the screen enters the stage.
  virtual void MapTouchKey() = 0;

  // Shared message handlers (message keys 9999, 10000, 183, 211, 184).
  virtual void onRecvErrorMsg(const game::m_error* reply);
  virtual void onRecvNetError(void* payload);
  virtual void onRecvPresents(void* payload);
  virtual void openCongZhi(void* payload);
  virtual void addPalyerUpLv(void* payload);

  void OnExitGame(void* payload);          // 206
  void onGuideJitan(void* payload);        // 188
  void onGuideSecondHero(void* payload);   // 189
  void onRecvLogout(void* payload);        // 106

  // Starts the store-order verification loop when the order table has rows: every 3 s while this
  // screen is on the stage, one stored order is checked (StoreOrderCheck, which also takes the
  // answers, key 175, that arrive while the screen is covered).
  void checkRechargeOrders();
  void onRechargeCheckSchedule(float dt);

  // Once a second: strength and combat-point regeneration of the shared overlays.
  void updataTime(float dt);
  // Every frame: the broadcast ticker (when the shared-layers flag is set), then UpdateScene.
  void update(float dt) override;

  void onEnter() override;
  void onExit() override;

  bool getShareLayersFlag() const { return m_bShareLayers; }
  int getLastErrorCode() const { return m_lastErrorCode; }
  int getPendingOrderIndex() const;
  const std::string& getCurrentOrderNo() const;

  // A screen's subscriptions go with it: the destructor removes every one left (whatever the screen
  // subscribed, wherever), so a screen needs no removal of its own for that.

  // Drops the subscriptions of every living screen (before the message hub goes at teardown); the
  // screens' own exits and destructors then leave the hub alone.
  static void dropAllSubscriptions();

 protected:
  // Cleared by the battle screen in its constructor: it carries no broadcast ticker.
  bool m_bShareLayers = true;

 private:
  void clearLastError(float dt);
  void unsubscribeAll();

  // Screens holding subscriptions in the message hub.
  static std::set<SceneBase*> s_subscribed;

  int m_lastErrorCode = 0;
  engine::RefPtr<StoreOrderCheck> m_orderCheck;
};
