#pragma once
// The first-hero choice of role creation: four starting generals side by side. Lifting a portrait
// picks that general, slides it into the middle and the others off the screen, then shows its
// details; "btn_back" brings all four back, "btn_ok" sends the choice to the server. The reply builds
// the first hero locally, hands it to the player record and lets the opening story go on.

#include "engine/ui/UILayer.h"

namespace game {
class m_users_init;
}  // namespace game

namespace engine {
class ImageView;
class LabelWidget;
class Button;
class Touch;
class Widget;
}  // namespace engine

class LayerBase;

class SelectRoleLayer : public engine::UILayer {
 public:
  static constexpr int kLayoutTouchPriority = -130;
  static constexpr int kPortraitCount = 4;

  static SelectRoleLayer* create();
  bool init() override;
  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;
  std::string getDescription() const override { return "SelectRoleLayer"; }

  void onImgGpTouchBegin(engine::Ref* sender);
  void onImgGpTouchMove(engine::Ref* sender);
  void onImgGpTouchEnd(engine::Ref* sender);
  void onImgLdTouchBegin(engine::Ref* sender);
  void onImgLdTouchMove(engine::Ref* sender);
  void onImgLdTouchEnd(engine::Ref* sender);
  void onImgHgTouchBegin(engine::Ref* sender);
  void onImgHgTouchMove(engine::Ref* sender);
  void onImgHgTouchEnd(engine::Ref* sender);
  void onImgHcyTouchBegin(engine::Ref* sender);
  void onImgHcyTouchMove(engine::Ref* sender);
  void onImgHcyTouchEnd(engine::Ref* sender);
  void onBtnOKClick(engine::Ref* sender);
  void onBtnBackClick(engine::Ref* sender);

  // Key 108: the server made the first hero.
  void onRecvSelectRole(const game::m_users_init* payload);

  void playAnimate(engine::ImageView* chosen);
  void onAnimateFinish();
  void playAnimateBack();

  int getSelectedGeneral() const { return m_selected; }
  static bool isAnimating() { return s_animating; }
  engine::ImageView* getPortrait(int i) const { return (i >= 0 && i < kPortraitCount) ? m_portraits[i] : nullptr; }

 private:
  void highlight(int i, bool on);
  void lift(int i);

  LayerBase* m_layout = nullptr;
  engine::ImageView* m_portraits[kPortraitCount] = {};   // gp, li, hg, hcy
  engine::ImageView* m_highlights[kPortraitCount] = {};
  engine::Widget* m_detailPanel = nullptr;
  engine::LabelWidget* m_detailText = nullptr;
  engine::Button* m_ok = nullptr;
  engine::Button* m_back = nullptr;
  engine::ImageView* m_npc = nullptr;
  engine::LabelWidget* m_tip = nullptr;
  int m_selected = 0;
  // One flag for the class: one portrait animation runs at a time.
  static bool s_animating;
};
