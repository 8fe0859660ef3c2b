#pragma once
// The reward pop-up: what a server reply gave the player. One soul, consumable or fragment shows as a
// thing card ("Reward_Item.json"), one skill or piece of equipment as an equipment card
// ("ItemDetail.json"), several things or currency as a list ("ItemList.json"). The pop-up itself
// declines every touch; only its card layer takes touches.
//
// Built with `new ResultLayer(false)` (handed to the automatic release, so the parent keeps it),
// filled with one setData per reward, then added to the running scene.

#include <string>
#include <vector>

#include "core/Net/DataContainer.h"
#include "game/Common/LayerBase.h"

class ResultLayer : public LayerBase {
 public:
  enum View { kViewNone = -1, kViewItem = 0, kViewEquip = 1, kViewList = 2 };
  // A caller that wants the card above a layer of priority -235 gives the pop-up this priority.
  static constexpr int kAbovePriority = -235;
  static constexpr int kDefaultPriority = 1;
  static constexpr int kCardPriority = -178;

  explicit ResultLayer(bool unused);
  ~ResultLayer() override;
  std::string getDescription() const override { return "ResultLayer"; }

  void onEnter() override;
  bool onTouchBegan(engine::Touch*) override { return false; }

  // Appends one reward: item identifier, unique identifier, count, level.
  void setData(int type, std::string uniqueId, int count, int level);

  // The layout and view a gift list gets (kViewNone and "" when it builds nothing).
  static View chooseView(const std::vector<Gift>& gifts, std::string* layout);

  int getView() const { return m_view; }
  LayerBase* getCard() const { return m_card; }
  const std::vector<Gift>& getGifts() const { return m_gifts; }

  void onClose(engine::Ref* sender);
  void onLeft(engine::Ref* sender);

 private:
  // Takes an empty pop-up off the screen and publishes the next queued key.
  void closeEmpty();
  void build();
  void drawItem();
  void drawEquip();
  void drawList();
  void setLabel(const char* name, const std::string& value, float size);

  int m_view = kViewNone;
  LayerBase* m_card = nullptr;
  std::vector<Gift> m_gifts;
  engine::Widget* m_left = nullptr;
  bool m_built = false;
};
