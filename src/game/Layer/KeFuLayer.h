#pragma once
// The customer feedback dialog of the settings screen: a text of at most 100 characters sent as an
// opinion; the server's thanks replace the form with the thanks picture.

#include "engine/base/RefPtr.h"
#include "engine/ui/UILayer.h"

namespace game {
class m_feedbacks_create;
}  // namespace game

class LayerBase;
namespace engine {
class EditBox;
}

class KeFuLayer : public engine::UILayer {
 public:
  static constexpr int kMaxLength = 100;
  // Ahead of the settings screen's layout (priority 0), which would otherwise take the touches
  // meant for the dialog it lies under.
  static constexpr int kTouchPriority = -130;

  static KeFuLayer* create();
  ~KeFuLayer() override;
  bool init() override;
  bool onTouchBegan(engine::Touch*) override { return true; }
  std::string getDescription() const override { return "KeFuLayer"; }

  engine::EditBox* getEditBox() const { return m_edit; }
  LayerBase* getLayout() const { return m_layout; }
  void onSubmit(engine::Ref* sender);
  void onClose(engine::Ref* sender);

 private:
  void onRecFanKui(const game::m_feedbacks_create* payload);

  engine::RefPtr<LayerBase> m_layout;
  engine::EditBox* m_edit = nullptr;
};
