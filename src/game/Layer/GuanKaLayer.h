#pragma once
// The stage dialog of the campaign map: one stage's texts, rewards, attempts and stars, with a single
// fight and a sweep (up to ten fights at once). The checks in front of either request run here
// (strength, reach, attempts left, the sweep cool-down); a shortage of strength asks the server for
// the refill offer, exhausted attempts offer a paid reset and a running cool-down its paid end. The
// dialog closes itself when a fight or a sweep is sent; the replies go to the campaign screen.

#include <string>
#include <vector>

#include "core/Net/DataContainer.h"
#include "engine/ui/UILayer.h"

struct subLevel;
namespace engine {
class Button;
class ImageView;
class LabelWidget;
class Panel;
}  // namespace engine

class GuanKaLayer : public engine::UILayer {
 public:
  static constexpr int kTag = 5000;
  // Above the campaign screen's panels (-132), below the refill dialog it may lead to (-134).
  static constexpr int kTouchPriority = -133;
  static constexpr int kMaxSweep = 10;
  static constexpr int kCoolDownEndPrice = 50;

  static GuanKaLayer* create();
  GuanKaLayer();
  ~GuanKaLayer() override;
  bool init() override;
  std::string getDescription() const override { return "GuanKaLayer"; }
  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;

  void setGuanKaInfo(int chapterIndex, int stageIndex);
  // Fights used today on a stage (0 when none).
  static int getCoutnterNum(int stageId);
  void buyTili();

  int getStageId() const { return m_stageId; }
  int getCoolDown() const { return m_coolDown; }
  bool isSweepAllowed() const { return m_sweepAllowed; }
  engine::Panel* getLayout() const { return m_layout; }

 private:
  const subLevel* stage() const;
  bool isCleared() const;
  int rank() const;
  void fill();
  void showStars();
  void OnTouchFight(engine::Ref*);
  void onBtnLianzhanClick(engine::Ref*);
  void onTouchClose(engine::Ref*);
  void onTouchOK();
  void addAlert(const std::string& text);
  void onRecvTime(const int* seconds);
  void onChangZhang(const int*);
  void forgetWidgets();

  engine::Panel* m_layout = nullptr;
  int m_chapter = 0;
  int m_stageIndex = 0;
  int m_stageId = 0;
  std::vector<task> m_tasks;
  engine::Button* m_sweepButton = nullptr;
  engine::Button* m_fightButton = nullptr;
  engine::LabelWidget* m_timeLabel = nullptr;
  engine::ImageView* m_stamp = nullptr;
  int m_coolDown = 0;
  int m_alertType = 0;
  int m_alertStage = 0;
  bool m_sweepAllowed = true;
};
