#pragma once
// The box a screen shows when one of its layouts failed to load: it names the failure (the layout's
// path and the reader's reason) and offers one way out, so the player never faces a screen with
// nothing to tap. It is built from code alone: it needs no layout, picture or text of its own, any of
// which may be what is damaged.
//
// It dims the screen, claims every touch ahead of the screen's own widgets, and its one button
// "btn_confirm" leaves the broken screen: back to the screen it covers when it was pushed over one,
// otherwise the application ends (the first screens have nothing before them to go back to).

#include <string>

#include "engine/ui/UILayer.h"

namespace engine {
class Button;
class LabelWidget;
class Touch;
}  // namespace engine

class LayoutFailureBox : public engine::UILayer {
 public:
  static constexpr int kZOrder = 1000;
  static constexpr int kTouchPriority = -600;
  static constexpr const char* kConfirmName = "btn_confirm";

  // Shows the box on the node (one box at a time: a second failure adds its line to the box shown).
  static LayoutFailureBox* show(engine::Node* parent, const std::string& failure);
  static LayoutFailureBox* peekInstance() { return s_instance; }
  // The text for a failure line as the box shows it.
  static std::string textFor(const std::string& failure);

  LayoutFailureBox() = default;
  ~LayoutFailureBox() override;
  std::string getDescription() const override { return "LayoutFailureBox"; }

  bool init() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;

  std::string getText() const;
  void onConfirm(engine::Ref* sender);

 private:
  std::string m_failures;
  engine::LabelWidget* m_label = nullptr;
  engine::Button* m_confirm = nullptr;
  static LayoutFailureBox* s_instance;
};
