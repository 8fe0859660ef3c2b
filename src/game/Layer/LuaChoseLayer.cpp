/*
 * Runs a list in which one hero can be picked. Each entry renews the shared board and has InitItem
 * gather the heroes and build the rows, while the layout is loaded just once. After that one index
 * stands for a row, its hero in m_heroes and its button in m_buttons, and m_selected is such an
 * index or -1. A row's button moves the mark; the confirm button reads the marked hero, takes the
 * layer down and hands the choice to the script. The hero pointers are borrowed from the player
 * record.
 */
#include "game/Layer/LuaChoseLayer.h"

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/ViewHelper.h"
#include "game/SLayer/ShareLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "game/Script/LuaScriptCalls.h"

namespace {

const char* const kUnselected = "Gy61.png";
const char* const kSelected = "Gy60.png";
const char* const kTitleFont = "res/hkktl_W9.ttf";
const char* const kTextFont = "res/minijian.ttf";
constexpr float kTitleSize = 25;
constexpr float kTextSize = 20;
const engine::Color3B kTextColour(106, 0, 0);

// Gives 0 when the data manager, the hero or its table row is missing, so InitItem's test for a
// value above 0 drops those along with heroes that have no link. A null hero is therefore never
// stored, and AddRow can use its pointer unchecked.
int linkedIdOf(const Hero* hero) {
  const CDataManager* data = CDataManager::Instance();
  const cHeroItem* row = data && hero ? data->GetHero(hero->GetID()) : nullptr;
  return row ? row->linkedId : 0;
}

void click() {
  if (PlayMusicMgr::peekInstance()) PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(PlayMusicMgr::EFFECT_CLICK);
}

engine::LabelWidget* caption(const std::string& name, const std::string& text, float x, float y) {
  engine::LabelWidget* label = engine::LabelWidget::create();
  label->setName(name);
  label->setFontName(kTextFont);
  label->setFontSize(kTextSize);
  label->setTextHorizontalAlignment(engine::text_renderer::HAlign::Left);
  label->setAnchorPoint(engine::Point(0, 0));
  label->setColor(kTextColour);
  label->setText(text);
  label->setPosition(engine::Point(x, y));
  return label;
}

// Subtracts 2 to index the five frames, so 4 stars give kFrames[2], S_wk9.png. A star outside 2 to
// 6, high or low, falls back to the 2-star frame: 7 gives S_wk7.png.
const char* headFrame(int star) {
  static const char* const kFrames[] = {"S_wk7.png", "S_wk8.png", "S_wk9.png", "S_wk10.png", "S_wk11.png"};
  if (star < 2 || star > 6) star = 2;
  return kFrames[star - 2];
}

}  // namespace

LuaChoseLayer::LuaChoseLayer() : LayerBase(static_cast<const char*>(nullptr)) {
  setTouchPriority(kTouchPriority);
}

LuaChoseLayer::~LuaChoseLayer() {
  // A list dropped with its screen gives the shared board back.
  if (ShareLayerManager* shared = ShareLayerManager::peekInstance())
    shared->RemoveChild(this, ShareLayerManager::kSelfInfoBoard);
}

bool LuaChoseLayer::onTouchBegan(engine::Touch* touch) {
  LayerBase::onTouchBegan(touch);
  return true;
}

