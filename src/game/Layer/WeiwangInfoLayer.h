#pragma once
// Renown: the tracks a player's achievements raise (23001-23024), the six main tracks the renown
// screen and another player's renown tab show, the player's total, and the pop-up of one track in
// detail. The pop-up keeps its own copy of the record it shows, so it may outlive the reply it came from.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"

class Hero;
class LayerBase;
class WeiwangInfoLayer;
namespace game {
class Renown;
class m_renowns_index;
}  // namespace game
namespace engine {
class ImageView;
class LabelWidget;
class Node;
class Ref;
class Touch;
class Widget;
}  // namespace engine

namespace renown {

constexpr int kFirstTrack = 23001;
constexpr int kLastTrack = 23024;
constexpr int kCampaignTrack = 23001;
constexpr int kMainTracks = 6;

// A main track: its slot's picture and the record shown when the player has none.
struct MainTrack {
  int type;
  const char* picture;
  int level, num, upgradeNeed, upgradeNum;
};
// Slot 1 to 6 at index 0 to 5.
const MainTrack& mainTrack(int slot);
// A record built from a main track's defaults (lives for the process).
const game::Renown* defaultRecord(int slot);

// Whether a track's bonus is a percentage (types outside 23001-23024 are plain).
bool isPercent(int type);
// The first record of that type, or null.
const game::Renown* findByType(const game::m_renowns_index* list, int type);
// Every record's bonus, a percentage track counted as that share of the campaign track's bonus.
int total(const game::m_renowns_index& list);

// One row per hero at y = top - step * i on the parent (a null hero leaves its row empty): name, star
// picture, level and the level word. Returns the nodes added.
std::vector<engine::Node*> addHeroRows(engine::Widget* parent, const std::vector<const Hero*>& heroes, float top, float step, int zOrder);

// The six main tracks of a "chengjiu.json" layout: each picture "img_chengjiu_<slot>" gets its
// picture, its handler and a level label at the offset ("0" until a reply comes).
struct Board {
  engine::ImageView* pictures[kMainTracks] = {};
  engine::LabelWidget* levels[kMainTracks] = {};
  void build(LayerBase* layout, engine::Ref* target, const engine::SEL_WidgetEvent handlers[kMainTracks],
             const engine::Point& labelOffset);
  // Levels and touchability from the reply, every label outlined; returns the reply's total.
  int show(const game::m_renowns_index& reply);
};

// Opens the detail of a main track: the reply's record, or the track's default marked not owned.
WeiwangInfoLayer* openMainTrack(const game::m_renowns_index* reply, int slot, int touchPriority);

}  // namespace renown

class WeiwangInfoLayer : public engine::UILayer {
 public:
  static constexpr int kZOrder = 99;
  static constexpr int kBuildPriority = -139;

  static WeiwangInfoLayer* create();
  WeiwangInfoLayer();
  ~WeiwangInfoLayer() override;
  bool init() override;
  bool onTouchBegan(engine::Touch* touch) override;
  std::string getDescription() const override { return "WeiwangInfoLayer"; }

  // Shows a copy of the record; `owned` false marks a track the player does not have yet.
  void setData(const game::Renown* record, bool owned);
  // Adds the pop-up to the running scene.
  void show();

  LayerBase* getLayout() const { return m_layout; }
  const game::Renown* getRecord() const { return m_record.get(); }
  bool isOwned() const { return m_owned; }

 private:
  void onClose(engine::Ref* sender);
  engine::LabelWidget* label(const char* name) const;

  LayerBase* m_layout = nullptr;
  std::unique_ptr<game::Renown> m_record;
  bool m_owned = false;
};
