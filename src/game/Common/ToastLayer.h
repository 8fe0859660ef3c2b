#pragma once
// A short notice over the running screen. The plain style fades in, stays two seconds, then drifts
// up while it fades out and removes itself; the hint style dims the window, shows a pointing hand
// that keeps shaking and stays until touched. Any touch that reaches a toast removes it.
//
// One toast at a time: show() does nothing while one is on the stage.

#include <string>

#include "engine/ui/UILayer.h"

namespace engine {
class Label;
class NineSliceSprite;
class Sprite;
class Touch;
}  // namespace engine

class ToastLayer : public engine::UILayer {
 public:
  static constexpr int kZOrder = 999;
  static constexpr int kHintTouchPriority = -130;

  static ToastLayer* create(bool plain);
  static void show(const std::string& text, bool plain = true);
  // The toast on the stage or null.
  static ToastLayer* getInstance() { return s_instance; }

  explicit ToastLayer(bool plain);
  ~ToastLayer() override;
  std::string getDescription() const override { return "ToastLayer"; }

  bool init() override;
  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;

  void setText(const std::string& text);
  bool isPlain() const { return m_plain; }
  engine::Label* getLabel() const { return m_label; }
  // The picture behind the text (a sprite, or the nine-slice of the plain style once it has text).
  engine::Node* getPicture() const { return m_picture; }

 private:
  void removeSelf();

  engine::Node* m_picture = nullptr;
  engine::Label* m_label = nullptr;
  bool m_plain = true;

  static ToastLayer* s_instance;
};