void LuaChoseLayer::onEnter() {
  // onEnter runs again whenever the layer is put back on a scene. This flag and the m_layer test
  // below keep a second background and a second list from being added.
  if (!m_built) {
    m_built = true;
    engine::Sprite* background = engine::Sprite::create("BG2.png");
    if (background) {
      background->setAnchorPoint(engine::Point(0, 0));
      addChild(background);
    }
  }
  ShareLayerManager* shared = ShareLayerManager::GetSingletonPtr();
  shared->AddLayer(this, ShareLayerManager::kSelfInfoBoard, engine::Point(0, 0), 2);
  if (!m_layer) {
    m_layer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("XiaoXi.json"));
    if (!m_layer->get_base_layout())
      engine::log("LuaChoseLayer: the list's layout did not load (%s)", m_layer->GetLayoutError().c_str());
    m_layer->setTouchPriority(kTouchPriority);
    m_drag = dynamic_cast<engine::ScrollView*>(m_layer->GetUIWidget("XiaoXi_Drag"));
    if (m_drag) m_drag->setDirection(engine::ScrollDirection::Vertical);
    addChild(m_layer.get(), 1);
    ViewHelper::attachTo(m_layer.get(), ViewHelper::kAttachToCenter);
  }
  // Has to follow AddLayer, because the board is looked up here by its key.
  ViewHelper::attachTo(static_cast<engine::Node*>(shared->GetLayer(ShareLayerManager::kSelfInfoBoard)),
                       ViewHelper::kAttachToTop);
  InitItem();
  LayerBase::onEnter();
  MapTouchKey();
}

void LuaChoseLayer::onExit() { LayerBase::onExit(); }

void LuaChoseLayer::MapTouchKey() {
  if (m_layer) m_layer->MapRelease("btn_LingJiang", widget_selector(LuaChoseLayer::OnTouchConfirm), this);
}

// Rebuilds the list from the player record, so an earlier selection is dropped. The button
// pointers are cleared because removeAllChildren below takes their rows out of the panel. Heroes
// are collected even when the layout or its scroll panel is missing, but then there are no rows
// and nothing can be selected.
void LuaChoseLayer::InitItem() {
  m_buttons.clear();
  m_heroes.clear();
  m_selected = -1;
  m_lineUpCount = 0;
  if (PlayerRecord* record = PlayerRecord::peekInstance()) {
    for (int i = 0; i < record->GetHeroNum(); ++i)
      if (linkedIdOf(record->GetHero(i)) > 0) m_heroes.push_back(record->GetHero(i));
    // Taken between the two loops, so it marks where the reserve heroes begin: with 3 linked
    // heroes in the line-up and 2 in reserve it is 3, and rows 0 to 2 get the caption.
    m_lineUpCount = static_cast<int>(m_heroes.size());
    for (int i = 0; i < record->GetPackHeroNum(); ++i)
      if (linkedIdOf(record->GetPackHero(i)) > 0) m_heroes.push_back(record->GetPackHero(i));
  }
  if (!m_layer) return;

  if (auto* system = dynamic_cast<engine::Button*>(m_layer->GetUIWidget("btn_XiTong"))) {
    system->setTouchEnabled(false);
    system->loadTextures("Gy125.png", "Gy125.png");
    system->setPosition(engine::Point(-180, 324));
    system->setScale9Enabled(true);
    system->setSize(engine::Size(240, 64));
    system->setTitleText(CDataManager::TextOf("A722"));
    system->setTitleFontName(kTitleFont);
    system->setTitleFontSize(kTitleSize);
  }
  if (engine::Widget* messages = m_layer->GetUIWidget("btn_LiuYan")) messages->setVisible(false);
  if (auto* confirm = dynamic_cast<engine::Button*>(m_layer->GetUIWidget("btn_LingJiang"))) {
    confirm->setTouchEnabled(true);
    confirm->setPosition(engine::Point(230, 324));
    confirm->setTitleText(CDataManager::TextOf("A58"));
    confirm->setTitleFontName(kTitleFont);
    confirm->setTitleFontSize(kTitleSize);
  }
  if (!m_drag) return;
  m_drag->removeAllChildren();

  // Three heroes ask for 130 * 3 + 70 = 460; at that height AddRow puts the row centres at 390,
  // 260 and 130.
  m_drag->setInnerContainerSize(
      engine::Size(m_drag->getSize().width, kRowHeight * static_cast<float>(m_heroes.size()) + 70));
  // Rows hang from the top of the area, which is never lower than the panel.
  const float inner = m_drag->getInnerContainerSize().height;
  for (size_t j = 0; j < m_heroes.size(); ++j) AddRow(j, inner);
}

