#pragma once
// The message box every screen shares: one text and one or two buttons on a dimmed window. The
// confirm button always closes the box first; depending on the box's type it then also returns to
// the login screen, opens the market, opens the recharge shop or closes the application.
//
// One box at a time: show() reuses the box on the stage (new text, type and buttons) or creates a
// new one on the running scene at z-order 999. The instance pointer is cleared when the box leaves
// the stage.

#include <string>

#include "engine/ui/UILayer.h"

namespace engine {
class Button;
class ImageView;
class LabelWidget;
class Touch;
}  // namespace engine

class MessageLayer : public engine::UILayer {
 public:
  // The effect of the confirm button.
  enum MessageType {
    kMessageNormal = 0,    // close only
    kMessageRelogin = 1,   // back to the login screen, the player record is dropped
    kMessageMarket = 2,    // the market screen
    kMessageQuit = 3,      // ends the application
    kMessageUpdate = 4,    // opens the store's install page, then ends the application
    kMessageRecharge = 5,  // two buttons: "btn_No" opens the recharge shop, "btn_YES" only closes
  };

  static constexpr int kZOrder = 999;
  static constexpr int kTouchPriority = -230;
  static constexpr int kDimAlpha = 175;
  // Message key that asks the running screen to open the recharge shop.

  static MessageLayer* create();
  // The box on the stage, or a new (autoreleased) one when none lives.
  static MessageLayer* getInstance();
  // The box on the stage or null (never creates).
  static MessageLayer* peekInstance() { return s_instance; }
  static void show(const std::string& text, int type = kMessageNormal);

  // The store's install-page address that type 4 opens (a build setting; see ZYN_STORE_URL).
  static std::string getStoreUrl();
  static void setStoreUrl(const std::string& url);

  MessageLayer();
  ~MessageLayer() override;
  std::string getDescription() const override { return "MessageLayer"; }

  bool init() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;

  int getType() const { return m_type; }
  engine::LabelWidget* getMessageLabel() const { return m_msg; }

  // Button handlers.
  void onConfirm(engine::Ref* sender);
  void onClose(engine::Ref* sender);

 private:
  // Loads the layout again and binds its widgets to the current type.
  void buildWidgets();
  void closeBox();

  engine::LabelWidget* m_msg = nullptr;
  engine::Button* m_btnYes = nullptr;
  engine::Button* m_btnNo = nullptr;
  engine::Button* m_btnConfirm = nullptr;
  engine::ImageView* m_background = nullptr;
  int m_type = kMessageNormal;

  static MessageLayer* s_instance;
};
