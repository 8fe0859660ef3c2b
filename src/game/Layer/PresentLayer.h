#pragma once
// The renown pop-up: one pop-up per renown gained or raised by the last reply. A renown raised to
// level 2 or more shows its new and previous values side by side. Closing a pop-up publishes the next
// queued notice key of the session container.

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

class Gift;
class LayerBase;

class PresentLayer : public engine::Layer {
 public:
  static constexpr int kFirstRenownType = 23000;
  static constexpr int kLastRenownType = 23999;
  static constexpr int kTouchPriority = -170;  // the second and later pop-ups of one reply
  static constexpr int kSinglePriority = -178;
  static constexpr int kZOrder = 150;
  static constexpr int kRenownScene = 27;

  static PresentLayer* create();
  ~PresentLayer() override;
  bool init() override;
  bool onTouchBegan(engine::Touch*) override { return true; }
  std::string getDescription() const override { return "PresentLayer"; }

  // Clears the renown flag and shows the renown changes of the last reply on the running scene at
  // z-order z: the first on this pop-up, further ones on new pop-ups.
  void setData(int z);
  // Fills this pop-up from a new renown row and the matching previous row (both Gift).
  void setData(void* newRow, void* previousRow);

  // Whether a renown's value is a percentage.
  static bool isPercentRenown(int id);

  int getGiftType() const { return m_giftType; }
  int getGiftCount() const { return m_giftCount; }
  LayerBase* getPanel() const { return m_panel; }

  void onClose(engine::Ref* sender);
  void onLook(engine::Ref* sender);

 private:
  void fill(const Gift& now, const Gift& before);

  engine::RefPtr<LayerBase> m_panel;
  int m_giftType = 0;
  int m_giftCount = 0;
};
