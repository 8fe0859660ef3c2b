#pragma once
// The player info board (shared overlay 105) at the top of the main city and other full screens:
// name, VIP level, gold, silver, strength and combat points with their bars, and the level orb.
// Touching the board opens the details pop-up; the gold button and the gold panel open the shop.

#include <string>

#include "game/SLayer/ShareLayer.h"

namespace engine {
class NineSliceSprite;
class LabelWidget;
}
class ShareAnimationLayer;

// The texts the board shows, rebuilt on every refresh.
struct S_SelfData_String {
  std::string name, zhan, ti, yuanbao, jinbi;
  void Clear() { *this = S_SelfData_String(); }
};

class SelfInfoBoardLayer : public ShareLayer {
 public:
  static constexpr int kTouchPriority = -128;
  static constexpr float kBarWidth = 175.0f;
  static constexpr int kStrengthCap = 30;
  static constexpr int kCombatCap = 12;
  static constexpr int kDetailsZOrder = 100;
  static constexpr int kRechargeTag = 107;
  static constexpr int kRechargeZOrder = 99;

  static SelfInfoBoardLayer* create() { return new SelfInfoBoardLayer(); }

  // Refreshes every field from the player record.
  void SetPlayerData();
  // The details pop-up on the board's parent.
  void showInfoDetails(engine::Ref* sender);
  // The recharge shop on the board's parent.
  void addYuanBaoLayer(engine::Ref* sender);

  void onEnter() override;
  void onExit() override;

  // The bar fractions (0 to 1) for a count; the strength bar shows at least a tenth for 1 or 2.
  static float combatFraction(int combat);
  static float strengthFraction(int strength);
  // The VIP digit pictures (index = digit).
  static const char* vipDigit(int digit);

  engine::NineSliceSprite* getCombatBar() const { return m_combatBar; }
  engine::NineSliceSprite* getStrengthBar() const { return m_strengthBar; }
  ShareAnimationLayer* getLevelOrb() const { return m_orb; }
  const S_SelfData_String& getTexts() const { return m_texts; }
  std::string getDescription() const override { return "SelfInfoBoardLayer"; }

 private:
  SelfInfoBoardLayer();
  void onPlayerChanged(void*);
  engine::NineSliceSprite* makeBar(const char* label, const char* picture);
  void setLabel(const char* name, const std::string& text);

  engine::LabelWidget* m_zhan = nullptr;
  engine::LabelWidget* m_ti = nullptr;
  engine::NineSliceSprite* m_combatBar = nullptr;
  engine::NineSliceSprite* m_strengthBar = nullptr;
  ShareAnimationLayer* m_orb = nullptr;
  S_SelfData_String m_texts;
};
