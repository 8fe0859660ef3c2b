/*
 * Fills a board of six renown tracks from a server reply and opens a detail dialog for one of
 * them. The board is built first, which creates the level labels, and is then shown with a reply,
 * which writes the levels and returns the summed renown. Opening a track looks its type up in the
 * same reply and falls back to a fixed starting record if it is absent. The dialog copies the
 * record it gets, so it does not depend on the reply afterwards.
 */
#include "game/Layer/WeiwangInfoLayer.h"

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Helper.h"
#include "core/Record/Hero.h"
#include "core/Record/cLevel.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ViewHelper.h"
#include "protobuf/game.pb.h"

// layout-check: weiwang_info.json

namespace {

// A missing key gives an empty string; building a std::string from a null pointer would be
// undefined.
std::string text(const std::string& key) {
  const char* t = StringManager::GetSingletonPtr()->GetString(key);
  return t ? t : "";
}

// Indexed by slot - 1, and slots do not follow type order: slot 1 is type 23006 and slot 5 is type
// 23001. Reordering the rows changes which picture, handler and level label belong to a track.
const renown::MainTrack kTracks[renown::kMainTracks] = {
    {23006, "s_cj06.png", 0, 0, 10, 10}, {23004, "s_cj04.png", 0, 0, 1, 10},
    {23005, "s_cj05.png", 0, 0, 1, 10},  {23003, "s_cj03.png", 0, 0, 10000, 10},
    {23001, "s_cj01.png", 0, 0, 1, 10},  {23002, "s_cj02.png", 0, 0, 1, 5},
};

// Tracks 23001-23024 by type - 23001: 1 for a percentage bonus.
const bool kPercent[24] = {false, true,  false, false, false, false, false, true,  true,  true,  true,  true,
                           true,  true,  false, false, false, false, true,  true,  true,  true,  false, false};

engine::LabelWidget* makeLabel(const std::string& value, const char* font, float size, const engine::Point& anchor) {
  engine::LabelWidget* l = engine::LabelWidget::create();
  l->setFontName(font);
  l->setFontSize(size);
  l->setAnchorPoint(anchor);
  l->setText(value);
  return l;
}

}  // namespace

