#pragma once
// The step layers of the siege screen, one shown at a time: the main layer (runs left, today's best,
// the ranking and the reward rules), the opening bonus, the choice of three opponents, spending stars
// on a bonus and the stage reward. Each claims the touches of the screen below it and loads its
// layout into a layer of its own.

#include <string>
#include <vector>

#include "engine/ui/UILayer.h"

namespace game {
class m_sieges_addition;
class m_sieges_award;
class m_sieges_battle;
class m_sieges_create;
class m_sieges_exchange_extra;
class m_sieges_extra;
class m_sieges_get_award;
class m_sieges_show;
}  // namespace game

class LayerBase;
namespace engine {
class Button;
class LabelWidget;
class Touch;
class Widget;
}  // namespace engine

// The siege run as its step layers and result dialogs see it: the day's runs, the run's rounds,
// stars, bonuses and rank, and the step layer shown. The siege screen keeps the run and implements
// this; `current()` is the living siege screen, or null.
class SiegeRun {
 public:
  enum LayerType { kMain = 1, kSelectAttr = 2, kSelectNpc = 3, kAddAttr = 4, kGetReward = 5 };
  static constexpr int kRunsPerDay = 3;

  static SiegeRun* current();
  // The layer the run goes on with after a won round: the stage reward every fifth round, the bonus
  // offers every third, else the next opponents.
  static LayerType nextAfterRound(int round);

  virtual int getRemainSiege() const = 0;
  virtual int getSiegeRound() const = 0;
  virtual int getSiegeStar() const = 0;
  virtual int getUseStar() const = 0;
  virtual void setUseStar(int v) = 0;
  virtual int getSiegeLastStar() const = 0;
  virtual int getStarNum() const = 0;
  virtual void setStarNum(int v) = 0;
  virtual int getRank() const = 0;
  virtual int getRound() const = 0;
  virtual void setRound(int v) = 0;
  virtual int getGouyu() const = 0;
  virtual void setGouyu(int v) = 0;
  virtual int getAddHP() const = 0;
  virtual int getAddAttack() const = 0;
  virtual int getAddDef() const = 0;
  virtual int getAddForce() const = 0;
  virtual void setNeedRequest(bool v) = 0;
  // Shows the step layer of a type in place of the one shown (any unknown type shows the main layer).
  virtual void setLayerType(LayerType type) = 0;
  // The four bonuses in one go, as the bonus replies carry them.
  virtual void setBonuses(int hp, int attack, int def, int force) = 0;
  // The run is over: today's runs drop by one, the run's values go back to 0 and the main layer shows.
  virtual void endRun() = 0;

 protected:
  ~SiegeRun() = default;
};

class WJStepLayer : public engine::UILayer {
 public:
  bool onTouchBegan(engine::Touch* touch) override;
  LayerBase* getLayout() const { return m_layout; }

 protected:
  // Loads the layout and sets every listed label's font.
  bool initLayout(const std::string& layoutPath, std::initializer_list<const char*> labels, const char* font);
  engine::Widget* widget(const std::string& name) const;
  engine::LabelWidget* label(const std::string& name) const;
  void setText(const std::string& name, const std::string& value) const;
  // Binds a button's release to a handler and gives it the pressed action.
  void bind(const std::string& name, void (engine::Ref::*selector)(engine::Ref*), bool pressedAction);
  // The four bonus labels of the run, "%d%%" each.
  void showBonuses(SiegeRun* siege) const;

  LayerBase* m_layout = nullptr;
};

class WJMainLayer : public WJStepLayer {
 public:
  static WJMainLayer* create();
  bool init() override;
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "WJMainLayer"; }

  void onBtnWeijiaoClick(engine::Ref* sender);
  void onBtnRankClick(engine::Ref* sender);
  void onBtnRewardClick(engine::Ref* sender);
  void onRecvWeijiaoEnter(const game::m_sieges_create* payload);
};

class WJSelectAttrLayer : public WJStepLayer {
 public:
  static WJSelectAttrLayer* create();
  bool init() override;
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "WJSelectAttrLayer"; }

  void onBtnAttrClick(engine::Ref* sender);
  void onRecvAddition(const game::m_sieges_addition* payload);
};

class WJSelectNPCLayer : public WJStepLayer {
 public:
  static WJSelectNPCLayer* create();
  ~WJSelectNPCLayer() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "WJSelectNPCLayer"; }

  int getSelectIndex() const { return m_select; }
  void onBtnFightClick(engine::Ref* sender);
  void onRecvNpcs(const game::m_sieges_show* payload);
  void onRecvFight(const game::m_sieges_battle* payload);
  // The frame picture of an opponent's star (2 to 6), "" for another star.
  static const char* frameOfStar(int star);

 private:
  int m_select = -1;
};

class WJAddAttrLayer : public WJStepLayer {
 public:
  static WJAddAttrLayer* create();
  bool init() override;
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "WJAddAttrLayer"; }

  void onBtnChooseClick(engine::Ref* sender);
  void onBtnRankClick(engine::Ref* sender);
  void onRecvExchangeList(const game::m_sieges_extra* payload);
  void onRecvExchange(const game::m_sieges_exchange_extra* payload);
  const std::vector<int>& getCosts() const { return m_costs; }
  // The picture of an offer's bonus type (0 force, 1 life, 2 defence, 3 attack), null for another.
  static const char* pictureOfType(int type);

  static int m_select_index;

 private:
  std::vector<int> m_costs = {0, 0, 0};
};

class WJGetRewardLayer : public WJStepLayer {
 public:
  static WJGetRewardLayer* create();
  bool init() override;
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "WJGetRewardLayer"; }

  void onBtnOkClick(engine::Ref* sender);
  void onRecvAwardList(const game::m_sieges_award* payload);
  void onRecvGetAward(const game::m_sieges_get_award* payload);
  // The framed gift icons shown, in order.
  const std::vector<engine::Widget*>& getGiftIcons() const { return m_icons; }

 private:
  std::vector<engine::Widget*> m_icons;
};
