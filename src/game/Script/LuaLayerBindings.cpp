// Module LuaLayer: the hero chooser, the toast and the item detail card for scripts.

#include <memory>
#include <string>

#include "game/Common/ToastLayer.h"
#include "game/Layer/ItemDetailLayer.h"
#include "game/Layer/LuaChoseLayer.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Defence.h"
#include "core/Record/Hero.h"
#include "core/Record/Horse.h"
#include "core/Record/ItemKind.h"
#include "core/Record/Ornament.h"
#include "core/Record/Skill.h"
#include "core/Record/Weapon.h"
#include "game/Script/LuaBindings.h"
#include "game/Script/LuaBindingSupport.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace script_api;
namespace lua = engine::lua;

namespace {

constexpr int kDetailZOrder = 999;

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

// An invisible child of a detail card that owns what the card shows, so that the hero or piece
// lives exactly as long as the card.
template <typename T>
class Keeper : public engine::Node {
 public:
  explicit Keeper(T* thing) : thing_(thing) { setVisible(false); }
  std::string getDescription() const override { return "Keeper"; }

 private:
  std::unique_ptr<T> thing_;
};

template <typename T>
void keepOnCard(ItemDetailLayer* card, T* thing) {
  auto* keeper = new Keeper<T>(thing);
  card->addChild(keeper);
  keeper->release();
}

// A view-only card owning what it shows, removed (not hidden) when it closes.
template <typename T, typename Show>
void openCard(engine::Scene* scene, T* thing, Show show) {
  auto* card = new ItemDetailLayer();
  keepOnCard(card, thing);
  card->m_keep = false;
  show(card);
  card->UseBtnEvent();
  scene->addChild(card, kDetailZOrder);
}

Equipment* pieceOf(int id) {
  switch (itemKindOf(id)) {
    case ItemKind::Skill: return new Skill(id);
    case ItemKind::Weapon: return new Weapon(id);
    case ItemKind::Armour: return new Defence(id);
    case ItemKind::Horse: return new Horse(id);
    case ItemKind::Ornament: return new Ornament(id);
    default: return nullptr;
  }
}

int addChoseLayer(lua_State* L) {
  if (!lua::matches(L, {lua::userTable("LuaLayer")})) return 0;
  engine::Scene* scene = runningScene();
  if (!scene || scene->getChildByTag(LuaChoseLayer::kTag)) return 0;
  auto* layer = new LuaChoseLayer();
  layer->setTag(LuaChoseLayer::kTag);
  scene->addChild(layer);
  return 0;
}

int showToastLayer(lua_State* L) {
  if (!lua::matches(L, {lua::userTable("LuaLayer"), lua::string()})) return 0;
  ToastLayer::show(CDataManager::TextOf(lua::toString(L, 2)), true);
  return 0;
}

// A view-only detail card of a hero (0-999) or a skill or equipment piece (1000-5999).
int showItemDetail(lua_State* L) {
  if (!lua::matches(L, {lua::userTable("LuaLayer"), lua::number()})) return 0;
  const int id = toInt(L, 2);
  engine::Scene* scene = runningScene();
  const CDataManager* data = CDataManager::Instance();
  if (id < 0 || id > 5999 || !scene || !data) return 0;

  if (id <= 999) {
    const cHeroItem* row = data->GetHero(id);
    if (!row) return 0;
    auto* hero = new Hero();
    hero->SetID(id);
    hero->SetSkill(0, row->skillId);
    hero->SetCountry(row->country);
    openCard(scene, hero, [hero](ItemDetailLayer* card) { card->SetHero(hero, -1); });
    return 0;
  }
  Equipment* piece = pieceOf(id);
  openCard(scene, piece, [piece](ItemDetailLayer* card) { card->SetCurrentEquipment(piece, -1, -1); });
  return 0;
}

}  // namespace

int tolua_LuaLayer_open(lua_State* L) {
  static const Function kFunctions[] = {
      {"addChoseLayer", addChoseLayer}, {"showToastLayer", showToastLayer}, {"showItemDetail", showItemDetail}};
  return openClassModule(L, "LuaLayer", kFunctions, static_cast<int>(sizeof kFunctions / sizeof kFunctions[0]));
}
