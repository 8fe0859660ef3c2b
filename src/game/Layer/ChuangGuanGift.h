#pragma once
// The stage-reward pop-up. It walks the gift list of the last reply and shows one view per gift by its
// kind (an item view for souls and consumables, a detail card for skills and equipment, a fragment
// view); gifts of identifier 22001 are gathered and shown together in one list. A sweep shows one list
// instead, with a row per fight. From a single view a button leads to the screen where that kind of
// thing is used. Early in the tutorial a reveal (ResultGuideLayer) covers the first view.

#include <memory>
#include <vector>

#include "core/Net/DataContainer.h"
#include "game/Common/LayerBase.h"

class Equipment;
class ResultGuideLayer;
namespace engine {
class Panel;
}

class ChuangGuanGift : public LayerBase {
 public:
  static constexpr int kTouchPriority = -179;

  explicit ChuangGuanGift(bool sweep);
  ~ChuangGuanGift() override;
  std::string getDescription() const override { return "ChuangGuanGift"; }
  void onEnterTransitionDidFinish() override;
  bool onTouchBegan(engine::Touch* touch) override;

  bool isSweep() const { return m_sweep; }
  const std::vector<Gift>& getGifts() const { return m_gifts; }
  int getIndex() const { return m_index; }
  engine::Panel* getView() const { return m_view; }
  ResultGuideLayer* getGuide() const { return m_guide; }
  const std::vector<Gift>& getGathered() const { return m_gathered; }

  // The scene state a "use" button leads to for an item identifier (-1: none).
  static int sceneForItem(int itemId);
  // The reveal runs once per run of the program; tests start a new run.
  static void resetRevealForTests() { s_revealed = false; }

  void OnTouchReplace(engine::Ref* sender);
  void OnTouchClose(engine::Ref* sender);
  void OnClose(engine::Ref* sender);

 private:
  engine::Panel* addView(const char* layout, bool grow);
  void addOther();
  void addWuPing(const Gift& gift);
  void addEquip(const Gift& gift);
  void addPartBook(const Gift& gift);
  void addZhidian();
  void addLianZhaon();
  void removeView();

  bool m_sweep;
  std::vector<Gift> m_gifts;
  int m_index = 0;
  engine::Panel* m_view = nullptr;
  std::vector<Gift> m_gathered;
  std::unique_ptr<Equipment> m_item;
  ResultGuideLayer* m_guide = nullptr;
  static bool s_revealed;
};