namespace renown {

// A slot out of range falls back to slot 1, so the returned reference is always valid: slot 0 and
// slot 7 both give type 23006.
const MainTrack& mainTrack(int slot) { return kTracks[(slot >= 1 && slot <= kMainTracks ? slot : 1) - 1]; }

// The records are built on the first call and live in static storage, so the returned pointer
// stays valid after the call. They are shared by all callers. A slot out of range gives slot 1, as
// in mainTrack.
const game::Renown* defaultRecord(int slot) {
  static game::Renown* records = [] {
    static game::Renown built[kMainTracks];
    for (int i = 0; i < kMainTracks; ++i) {
      built[i].set_renown_type(kTracks[i].type);
      built[i].set_level(kTracks[i].level);
      built[i].set_num(kTracks[i].num);
      built[i].set_upgrade_need(kTracks[i].upgradeNeed);
      built[i].set_upgrade_num(kTracks[i].upgradeNum);
    }
    return built;
  }();
  return &records[(slot >= 1 && slot <= kMainTracks ? slot : 1) - 1];
}

// The range test must come before the table lookup, since it keeps the index inside the table.
// Type 23002 reads entry 1, which is true; a type outside the range counts as a flat bonus.
bool isPercent(int type) { return type >= kFirstTrack && type <= kLastTrack && kPercent[type - kFirstTrack]; }

// The first record of a type wins if there are duplicates. The result points into the list, so it
// is valid only while the list lives and is not changed.
const game::Renown* findByType(const game::m_renowns_index* list, int type) {
  if (!list) return nullptr;
  for (const game::Renown& r : list->renowns())
    if (r.renown_type() == type) return &r;
  return nullptr;
}

// Flat records add their number; percentage records add that share of the campaign record's
// number. With a campaign number of 1000, a flat 50 and a 10 percent record, the sum is 1000 + 50
// + 100 = 1150. Each share is rounded down on its own, and without a campaign record the
// percentages add nothing.
int total(const game::m_renowns_index& list) {
  const game::Renown* campaign = findByType(&list, kCampaignTrack);
  const long long base = campaign ? campaign->num() : 0;
  long long sum = 0;
  for (const game::Renown& r : list.renowns())
    sum += isPercent(r.renown_type()) ? r.num() * base / 100 : r.num();
  return static_cast<int>(sum);
}

// Adds four nodes for each hero, in the order name, star, level, word, and returns them in that
// order. A null hero is skipped but keeps its row: with top 400 and step 40, the hero at index 2
// sits at 320 even if index 1 is null.
std::vector<engine::Node*> addHeroRows(engine::Widget* parent, const std::vector<const Hero*>& heroes, float top,
                                       float step, int zOrder) {
  std::vector<engine::Node*> added;
  if (!parent) return added;
  for (size_t i = 0; i < heroes.size(); ++i) {
    const Hero* hero = heroes[i];
    if (!hero) continue;
    const float y = top - step * static_cast<float>(i);
    engine::LabelWidget* name = makeLabel(hero->GetHeroName(), "res/minijian.ttf", 24, engine::Point(0, 0.5f));
    name->setName(TextFormat::format("hero_row_%d", {static_cast<int>(i)}));
    name->setPosition(engine::Point(160, y));
    ViewHelper::addTextBorder(name);
    parent->addChild(name, zOrder);
    added.push_back(name);
    // Star pictures are numbered one below the hero's star, so a hero of star 3 uses XJ2.png.
    engine::ImageView* star = engine::ImageView::create(TextFormat::format("XJ%d.png", {hero->GetStar() - 1}));
    star->setPosition(engine::Point(320, y));
    parent->addChild(star, zOrder);
    added.push_back(star);
    engine::LabelWidget* level =
        makeLabel(TextFormat::format("%d", {hero->GetLevel()}), "Microsoft YaHei", 24, engine::Point(1, 0.5f));
    level->setColor(engine::Color3B(255, 255, 0));
    level->setPosition(engine::Point(430, y));
    ViewHelper::addTextBorder(level);
    parent->addChild(level, zOrder);
    added.push_back(level);
    engine::LabelWidget* word = makeLabel(text("A60"), "res/minijian.ttf", 24, engine::Point(1, 0.5f));
    word->setPosition(engine::Point(480, y));
    ViewHelper::addTextBorder(word);
    parent->addChild(word, zOrder);
    added.push_back(word);
  }
  return added;
}

// Must run before show, which works on the pictures and labels stored here. Each call adds a new
// label to every picture found, and a slot whose picture is missing gets neither handler nor
// label.
void Board::build(LayerBase* layout, engine::Ref* target, const engine::SEL_WidgetEvent handlers[kMainTracks],
                  const engine::Point& labelOffset) {
  if (!layout) return;
  for (int slot = 1; slot <= kMainTracks; ++slot) {
    auto* picture = dynamic_cast<engine::ImageView*>(layout->GetUIWidget(TextFormat::format("img_chengjiu_%d", {slot})));
    pictures[slot - 1] = picture;
    if (!picture) continue;
    picture->addReleaseEvent(target, handlers[slot - 1]);
    picture->loadTexture(mainTrack(slot).picture);
    engine::LabelWidget* level = makeLabel("0", "Microsoft YaHei", 24, engine::Point(0.5f, 0.5f));
    level->setName(TextFormat::format("txt_track_%d", {slot}));
    level->setPosition(labelOffset);
    picture->addChild(level);
    levels[slot - 1] = level;
  }
}

// Only tracks found in the reply get their level written and their picture made touchable; the
// others stay as they were. The returned total covers every record in the reply, not just the six
// on the board.
int Board::show(const game::m_renowns_index& reply) {
  for (int slot = 1; slot <= kMainTracks; ++slot) {
    engine::LabelWidget* level = levels[slot - 1];
    if (const game::Renown* r = findByType(&reply, mainTrack(slot).type)) {
      if (level) level->setText(TextFormat::format("%d", {r->level()}));
      if (pictures[slot - 1]) pictures[slot - 1]->setTouchEnabled(true);
    }
    if (level) ViewHelper::addTextBorder(level);
  }
  return total(reply);
}

// A null reply is allowed and leads to the default record, marked as not owned. The data is set
// before the layer joins the scene.
WeiwangInfoLayer* openMainTrack(const game::m_renowns_index* reply, int slot, int touchPriority) {
  if (PlayMusicMgr::peekInstance()) PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(3);
  WeiwangInfoLayer* info = WeiwangInfoLayer::create();
  info->setTouchPriority(touchPriority);
  if (const game::Renown* record = findByType(reply, mainTrack(slot).type))
    info->setData(record, true);
  else
    info->setData(defaultRecord(slot), false);
  info->show();
  return info;
}

}  // namespace renown

WeiwangInfoLayer* WeiwangInfoLayer::create() { return engine::createAutoreleased<WeiwangInfoLayer>(); }

WeiwangInfoLayer::WeiwangInfoLayer() = default;
// Defined here because destroying m_record needs the complete game::Renown type, which the
// protobuf header provides.
WeiwangInfoLayer::~WeiwangInfoLayer() = default;

// The layout has to be loaded first, since label() searches it. text_Role starts hidden and is
// revealed by setData for percentage tracks only.
bool WeiwangInfoLayer::init() {
  if (!engine::UILayer::init()) return false;
  m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("weiwang_info.json"));
  ViewHelper::attachTo(m_layout, ViewHelper::kAttachToCenter);
  addChild(m_layout);
  if (engine::LabelWidget* role = label("text_Role")) {
    role->setVisible(false);
    role->setFontName("res/minijian.ttf");
    role->setFontSize(20);
    ViewHelper::addTextBorder(role);
  }
  for (const char* name : {"txt_1", "txt_2", "txt_3", "txt_4", "txt_time"})
    if (engine::LabelWidget* l = label(name)) {
      l->setFontName("res/minijian.ttf");
      ViewHelper::addTextBorder(l);
    }
  m_layout->MapRelease("btn_close", widget_selector(WeiwangInfoLayer::onClose), this);
  setTouchEnabled(true);
  setTouchPriority(kBuildPriority);
  return true;
}

