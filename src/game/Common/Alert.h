#pragma once
// A small alert box: a picture with content on it and an OK button, drawn over everything and
// claiming every touch. A touch outside the picture closes it. Alerts are shown in the alert layer
// (a plain layer the caller puts on the running scene, see setAlertLayer).
//
// The OK button plays the OK sound directly through the audio engine (the player's sound switch does
// not apply), calls the OK callback on the target and closes the alert.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {
class Menu;
class Touch;
}  // namespace engine

namespace kiro {

// A member function of the target that takes no argument.
typedef void (engine::Ref::*SEL_AlertHandler)();
#define alert_selector(_SEL) static_cast<kiro::SEL_AlertHandler>(&_SEL)

class Alert : public engine::Layer {
 public:
  static constexpr int kTouchPriority = -500;
  static constexpr int kMenuPriority = -501;
  static constexpr const char* kDefaultOkSound = "music/menuSelect.mp3";
  static constexpr const char* kBackgroundPicture = "res/DL18.png";

  static Alert* create();
  Alert();
  ~Alert() override;
  std::string getDescription() const override { return "Alert"; }

  bool init() override;
  void onEnter() override;
  void onExit() override;
  // Claims every touch; one outside the background picture closes the alert.
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override {}
  void onTouchEnded(engine::Touch* touch) override { finishPendingClose(); }
  void onTouchCancelled(engine::Touch* touch) override { finishPendingClose(); }

  // Sets the target (retained) and its OK callback.
  void setOkCallback(engine::Ref* target, SEL_AlertHandler selector);
  template <typename T>
  void setOkCallback(T* target, void (T::*selector)()) {
    setOkCallback(static_cast<engine::Ref*>(target), static_cast<SEL_AlertHandler>(selector));
  }
  // Retains the new target and releases the old one.
  void setTarget(engine::Ref* target);
  engine::Ref* getTarget() const { return m_target; }
  // The sound of the OK button; empty restores the default.
  void setOkSound(const std::string& file);
  const std::string& getOkSound() const { return m_okSound; }
  // Adds a node to the background layer.
  void addContent(engine::Node* node);

  // The parent into which showAlert puts alerts (retained; null forgets it).
  static void setAlertLayer(engine::Node* layer);
  static engine::Node* getAlertLayer() { return s_alertLayer; }
  // Adds this alert to the alert layer when one is set.
  void showAlert();
  // Empties the background layer, then removes the alert from its parent.
  void closeAlert();
  // Whether an alert is on the stage.
  static bool isShowing() { return s_showing; }

  engine::Layer* getBackgroundLayer() const { return m_backgroundLayer; }
  const engine::Rect& getBackgroundRect() const { return m_backgroundRect; }
  engine::Menu* getMenu() const { return m_menu; }

  virtual void _clickOKCallback(engine::Ref* sender);
  virtual void _initBackground();
  virtual void _initButton();

 protected:
  // Plays the OK sound, calls the handler on the target when both are set, then closes the alert.
  void runHandler(SEL_AlertHandler handler);
  // Closing from inside its own touch-began: the alert hides at once and leaves when the touch ends,
  // so that it still swallows the touch that closed it.
  void closeAfterTouch();
  void finishPendingClose();
  // The nine-slice button with its outlined title, at the point, bound to the callback.
  engine::Node* makeButton(const char* normal, const char* pressed, const char* titleKey, const engine::Point& at,
                           void (Alert::*callback)(engine::Ref*));

  std::string m_okSound;
  engine::Layer* m_backgroundLayer = nullptr;
  engine::Rect m_backgroundRect;
  engine::Menu* m_menu = nullptr;
  engine::RefPtr<engine::Ref> m_target;
  SEL_AlertHandler m_okCallback = nullptr;
  bool m_closeOnTouchEnd = false;

  static bool s_showing;
  static engine::Node* s_alertLayer;
};

}  // namespace kiro
