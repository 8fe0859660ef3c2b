#pragma once
// The skill fragments screen: the player's fragment groups, one per skill they make, eight to a page.
// A complete group is compounded into its skill; an incomplete one leads to the robbery screen,
// where another player is fought for a missing fragment, and the fight's outcome comes back here
// in a success or a failure panel. Players above level 11 find the crusade on the last page. One
// screen lives at a time.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/PageView.h"
#include "engine/ui/UILayer.h"
#include "game/Common/LayerBase.h"
#include "game/Scene/SceneBase.h"
#include "protobuf/game.pb.h"

class Skill;
class pskill_data;
class pskill_vitem;
class fight_pskill_data;
class sc_experience;
namespace engine {
class Button;
class ImageView;
class Panel;
class ScrollView;
}  // namespace engine

// One fragment group's cell: the skill it makes, the fragments needed and held.
class part_skill_item_layer : public LayerBase {
 public:
  static constexpr int kTouchPriority = -130;
  part_skill_item_layer(engine::Panel* page, sc_experience* screen, float x, float y, int index);
  ~part_skill_item_layer() override;
  std::string getDescription() const override { return "part_skill_item_layer"; }
  void update_with_item(const pskill_vitem* group);
  engine::Button* getActionButton() const { return m_action; }
  int getIndex() const { return m_index; }

 private:
  engine::Button* m_action = nullptr;
  std::unique_ptr<Skill> m_skill;
  int m_index = 0;
};

// Claims every touch while a fight's result waits to be closed.
class sc_Loading : public engine::UILayer {
 public:
  static constexpr int kTouchPriority = -130;
  static sc_Loading* create();
  std::string getDescription() const override { return "sc_Loading"; }
  void onEnter() override;
  bool onTouchBegan(engine::Touch*) override { return true; }
};

class sc_experience : public SceneBase {
 public:
  static constexpr int kGroupsPerPage = 8;
  static constexpr int kFirstIconTag = 9;
  static constexpr int kCrusadeLevel = 12;
  static constexpr int kResultPriority = -131;
  static constexpr int kFightResultZOrder = 200;
  static constexpr int kCompoundZOrder = 19;
  static constexpr int kRenownZOrder = 18;

  static sc_experience* create();
  // The one living instance, or a new one when none lives.
  static sc_experience* getInstance();
  static sc_experience* peekInstance() { return s_instance; }
  sc_experience();
  ~sc_experience() override;

  sceneState_t GetSceneState() override { return SS_Experience; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  void Resume() override;
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "sc_experience"; }

  void addSkill_Item();
  void page_view_event(engine::Ref* sender, engine::PageViewEventType type);
  void on_touch_up_icon(engine::Ref* sender);
  void on_touch_pskill_action(engine::Ref* sender);
  void on_touch_close(engine::Ref* sender);
  void on_touch_share(engine::Ref* sender);
  void on_touch_re_fight(engine::Ref* sender);
  // Shows the outcome of a fragment fight against the opponent of that index.
  void set_state_by_fight_back(const game::m_fragments_create* reply, int index);

  static void setDuoBaoName(const std::string& name) { m_duobao_name = name; }
  static std::string getDuoBaoName() { return m_duobao_name; }

  int getPageCount() const;
  int getHighlightedTag() const { return m_highlighted; }
  const std::vector<engine::RefPtr<part_skill_item_layer>>& getCells() const { return m_cells; }
  engine::PageView* getPageView() const { return m_pageView; }
  engine::Panel* getCrusadePage() const { return m_crusadePage; }
  LayerBase* getSuccessPanel() const { return m_success.get(); }
  LayerBase* getFailurePanel() const { return m_failure.get(); }
  LayerBase* getMainLayer() const { return m_main.get(); }
  const std::vector<int>& getNeeded() const { return m_needed; }
  const std::string& getWonName() const { return m_wonName; }
  bool isResultPending() const { return m_loading != nullptr; }

 private:
  void on_recv_to_fight(const game::m_fragments_create* payload);
  void on_recv_get_pskill_figher_list(const game::m_fragments_list* payload);
  void on_recv_pskill_compound(const game::m_skills_create* payload);
  void on_recv_to_list(const game::m_fragments_index* payload);
  void onRecvNeedGold(const game::m_combats_need* payload);
  void buildPanels();
  void hidePanels();
  void blockList(bool blocked);
  void removeLoading();

  static sc_experience* s_instance;
  static std::string m_duobao_name;

  engine::RefPtr<LayerBase> m_main;
  engine::RefPtr<LayerBase> m_success;
  engine::RefPtr<LayerBase> m_failure;
  engine::ScrollView* m_iconBar = nullptr;
  engine::PageView* m_pageView = nullptr;
  int m_highlighted = kFirstIconTag;
  pskill_data* m_data = nullptr;
  pskill_vitem* m_group = nullptr;
  int m_index = -1;
  std::vector<engine::RefPtr<part_skill_item_layer>> m_cells;
  std::unique_ptr<fight_pskill_data> m_opponents;
  int m_lastIndex = -1;
  std::vector<int> m_needed;
  std::string m_wonName;
  engine::Panel* m_crusadePage = nullptr;
  sc_Loading* m_loading = nullptr;
};
