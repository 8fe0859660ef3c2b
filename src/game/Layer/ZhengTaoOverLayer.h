#pragma once
// The crusade's panels: the waiting panel after an attack (the boss's life, the player's attacks and
// damage, the damage ranking, the wait and the paid attacks), the attack's result (damage, rewards,
// replay), the ranking of the last crusade with its line of news, and their rows.

#include <string>

#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"
#include "protobuf/game.pb.h"

namespace engine {
class Panel;
}

// The waiting panel; at most one, through getInstance().
class ZhengTaoOverLayer : public engine::UILayer {
 public:
  static constexpr int kTouchPriority = -160;
  static constexpr int kRevivePrice = 2;
  static constexpr int kRebirthPrice = 20;
  static constexpr float kRowHeight = 30;

  static ZhengTaoOverLayer* create();
  static ZhengTaoOverLayer* getInstance();
  static ZhengTaoOverLayer* peekInstance() { return s_instance; }
  // Removes the living panel from its parent (or releases one never shown) and forgets it.
  static void close();
  ~ZhengTaoOverLayer() override;
  bool init() override;
  std::string getDescription() const override { return "ZhengTaoOverLayer"; }
  bool onTouchBegan(engine::Touch* touch) override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  void setData(const game::m_crusades_create* reply, int totalDamage, int attacks);
  void DieInsetData(int life, int attacks, int totalDamage);
  void SetRank(const game::m_crusades_create* reply);

  void onBtnBackClick(engine::Ref* sender);
  void onBtnReviveClick(engine::Ref* sender);
  void onBtnRebirthClick(engine::Ref* sender);

  bool isReviveFree() const { return m_freeRevive; }
  int getShownWait() const { return m_shownWait; }
  float getRankHeight() const { return m_rankHeight; }

 private:
  void setLife(int life);
  void setLabel(const char* name, const std::string& value) const;
  static ZhengTaoOverLayer* s_instance;
  engine::Panel* m_layout = nullptr;
  int m_shownWait = 120;
  bool m_freeRevive = false;
  float m_rankHeight = 0;
};

// One attack's result: the damage, the rewards and a replay of the battle.
class FinalFightLayer : public engine::UILayer {
 public:
  static constexpr int kTouchPriority = -170;
  static constexpr float kRowHeight = 122;

  static FinalFightLayer* create();
  bool init() override;
  std::string getDescription() const override { return "FinalFightLayer"; }
  bool onTouchBegan(engine::Touch* touch) override;

  void setData(const game::m_crusades_create* reply, bool last);
  void onBtnOKClick(engine::Ref* sender);
  void onBtnCloseClick(engine::Ref* sender);
  void onBtnReplayClick(engine::Ref* sender);
  float getListHeight() const { return m_listHeight; }

 private:
  engine::Panel* m_layout = nullptr;
  float m_listHeight = 0;
};

// The ranking of a crusade: the last blow first, then the damage dealers.
class ZhengTaoRankLayer : public engine::UILayer {
 public:
  static constexpr int kTouchPriority = -165;
  static constexpr float kRowHeight = 169;

  static ZhengTaoRankLayer* create();
  bool init() override;
  std::string getDescription() const override { return "ZhengTaoRankLayer"; }
  bool onTouchBegan(engine::Touch* touch) override;

  // True: the ranking of the last crusade (its title text and news); false: the end of this one.
  void setIsRank(bool rank) { m_isRank = rank; }
  void setData(const game::CrusadeTop* top);
  void setData(const game::m_crusades_top* top);
  // The player's own summary of the crusade just ended.
  void setTipMsg(const game::m_crusades_create* reply);
  void onBtnCloseClick(engine::Ref* sender);
  float getListHeight() const { return m_listHeight; }

 private:
  template <class Top>
  void fill(const Top* top);
  engine::Panel* m_layout = nullptr;
  bool m_isRank = true;
  float m_listHeight = 0;
};

// A row of the crusade ranking; its team button asks for the player's line-up.
class ZhengTaoRankItem : public engine::Widget {
 public:
  static ZhengTaoRankItem* create();
  bool init() override;
  std::string getDescription() const override { return "ZhengTaoRankItem"; }
  void setData(const game::CrusadeUser* user, int rank, bool lastBlow);
  void onBtnTeamClick(engine::Ref* sender);
  const std::string& getPlayerId() const { return m_id; }

 private:
  engine::Panel* m_layout = nullptr;
  std::string m_id;
};

// A row of the waiting panel's damage ranking.
class ZhengTaoDamageItem : public engine::Widget {
 public:
  static ZhengTaoDamageItem* create();
  bool init() override;
  std::string getDescription() const override { return "ZhengTaoDamageItem"; }
  void setData(const game::CrusadeUser* user, int index);

 private:
  engine::Panel* m_layout = nullptr;
};

// A reward row of an attack's result.
class ZhengTaoRewardItem : public engine::Widget {
 public:
  static ZhengTaoRewardItem* create();
  bool init() override;
  std::string getDescription() const override { return "ZhengTaoRewardItem"; }
  void setData(const game::Gift* gift);

 private:
  engine::Panel* m_layout = nullptr;
};
