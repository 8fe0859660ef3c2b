/*
 * Turns pairs of current and previous renown rows into pop-ups. One setData overload reads both
 * lists from the session container and spreads them over this object and new ones, the other fills
 * this object from two given rows; both end in fill, which loads the panel and writes the values.
 * Pressing close publishes a key and removes the pop-up, while the look button asks for another
 * scene.
 */
#include "game/Layer/PresentLayer.h"

#include <algorithm>

#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "game/Common/LayerBase.h"
#include "game/Scene/SceneMgr.h"

namespace {

bool isRenown(int id) { return id >= PresentLayer::kFirstRenownType && id <= PresentLayer::kLastRenownType; }

}  // namespace

PresentLayer* PresentLayer::create() { return engine::createAutoreleased<PresentLayer>(); }

PresentLayer::~PresentLayer() = default;

bool PresentLayer::init() {
  if (!engine::Layer::init()) return false;
  setTouchEnabled(true);  // it claims every touch; its own panel, inside it, is asked first
  return true;
}

// An id outside this list counts as a plain number, and fill then hides the percent widget: 23002
// is found, 23003 is not.
bool PresentLayer::isPercentRenown(int id) {
  static const int kPercent[] = {23002, 23008, 23009, 23010, 23011, 23012, 23013, 23014, 23019, 23020, 23021, 23022};
  for (int p : kPercent)
    if (p == id) return true;
  return false;
}

void PresentLayer::setData(int z) {
  DataContainer* data = DataContainer::getInstance();
  data->setRenown(false);
  // Both lists are copied before a pop-up is built, so the loop keeps its rows even if the
  // container changes meanwhile.
  const std::vector<Gift> now = data->getRenowData();
  const std::vector<Gift> before = data->getRenowData_current();
  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  bool first = true;
  // Rows are paired by position, up to the shorter list.
  const size_t pairs = std::min(now.size(), before.size());
  for (size_t i = 0; i < pairs; ++i) {
    if (!isRenown(now[i].type)) continue;
    // This object goes to the first row that passes the renown test, not to row 0. If row 0 is of
    // another type and rows 1 and 2 are renown, row 1 lands here and row 2 gets a new pop-up. If
    // no row passes, this object stays empty and is not added to the scene.
    PresentLayer* layer = first ? this : create();
    if (!layer) continue;
    // The first takes the single pop-up's priority as any filled pop-up does, the later ones a
    // priority of their own; both lie ahead of the screen's layers.
    layer->fill(now[i], before[i]);
    layer->setTouchPriority(first ? kSinglePriority : kTouchPriority);
    // A pop-up that already has a parent stays where its caller put it.
    if (running && !layer->getParent()) running->addChild(layer, z);
    first = false;
  }
}

// The casts are unchecked, so both pointers must really point at Gift rows. Unlike the other
// overload, this one leaves adding the pop-up to a scene to the caller.
void PresentLayer::setData(void* newRow, void* previousRow) {
  if (!newRow || !previousRow) return;
  fill(*static_cast<Gift*>(newRow), *static_cast<Gift*>(previousRow));
  setTouchPriority(kSinglePriority);
}

// Call it once for a pop-up, since each call adds a backdrop and a panel and takes nothing away.
// Type and count are stored before the layout is checked, so the getters answer even when it did
// not load.
void PresentLayer::fill(const Gift& now, const Gift& before) {
  m_giftType = now.type;
  m_giftCount = now.count;
  addChild(engine::ColorLayer::create(engine::Color4B(128, 128, 128, 128)), -1);
  m_panel = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("Get_Presents.json"));
  addChild(m_panel);
  if (!m_panel->get_base_layout()) return;
  m_panel->MapRelease("close_btn", widget_selector(PresentLayer::onClose), this);
  m_panel->MapRelease("guanbi_btn", widget_selector(PresentLayer::onClose), this);
  m_panel->MapRelease("look_btn", widget_selector(PresentLayer::onLook), this);
  for (const char* name : {"close_btn", "look_btn"})
    if (auto* b = dynamic_cast<engine::Button*>(m_panel->GetUIWidget(name))) b->setTitleFontName("res/hkktl_W9.ttf");

  StringManager* strings = StringManager::GetSingletonPtr();
  // The offset in the renown range names both the picture and the text: type 23010 gives n = 10,
  // res/s_cj10.png and, from 2 * 10 - 1, the key Y_19.
  const int n = now.type - kFirstRenownType;
  const std::string picture = TextFormat::format("res/s_cj%02d.png", {n});
  const std::string name = strings->GetString(TextFormat::format("Y_%d", {2 * n - 1}));
  const bool percent = isPercentRenown(now.type);
  const engine::Color3B yellow(255, 255, 0);
  // Writes one row into one set of widgets and skips those the layout lacks. Picture, name and
  // percent mark are taken from the current row for both sets, so the previous row must be of the
  // same renown. A null level leaves the level label alone.
  auto panel = [&](const char* view, const char* nameLabel, const char* per, const char* num, const char* level,
                   const Gift& row) {
    if (auto* w = dynamic_cast<engine::ImageView*>(m_panel->GetUIWidget(view))) w->loadTexture(picture);
    if (auto* w = dynamic_cast<engine::LabelWidget*>(m_panel->GetUIWidget(nameLabel))) w->setText(name);
    if (engine::Widget* w = m_panel->GetUIWidget(per)) w->setVisible(percent);
    if (auto* w = dynamic_cast<engine::AtlasLabel*>(m_panel->GetUIWidget(num)))
      w->setStringValue(TextFormat::format("%d", {row.count}));
    if (!level) return;
    if (auto* w = dynamic_cast<engine::LabelWidget*>(m_panel->GetUIWidget(level))) {
      w->setText(TextFormat::format("%d%s", {row.level, strings->GetString("A60")}));
      w->setColor(yellow);
    }
  };
  if (now.level < 2) {
    panel("shengwang_view", "sheng_name", "Img_per", "shengwang_num", nullptr, now);
    return;
  }
  // From level 2 on, the first box moves 140 to the right and the second box is revealed for the
  // previous row.
  if (engine::Widget* bg = m_panel->GetUIWidget("image_bg")) bg->setPositionX(bg->getPositionX() + 140);
  for (const char* shown : {"img_Point", "image_bg2"})
    if (engine::Widget* w = m_panel->GetUIWidget(shown)) w->setVisible(true);
  panel("shengwang_view", "sheng_name", "Img_per", "shengwang_num", "level", now);
  if (auto* w = dynamic_cast<engine::LabelWidget*>(m_panel->GetUIWidget("sheng_name"))) {
    w->setPositionX(w->getPositionX() - 26);
    w->setFontName("res/minijian.ttf");
  }
  panel("shengwang_view2", "sheng_name2", "Img_per2", "shengwang_num2", "level2", before);
}

// The key is published while the pop-up is still on the scene. The guard keeps the object alive
// through both steps, even if a handler removes it first.
void PresentLayer::onClose(engine::Ref*) {
  engine::RefGuard guard(this);
  MessageCenter::getInstance()->pushMessage(DataContainer::getInstance()->getTestId());
  removeFromParentAndCleanup(true);
}

// Publishes no key and does not remove the pop-up itself.
void PresentLayer::onLook(engine::Ref*) { SceneMgr::GetSingletonPtr()->changeSceneTo(kRenownScene, false); }
