#pragma once
// The main city, the hub a logged-in player lands on: a wide city picture dragged sideways with five
// buildings whose button lists lead to the other screens, the player info board and the menu bar, the
// line-up strip, side buttons for the arena, the activity dialog and the notice board, and the glowing
// first-recharge button. On its first entry after login it asks for the timed notices, starts the
// tutorial at the step the player's newbie stage stands for and opens the notice board once.

#include <string>

#include "Game/Scene/SceneBase.h"
#include "engine/base/Geometry.h"
#include "engine/ui/UILayer.h"

namespace game {
class Notify;
class m_users_notify;
}  // namespace game

namespace engine {
class Armature;
class Button;
class ImageView;
class Node;
class Sprite;
class Widget;
}  // namespace engine

class SC_Main;

// The last touch location of a city drag.
extern engine::Point _BEGIN_POS;

// The touch layer (tag 2020 on the main city) that holds the city picture and the two parallax strips.
class Background : public engine::UILayer {
 public:
  static constexpr int kTag = 2020;
  static Background* create();
  bool init() override;
  void SetScene(SC_Main* scene, engine::ImageView* picture);
  // Scrolls the city to p.x, clamped to the drag limits.
  void SetPosition(const engine::Point& p);

  // The picture's x limits: a drag that would leave them is dropped whole.
  static float maxX() { return 80.0f; }
  static float minX();

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  std::string getDescription() const override { return "Background"; }

  engine::ImageView* getPicture() const { return m_picture; }
  engine::Sprite* getNearStrip() const { return m_near; }
  engine::Sprite* getFarStrip() const { return m_far; }

 private:
  SC_Main* m_scene = nullptr;
  engine::ImageView* m_picture = nullptr;
  engine::Sprite* m_near = nullptr;
  engine::Sprite* m_far = nullptr;
};

class SC_Main : public SceneBase {
 public:
  static constexpr int kBuildingCount = 5;
  static constexpr int kHintTag = 20;
  static constexpr int kSparkleTag = 15;

  static SC_Main* create();
  SC_Main();

  // Whether the main city may open its notice board; the tutorial clears and sets it.
  static bool m_allow_show_notice;
  // Once-per-login steps: notice board, tutorial start, notice request, mail hint.
  static bool has_recv_alert;
  static bool has_set_guide_data;
  static bool has_recv_notify;
  static bool has_Xiaoxi_Tishi;
  // Clears the four once-per-login flags (logout and teardown).
  static void Reset();


  sceneState_t GetSceneState() override { return SS_Main; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "SC_Main"; }

  void onEnter() override;
  void onExit() override;

  // Scrolls the city (the tutorial points at buildings).
  void SetPosition(const engine::Point& p);
  // Offers the tutorial steps that begin on the city (each shows only when it is the current one):
  // on entry, and when the menu bar's main-city button is pressed here.
  void offerGuideSteps();
  // Opens list i (0 warehouse, 1 barracks, 2 battlefield, 3 military office, 4 rear hall) when it is
  // hidden, and hides every other list; 5 hides all.
  void sethide(int i);
  bool isListHidden(int i) const { return i >= 0 && i < kBuildingCount && m_hidden[i]; }
  engine::Widget* getList(int i) const;

  void onRecvNotify(const game::m_users_notify* payload);
  void onRecvTishi_XiaoXi(const game::Notify* payload = nullptr);

  engine::Button* getShouChongButton() const { return m_shouchong; }
  engine::Armature* getStar() const { return m_star; }
  int getStarIndex() const { return m_star_index; }
  Background* getBackground() const { return m_background; }

 private:
  engine::ImageView* AddBackImg();
  void AddCangku();
  void AddHouqing();
  void AddZhangchang();
  void AddJunji();
  void AddBingying();
  void GonggaoAndRankAdd();
  void addShouChong();
  void openNoticeBoard();

  struct ListButton;
  struct BuildingRow;
  static const BuildingRow& buildingRow(int tag);
  void addBuildingRow(int tag);
  engine::Widget* addBuilding(int tag, const char* house, const char* houseName, const engine::Point& housePos,
                              const engine::Point& platePos, const char* key, const char* plateName, int plateZ,
                              const char* listName, const engine::Point& listPos);
  engine::Button* addListButton(engine::Widget* list, const char* picture, const char* name,
                                const engine::Point& pos);
  void bounce(int tag);
  void onBuildingReleased(int tag);
  void switchTo(sceneState_t state);
  void showLevelMessage(int level);
  void onShine(float dt);
  void onStar(float dt);

  engine::ImageView* m_picture = nullptr;
  Background* m_background = nullptr;
  engine::Button* m_shouchong = nullptr;
  engine::Armature* m_star = nullptr;
  int m_star_index = 0;
  bool m_hidden[kBuildingCount] = {true, true, true, true, true};
  engine::Button* m_house[kBuildingCount] = {};   // by tag - 1
  engine::Widget* m_lists[kBuildingCount] = {};   // by list index
};

// Maps the newbie stage to the tutorial's current step at login; always true.
bool setGuideData();
