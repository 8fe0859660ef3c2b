/*
 * Lists the player's heroes that have a linked id and passes the chosen one to a script. onEnter
 * rebuilds the rows through InitItem, OnTouchSelect marks one row, and OnTouchConfirm removes the
 * layer and makes the script call. A button's tag, its place in m_buttons and its hero's place in
 * m_heroes are the same row number.
 */
#include "Game/Layer/LuaChoseLayer.h"

#include "Common/PlayMusicMgr.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Script/LuaScriptCalls.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"

namespace {

constexpr float kRowHeight = 130;
constexpr const char* kUnselected = "Gy61.png";
constexpr const char* kSelected = "Gy60.png";

// 0 means no link, also when the data manager, the hero or its row is missing; InitItem lists
// heroes with ids above 0.
int linkedIdOf(const Hero* hero) {
  const CDataManager* data = CDataManager::Instance();
  const cHeroItem* row = data && hero ? data->GetHero(hero->GetID()) : nullptr;
  return row ? row->linkedId : 0;
}

}  // namespace

LuaChoseLayer::LuaChoseLayer() : LayerBase(static_cast<const char*>(nullptr)) {}

LuaChoseLayer::~LuaChoseLayer() = default;

void LuaChoseLayer::onEnter() {
  InitItem();
  LayerBase::onEnter();
  // The confirm button is created anew by each InitItem, so it has to be bound after that call.
  MapTouchKey();
}

void LuaChoseLayer::MapTouchKey() {
  if (engine::Widget* confirm = getWidgetByName("btn_LingJiang"))
    confirm->addReleaseEvent(this, widget_selector(LuaChoseLayer::OnTouchConfirm));
}

void LuaChoseLayer::InitItem() {
  // Runs on each entry, so the buttons, heroes and selection of the last visit are dropped
  // together; a stale m_selected would index the wrong row.
  clear();
  m_buttons.clear();
  m_heroes.clear();
  m_selected = -1;
  m_lineUpCount = 0;
  PlayerRecord* record = PlayerRecord::peekInstance();
  if (record) {
    for (int i = 0; i < record->GetHeroNum(); ++i)
      if (linkedIdOf(record->GetHero(i)) > 0) m_heroes.push_back(record->GetHero(i));
    // Taken between the two loops, so rows below this count are line-up heroes and the rest are
    // reserves.
    m_lineUpCount = static_cast<int>(m_heroes.size());
    for (int i = 0; i < record->GetPackHeroNum(); ++i)
      if (linkedIdOf(record->GetPackHero(i)) > 0) m_heroes.push_back(record->GetPackHero(i));
  }

  engine::Button* confirm = engine::Button::create();
  confirm->setName("btn_LingJiang");
  confirm->loadTextures("Gy125.png", "");
  confirm->setTitleText(CDataManager::TextOf("A58"));
  engine::LabelWidget* title = engine::LabelWidget::create();
  title->setName("txt_title");
  title->setText(CDataManager::TextOf("A722"));
  title->setPosition(140, 900);
  addWidget(title);
  confirm->setPosition(550, 900);
  confirm->setTouchEnabled(true);
  addWidget(confirm);

  const float inner = kRowHeight * static_cast<float>(m_heroes.size()) + 70;
  for (size_t j = 0; j < m_heroes.size(); ++j) {
    engine::Button* select = engine::Button::create();
    select->setName("btn_select");
    select->loadTextures(kUnselected, "");
    select->setTag(static_cast<int>(j));
    select->setTitleText(m_heroes[j]->GetHeroName());
    // inner - 70 is 130 per hero, so the last row sits at 130: two heroes give 260 and 130.
    select->setPosition(530, inner - 70 - kRowHeight * static_cast<float>(j));
    select->setTouchEnabled(true);
    select->addReleaseEvent(this, widget_selector(LuaChoseLayer::OnTouchSelect));
    addWidget(select);
    m_buttons.push_back(select);

    engine::LabelWidget* level = engine::LabelWidget::create();
    level->setName("txt_level");
    level->setText(CDataManager::TextOf("A105") + " " + std::to_string(m_heroes[j]->GetLevel()));
    level->setPosition(130, select->getPosition().y - 10);
    addWidget(level);
    if (static_cast<int>(j) < m_lineUpCount) {
      engine::LabelWidget* lineUp = engine::LabelWidget::create();
      lineUp->setName("txt_lineup");
      lineUp->setText(CDataManager::TextOf("A103"));
      lineUp->setPosition(310, select->getPosition().y + 25);
      addWidget(lineUp);
    }
  }
}

void LuaChoseLayer::OnTouchSelect(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Button*>(sender);
  if (!button) return;
  const int row = button->getTag();
  if (row < 0 || row >= static_cast<int>(m_buttons.size())) return;
  if (PlayMusicMgr::peekInstance()) PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(3);
  // At most one row is marked, so the former one is unmarked first; selecting the same row again
  // leaves it marked.
  if (m_selected >= 0) m_buttons[static_cast<size_t>(m_selected)]->loadTextureNormal(kUnselected);
  m_selected = row;
  m_buttons[static_cast<size_t>(row)]->loadTextureNormal(kSelected);
}

void LuaChoseLayer::OnTouchConfirm(engine::Ref*) {
  if (PlayMusicMgr::peekInstance()) PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(3);
  // Keep this layer alive until the call returns: removing it drops the scene's reference.
  engine::RefGuard guard(this);
  // Picked before the removal; the Hero belongs to the player record, so it does not go away with
  // the layer.
  Hero* hero = m_selected >= 0 ? m_heroes[static_cast<size_t>(m_selected)] : nullptr;
  removeFromParent();
  if (!hero) return;
  const int linked = linkedIdOf(hero);
  CDataManager* data = CDataManager::Instance();
  LuaScriptCalls::choseHeroOk(kScriptFile, hero->GetUniqueId(), hero->GetImageName(), linked,
                              data ? data->GetImageSById(linked) : std::string());
}
