#pragma once
// The siege ranking pop-up: four tabs by the number of heroes fielded (5 to 8), each filled once
// from the server and kept sorted by rank; the player's predicted place and own place; a row per
// ranked player whose line-up can be viewed.

#include <deque>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"
#include "protobuf/game.pb.h"

class LayerBase;
namespace engine {
class ScrollView;
class Touch;
}  // namespace engine

// The two siege pop-ups with a tab per number of heroes (5 to 8) share these.
namespace wj_tabs {
using Binding = std::pair<const char*, engine::SEL_WidgetEvent>;
// Binds the release of each named button of a layout to a handler of the target.
void bindButtons(LayerBase* layout, engine::Ref* target, std::initializer_list<Binding> bindings);
// The tab buttons "btn_5".."btn_8", 116 x 50: the one of `tab` selected, the others not.
void showTab(LayerBase* layout, int tab);
}  // namespace wj_tabs

// One ranked player: name, rounds reached, days taken part, level, stars and the rank in pictures.
class WJRankItem : public engine::Widget {
 public:
  static constexpr float kHeight = 120.0f;

  static WJRankItem* create();
  bool init() override;
  std::string getDescription() const override { return "WJRankItem"; }

  void setUserData(const game::SiegeUser* user);
  const std::string& getUserId() const { return m_id; }
  // The digit pictures of the rank, most significant first.
  const std::vector<std::string>& getRankPictures() const { return m_digits; }
  void onBtnTeamClick(engine::Ref* sender);

  // The "XZ%d.png" pictures that draw a rank, one per digit, most significant first.
  static std::vector<std::string> digitPictures(int rank);
  // Adds the digit pictures of a rank to a widget at x = 53, 106, ... and y 63.
  static void drawRank(engine::Widget* parent, int rank);

 private:
  engine::Widget* m_root = nullptr;
  std::string m_id;
  std::vector<std::string> m_digits;
};

class WJRankLayer : public engine::UILayer {
 public:
  enum TabIndex { kTab5 = 5, kTab6 = 6, kTab7 = 7, kTab8 = 8 };
  static constexpr int kTouchPriority = -130;

  static WJRankLayer* create();
  ~WJRankLayer() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;
  std::string getDescription() const override { return "WJRankLayer"; }

  void setTabIndex(TabIndex tab);
  TabIndex getTabIndex() const { return m_tab; }
  void refreshList();
  const std::vector<game::SiegeUser>& usersOf(TabIndex tab) const { return m_lists[tab - kTab5]; }
  const std::vector<WJRankItem*>& getRows() const { return m_rows; }
  engine::ScrollView* getList() const { return m_list; }
  LayerBase* getLayout() const { return m_layout; }

  void onRecvRank(const game::m_sieges_top* payload);
  void onCheckOtherPlayerHeros(const game::m_users_show* payload);
  void onBtn5Click(engine::Ref* sender);
  void onBtn6Click(engine::Ref* sender);
  void onBtn7Click(engine::Ref* sender);
  void onBtn8Click(engine::Ref* sender);
  void onBtnCloseClick(engine::Ref* sender);

 private:
  void onTab(TabIndex tab);

  LayerBase* m_layout = nullptr;
  engine::ScrollView* m_list = nullptr;
  TabIndex m_tab = kTab5;
  std::vector<game::SiegeUser> m_lists[4];
  // The tabs of the ranking requests not yet answered, oldest first: a reply fills the tab it was
  // asked for, whatever tab shows when it comes.
  std::deque<TabIndex> m_asked;
  std::vector<WJRankItem*> m_rows;
};
