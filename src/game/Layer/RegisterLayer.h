#pragma once
// The whole login screen: the main layer with the server and the enter-game buttons, the server
// choice, and the account layers (verification, registration and password change on the account
// host). Its enter-game button starts the channel SDK login; after the session reply it asks for the
// player's lists and, once seven of them have arrived, moves on to the first game screen.

#include <string>
#include <vector>

#include "engine/ui/EditBox.h"
#include "game/Common/LayerBase.h"
#include "game/SLayer/MessageBoxLayer.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine
namespace game {
class m_account_verify;
class m_accounts;
class m_fragments_index;
class m_packages_index;
class m_props_index;
class m_server;
class m_sessions_create;
class m_stores_index;
class m_trails_create;
}

class XMUser;

class RegisterLayer : public LayerBase, public engine::EditBoxDelegate, public MessageBoxObserver {
 public:
  // The sub-layers, in list order.
  enum SubLayer { kMain = 0, kChooseServer = 1, kAccount = 2, kNewAccount = 3, kModifyPassword = 4 };
  static constexpr int kListRepliesAwaited = 7;
  static constexpr int kEditMaxChars = 24;
  static constexpr size_t kAccountLabelBytes = 12;
  static constexpr const char* kFont = "res/hkktl_W9.ttf";
  static constexpr const char* kSdkCustomText = "chushihaolmei";

  // Plain constructor call; the layer is handed to the automatic release.
  RegisterLayer();
  ~RegisterLayer() override;
  std::string getDescription() const override { return "RegisterLayer"; }

  void onEnter() override;
  void onExit() override;

  // The account as the main layer's account button shows it: whole up to 12 bytes, else its first
  // 12 bytes (never cutting a character) followed by "...".
  static std::string accountLabel(const std::string& account);
  // The text key of the first failing registration check, or null when all pass.
  static const char* checkRegistration(const std::string& account, const std::string& password,
                                       const std::string& confirmation);
  // The same for the password change.
  static const char* checkPasswordChange(const std::string& account, const std::string& oldPassword,
                                         const std::string& newPassword, const std::string& confirmation);

  // ---- sub-layers -----------------------------------------------------------------------------
  void HideOtherLayer(LayerBase* layer);
  LayerBase* getSubLayer(SubLayer which) const { return m_layers.size() > size_t(which) ? m_layers[which] : nullptr; }
  engine::EditBox* CreateEditBox(LayerBase* board, const std::string& placeholder, const char* labelKey,
                                 float textOffset, bool password);

  // ---- buttons --------------------------------------------------------------------------------
  void OnTouch_LoginMain_Account(engine::Ref* sender);
  void OnTouch_LoginMain_EnterGame(engine::Ref* sender);
  void OnTouch_LoginMain_SelectZone(engine::Ref* sender);
  void OnTouch_ChooseServer_Back(engine::Ref* sender);
  void onBtnServerClick(engine::Ref* sender);
  void OnTouch_Account_Login(engine::Ref* sender);
  void OnTouch_Account_Register(engine::Ref* sender);
  void OnTouch_Account_ModifyPW(engine::Ref* sender);
  void OnTouch_Account_Back(engine::Ref* sender);
  void OnTouch_Register(engine::Ref* sender);
  void OnTouch_Register_Back(engine::Ref* sender);
  void OnTouch_ModifyPWCommit(engine::Ref* sender);
  void OnTouch_ModifyPW_Back(engine::Ref* sender);

  // ---- account host replies -------------------------------------------------------------------
  void onRecvServers(void* payload);          // 101
  void onRecvVerify(const game::m_account_verify* payload);           // 102
  void onRecvRegisterAccount(const game::m_accounts* payload);  // 103
  void onRecvChangePwd(void* payload);        // 104

  // ---- channel login and entering the game -----------------------------------------------------
  // Called by the SDK listener.
  void onSdkLoginSuccess(const XMUser& user);
  void onSdkLoginFailed();
  void EnterGame(const std::string& text);
  void onRecvLogin(const game::m_sessions_create* payload);   // 105
  void onRecvTrials(const game::m_trails_create* payload);  // 107
  void request_server_data();
  void onRecvCards(void* payload);                    // 110
  void onRecvGhosts(void* payload);                   // 111
  void onRecvSkills(void* payload);                   // 112
  void onRecvEquips(void* payload);                   // 113
  void onRecvProps(const game::m_props_index* payload);                    // 119
  void on_recv_get_pskill_list(const game::m_fragments_index* payload);        // 152
  void on_recv_get_gift_package_list(const game::m_packages_index* payload);  // 160
  void on_recv_get_item_to_buy_list(const game::m_stores_index* payload);   // 161
  void enterNextScene();

  // ---- edit-box delegate and message-box observer --------------------------------------------
  void editBoxEditingDidBegin(engine::EditBox* box) override;
  void editBoxEditingDidEnd(engine::EditBox* box) override;
  void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
  void editBoxReturn(engine::EditBox* box) override;
  void HandlerTouchYes() override {}
  void HandlerTouchNo() override {}
  void HandlerTouchConfirm() override;

  // ---- state ----------------------------------------------------------------------------------
  game::m_server* getChosenServer() const { return m_server; }
  int getAwaitedReplies() const { return m_awaitedReplies; }
  engine::Button* getAccountButton() const { return m_accountButton; }
  engine::EditBox* getEditBox(const std::string& name) const;

 private:
  void build();
  void buildDecoration();
  void addAnimation();
  void animateStars(int first);
  void chooseServer(game::m_server* server);
  void showAccount(const std::string& account);
  void popup(const char* key, int fontSize = 0);
  void sessionStarted(int newbieStep);
  static void playClick();

  bool m_built = false;
  std::vector<LayerBase*> m_layers;  // children of this layer, in SubLayer order
  engine::Button* m_accountButton = nullptr;
  // Account layer, new-account layer, password-change layer.
  engine::EditBox* m_account = nullptr;
  engine::EditBox* m_password = nullptr;
  engine::EditBox* m_newAccount = nullptr;
  engine::EditBox* m_newPassword = nullptr;
  engine::EditBox* m_newConfirm = nullptr;
  engine::EditBox* m_modAccount = nullptr;
  engine::EditBox* m_modOld = nullptr;
  engine::EditBox* m_modNew = nullptr;
  engine::EditBox* m_modConfirm = nullptr;
  game::m_server* m_server = nullptr;  // owned by the client (server list or recent servers)
  int m_awaitedReplies = 0;
  // The session reply sent the player to role creation (newbie step 0 or 1): the count-down of the
  // lists moves to no other screen.
  bool m_toRoleCreation = false;
  // Kept between a request and its reply.
  std::string m_pendingAccount;
  std::string m_pendingPassword;
  // Decoration.
  engine::Sprite* m_background = nullptr;
  engine::Sprite* m_title = nullptr;
  engine::Sprite* m_title2 = nullptr;
  std::vector<engine::Sprite*> m_stars;
  float m_animStep = 0.05f;
};
