#pragma once
// The settings screen (scene state 15): switches for music, sound effects and chat tips, the
// account and invite code, a box to redeem a gift code or enter a friend's invite code, the
// announcement board, the help page and the feedback dialog.

#include <google/protobuf/repeated_field.h>

#include "engine/base/RefPtr.h"
#include "game/Scene/SceneBase.h"

namespace game {
class Gift;
class m_codes_destroy;
class m_users_invite;
}  // namespace game

class LayerBase;
namespace engine {
class Button;
class TextField;
}  // namespace engine

class SC_SheZhi : public SceneBase {
 public:
  enum Buttons { kWeibo = 0, kMusic = 1, kSound = 2, kChatTip = 3, kBoxExit = 4, kBoxSure = 5 };
  enum Rows { kGiftCodeRow = 0, kInviteRow = 1, kNoticeRow = 2, kHelpRow = 3, kUserRow = 4 };
  enum BoxMode { kGiftCode = 0, kInviteCode = 1 };

  static SC_SheZhi* create();
  SC_SheZhi();
  sceneState_t GetSceneState() override { return SS_SheZhi; }
  void UpdateScene(float) override {}
  void MapTouchKey() override;
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "SC_SheZhi"; }

  void OnTouchButton(engine::Ref* sender);
  void OnTouchBoard(engine::Ref* sender);
  void MessageBoard(int mode, bool show);

  LayerBase* getLayout() const { return m_layout; }
  LayerBase* getCodeBox() const { return m_box; }
  engine::TextField* getField() const { return m_field; }
  LayerBase* getRewardList() const { return m_rewards; }

 private:
  void SetBoardTouch();
  void changePosition();
  void InitFrame();
  void titleSwitch(const char* name, bool on);
  void closeBox();
  void onRecDuiHuan(const game::m_codes_destroy* payload);
  void onRecYaoQing(const game::m_users_invite* payload);
  void showRewards(const google::protobuf::RepeatedPtrField<game::Gift>* gifts);
  void onCloseRewards(engine::Ref* sender);
  void onFeedback(engine::Ref* sender);

  engine::RefPtr<LayerBase> m_layout;
  engine::RefPtr<LayerBase> m_box;
  engine::TextField* m_field = nullptr;
  engine::RefPtr<LayerBase> m_rewards;
  int m_mode = kGiftCode;
  std::string m_sentInvite;  // the invite code sent, until the server accepts it
};