// Claims every touch whatever the base class answers, so the screen below does not react while the
// dialog is open.
bool WeiwangInfoLayer::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  return true;
}

// Null if the name is unknown or belongs to another kind of widget, so callers test the result.
engine::LabelWidget* WeiwangInfoLayer::label(const char* name) const {
  return m_layout ? dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget(name)) : nullptr;
}

// Ownership is noted even if there is no record to show; the rest needs both a record and a
// layout.
void WeiwangInfoLayer::setData(const game::Renown* shown, bool owned) {
  m_owned = owned;
  if (!shown || !m_layout) return;
  m_record = std::make_unique<game::Renown>(*shown);
  const game::Renown* record = m_record.get();
  const int type = record->renown_type();
  // The last digits of the type select picture and texts: type 23004 gives k = 4, so B_cj04.png,
  // name Y_7 and condition Y_8.
  const int k = type - 23000;
  // A null font keeps the one set in init.
  auto set = [this](const char* name, const std::string& value, const char* font) {
    if (engine::LabelWidget* l = label(name)) {
      if (font) l->setFontName(font);
      l->setText(value);
      ViewHelper::addTextBorder(l);
    }
  };
  auto hide = [this](const char* name) {
    if (m_layout)
      if (engine::Widget* w = m_layout->GetUIWidget(name)) w->setVisible(false);
  };
  set("txt_level", TextFormat::format("%d", {record->level()}), "Microsoft YaHei");
  if (auto* picture = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget("img_weiwang")))
    picture->loadTexture(TextFormat::format("B_cj%02d.png", {k}));
  set("txt_name", text(TextFormat::format("Y_%d", {2 * k - 1})), "res/hkktl_W9.ttf");

  std::string suffix;
  if (renown::isPercent(type)) {
    suffix = "%";
    if (engine::LabelWidget* role = label("text_Role")) role->setVisible(true);
  }
  set("txt_add", TextFormat::format("+%d%s", {record->num(), suffix}), "Microsoft YaHei");
  set("txt_level_up", TextFormat::format("+%d%s", {record->upgrade_num(), suffix}), "Microsoft YaHei");
  if (!owned) set("txt_4", text("A198"), "res/minijian.ttf");

  // For these types the condition text is a format that takes the needed count; for the others it
  // is shown as it stands.
  const bool counted = (type >= 23001 && type <= 23007) || (type >= 23016 && type <= 23018);
  const std::string condition = text(TextFormat::format("Y_%d", {2 * k}));
  if (record->upgrade_need() != 0) {
    // Here the need is a task type, not a count, so it is turned into a chapter whose name fills
    // the text. An unknown chapter leaves the name empty.
    if (type == renown::kCampaignTrack) {
      CDataManager* data = CDataManager::Instance();
      const cLevelItem* chapter =
          data ? data->LevelTable().Get(Helper::getBigLevelByTaskType(record->upgrade_need())) : nullptr;
      set("txt_confition", TextFormat::format(text("Y_2"), {chapter ? chapter->GetText() : std::string()}),
          "res/minijian.ttf");
    } else if (counted) {
      set("txt_confition", TextFormat::format(condition, {record->upgrade_need()}), "res/minijian.ttf");
    }
  } else {
    if (counted) {
      set("txt_confition", "", "res/minijian.ttf");
      set("txt_2", "", nullptr);
    } else {
      set("txt_confition", condition, "res/minijian.ttf");
      set("txt_2", text("A180"), nullptr);
    }
    hide("txt_3");
    hide("img_add_leveup");
    hide("txt_level_up");
  }

  // Y_53 remains only for types below 23001, as the last branch takes everything from 23023 up.
  const char* time = "Y_53";
  if ((type >= 23001 && type <= 23007) || type == 23015 || type == 23016 || type == 23018)
    time = "Y_50";
  else if ((type >= 23008 && type <= 23014) || (type >= 23019 && type <= 23022))
    time = "Y_51";
  else if (type == 23017 || type >= 23023)
    time = "Y_52";
  set("txt_time", text(time), nullptr);
}

// Without a running scene the layer is not added anywhere.
void WeiwangInfoLayer::show() {
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(this, kZOrder);
}

void WeiwangInfoLayer::onClose(engine::Ref*) {
  if (PlayMusicMgr::peekInstance()) PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(3);
  // Removing the layer can drop its last reference while its own close button is still in this
  // callback, so one more is held across the removal.
  engine::RefPtr<WeiwangInfoLayer> keep(this);
  removeFromParent();
  keep.resetLater();
}