// Rows must be added in order from 0: the button is appended to m_buttons, and OnTouchSelect finds
// it there by its tag j. The panel holds the widgets, m_buttons merely points at them.
void LuaChoseLayer::AddRow(size_t j, float inner) {
  const Hero* hero = m_heroes[j];
  engine::ImageView* row = engine::ImageView::create("Cg008.png");
  row->setName("chose_row_" + std::to_string(j));
  row->setScale9Enabled(true);
  row->setSize(engine::Size(615, row->getSize().height));
  row->setPosition(engine::Point(310, inner - 70 - kRowHeight * static_cast<float>(j)));
  m_drag->addChild(row);

  engine::ImageView* head = engine::ImageView::create(hero->GetHeadImageName());
  head->setName("img_head");
  head->setPosition(engine::Point(-230, 0));
  head->setScale(0.65f);
  row->addChild(head, 1);
  engine::ImageView* frame = engine::ImageView::create(headFrame(hero->GetStar()));
  frame->setName("img_frame");
  frame->setPosition(engine::Point(-230, 0));
  frame->setScale(0.8f);
  // The lower order draws the frame behind the head, although it is added later.
  row->addChild(frame, 0);

  row->addChild(caption("txt_name", hero->GetHeroName(), -180, 25));
  row->addChild(caption("txt_level", CDataManager::TextOf("A105"), -180, -10));
  // Stars start at -100 and stand 35 apart, so three of them land at -100, -65 and -30.
  for (int k = 0; k < hero->GetStar(); ++k) {
    engine::ImageView* star = engine::ImageView::create("Cg0016.png");
    star->setName("img_star");
    star->setPosition(engine::Point(35.0f * static_cast<float>(k) - 100, 5));
    row->addChild(star);
  }
  if (static_cast<int>(j) < m_lineUpCount) row->addChild(caption("txt_lineup", CDataManager::TextOf("A103"), 0, 25));

  engine::Button* select = engine::Button::create();
  select->setName("btn_select");
  select->loadTextures(kUnselected, "");
  select->setTag(static_cast<int>(j));
  select->setTouchEnabled(true);
  select->setPosition(engine::Point(220, 0));
  select->addReleaseEvent(this, widget_selector(LuaChoseLayer::OnTouchSelect));
  row->addChild(select);
  m_buttons.push_back(select);
}

// Keeps at most one row marked. The old button is reset before the new one is marked; when the
// marked row is pressed again both calls hit the same button, and this order leaves it marked. A
// second press therefore does not clear the choice.
void LuaChoseLayer::OnTouchSelect(engine::Ref* sender) {
  click();
  auto* button = dynamic_cast<engine::Button*>(sender);
  if (!button) return;
  const int row = button->getTag();
  if (row < 0 || row >= static_cast<int>(m_buttons.size())) return;
  if (m_selected >= 0) m_buttons[static_cast<size_t>(m_selected)]->loadTextureNormal(kUnselected);
  m_selected = row;
  m_buttons[static_cast<size_t>(row)]->loadTextureNormal(kSelected);
}

void LuaChoseLayer::OnTouchConfirm(engine::Ref*) {
  click();
  // Keep this layer alive until the call returns: removing it drops the screen's reference.
  engine::RefGuard guard(this);
  // Read before the layer is removed. With no selection the press just closes the list.
  Hero* hero = m_selected >= 0 ? m_heroes[static_cast<size_t>(m_selected)] : nullptr;
  removeFromParent();
  if (!hero) return;
  // Gives the board back before the script runs; the destructor would do so only after the guard
  // lets go.
  if (ShareLayerManager* shared = ShareLayerManager::peekInstance())
    shared->RemoveChild(this, ShareLayerManager::kSelfInfoBoard);
  const int linked = linkedIdOf(hero);
  // A missing data manager does not stop the call: the script then gets a linked id of 0 and an
  // empty picture name.
  CDataManager* data = CDataManager::Instance();
  LuaScriptCalls::choseHeroOk(kScriptFile, hero->GetUniqueId(), hero->GetImageName(), linked,
                              data ? data->GetImageSById(linked) : std::string());
}
