// Module DataManager: names, descriptions, pictures and stars of item identifiers, and the string
// table, for scripts. Each function takes one number (DataManager:getNameByType(id)) and returns one
// value; nothing is returned before the static tables exist.

#include <cmath>
#include <string>

#include "core/Record/CDataManager.h"
#include "core/Record/ItemKind.h"
#include "game/Script/LuaBindings.h"
#include "game/Script/LuaBindingSupport.h"

using namespace script_api;
namespace lua = engine::lua;

namespace {

bool oneNumber(lua_State* L) { return lua::matches(L, {lua::userTable("DataManager"), lua::number()}); }

template <typename Lookup>
int textOf(lua_State* L, Lookup lookup) {
  CDataManager* data = CDataManager::Instance();
  if (!oneNumber(L) || !data) return 0;
  pushText(L, lookup(*data, toInt(L, 2)));
  return 1;
}

int getNameByType(lua_State* L) {
  return textOf(L, [](CDataManager& d, int id) { return d.GetNameByID(id); });
}
int getDesByType(lua_State* L) {
  return textOf(L, [](CDataManager& d, int id) { return d.GetDesByID(id); });
}
int getImageByType(lua_State* L) {
  return textOf(L, [](CDataManager& d, int id) { return d.GetImageSById(id); });
}
int getHeroNameByType(lua_State* L) {
  return textOf(L, [](CDataManager& d, int id) { return d.GetHeroName(id); });
}

// The star byte of the record of id, or -1 when its table has no row.
template <typename Item>
int starOf(const Item* row) {
  return row ? static_cast<int>(row->star) : -1;
}

}  // namespace

// The star grade scripts show for an identifier; -1 means "no result".
static int scriptStarByType(int id) {
  const CDataManager* data = CDataManager::Instance();
  // Identifiers below 1 have no star of their own.
  const ItemKind kind = id >= 1 ? itemKindOf(id) : ItemKind::Other;
  const bool recorded =
      kind == ItemKind::Souls || kind == ItemKind::Skill || isEquipment(kind) || kind == ItemKind::Consumable;
  if (recorded && !data) return -1;
  switch (kind) {
    case ItemKind::Souls: return starOf(data->GetHero(id));
    case ItemKind::Skill: return starOf(data->GetSkill(id));
    case ItemKind::Weapon: return starOf(data->GetWeapon(id));
    case ItemKind::Armour: return starOf(data->GetArmor(id));
    case ItemKind::Horse: return starOf(data->GetHorse(id));
    case ItemKind::Ornament: return starOf(data->GetOrnament(id));
    default: break;
  }
  if (kind == ItemKind::Consumable) {
    const int q = starOf(data->GetConsumables(id));
    if (q < 1 || q > 25) return -1;
    // Qualities 1-5 give 2, 6-10 give 3, ... 21-25 give 6 (single precision, truncated).
    return static_cast<int>(static_cast<float>(q - 1) * 0.201f) + 2;
  }
  if (id == itemid::kSilver) return 4;
  if (id == itemid::kGold) return 5;
  return 2;
}

namespace {

int getStarByType(lua_State* L) {
  if (!oneNumber(L)) return 0;
  const int star = scriptStarByType(toInt(L, 2));
  if (star < 0) return 0;
  lua_pushnumber(L, star);
  return 1;
}

int getString(lua_State* L) {
  if (!lua::matches(L, {lua::userTable("DataManager"), lua::string()})) return 0;
  pushText(L, CDataManager::TextOf(lua::toString(L, 2)));
  return 1;
}

}  // namespace

int tolua_DataManager_open(lua_State* L) {
  static const Function kFunctions[] = {
      {"getNameByType", getNameByType},   {"getDesByType", getDesByType},
      {"getImageByType", getImageByType}, {"getImageHead", getImageByType},
      {"getHeroNameByType", getHeroNameByType}, {"getStarByType", getStarByType},
      {"getString", getString},
  };
  return openClassModule(L, "DataManager", kFunctions, static_cast<int>(sizeof kFunctions / sizeof kFunctions[0]));
}
