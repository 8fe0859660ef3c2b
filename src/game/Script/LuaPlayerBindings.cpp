// Module PlayerRecord: the player record for scripts (PlayerRecord:getLevel(), ...), the screens the
// scripts open from it, and the armature player PlayerRecord:ArmatureDataManager(stem, name, ...).
// Nothing is returned while there is no player record.

#include <algorithm>
#include <string>
#include <vector>

#include "game/Layer/ChuangGuanGift.h"
#include "game/Layer/ZhiDianReslt.h"
#include "core/Record/Consumable.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "game/Scene/SceneMgr.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "game/Script/LuaBindings.h"
#include "game/Script/LuaBindingSupport.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "protobuf/common.pb.h"

using namespace script_api;
namespace lua = engine::lua;

namespace {

// The self argument of a colon call, which is the class table; the script's own arguments
// therefore start at index 2.
#define RECORD lua::userTable("PlayerRecord")

// Null while nobody has a record. It is asked again at each use and not stored, because going back
// to the login screen drops the record.
PlayerRecord* record() { return PlayerRecord::peekInstance(); }

// Carries no data: a listener reads the new values from the record itself.
void publishChanged() { MessageCenter::getInstance()->pushMessage(msgkey::kPlayerChanged, nullptr); }

// Null when no scene runs, so each caller tests it before adding a child.
engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

// ---- heroes ---------------------------------------------------------------------------------------

// Head picture name, star, name, hero identifier, level.
int pushHero(lua_State* L, const Hero* hero) {
  // No results at all for an empty slot, so a script that assigns the five values gets nil in
  // each.
  if (!hero) return 0;
  pushText(L, hero->GetHeadImageName());
  lua_pushnumber(L, hero->GetStar());
  pushText(L, hero->GetHeroName());
  lua_pushnumber(L, hero->GetID());
  lua_pushnumber(L, hero->GetLevel());
  // Must equal the number of pushes above, since Lua takes that many values from the top of the
  // stack.
  return 5;
}

// The list sortHero builds. Its heroes are checked against the record before each use, so a hero
// deleted since (or a record deleted since) is never reached.
std::vector<Hero*>& sortedHeroes() {
  // Lives on between calls, so that sortHero fills it once and getAllHeroSort reads it by index.
  // The pointers are borrowed; the list never deletes a hero.
  static std::vector<Hero*> list;
  return list;
}

// Compares addresses only and never reads through hero, which may point to one already deleted. It
// walks the line-up and then the reserve, so a script going through the whole sorted list pays for
// this search at each index.
bool holds(const PlayerRecord* r, const Hero* hero) {
  for (int i = 0; i < r->GetHeroNum(); ++i)
    if (r->GetHero(i) == hero) return true;
  for (int i = 0; i < r->GetPackHeroNum(); ++i)
    if (r->GetPackHero(i) == hero) return true;
  return false;
}

int getHeroNum(lua_State* L) {
  if (!lua::matches(L, {RECORD}) || !record()) return 0;
  lua_pushnumber(L, record()->GetHeroNum());
  return 1;
}

int getPackHeroNum(lua_State* L) {
  if (!lua::matches(L, {RECORD}) || !record()) return 0;
  lua_pushnumber(L, record()->GetPackHeroNum());
  return 1;
}

int getHero(lua_State* L) {
  if (!lua::matches(L, {RECORD, lua::number()}) || !record()) return 0;
  const int i = toInt(L, 2);
  // Indexes start at 0, not at 1 as is usual in Lua: with three heroes, 0 to 2 are looked up,
  // while -1 and 3 return nothing.
  return i >= 0 && i < record()->GetHeroNum() ? pushHero(L, record()->GetHero(i)) : 0;
}

int getPackHero(lua_State* L) {
  if (!lua::matches(L, {RECORD, lua::number()}) || !record()) return 0;
  const int i = toInt(L, 2);
  return i >= 0 && i < record()->GetPackHeroNum() ? pushHero(L, record()->GetPackHero(i)) : 0;
}

int sortHero(lua_State* L) {
  if (!lua::matches(L, {RECORD})) return 0;
  std::vector<Hero*>& list = sortedHeroes();
  // Emptied before the record is tested, so that without a record no list of an earlier session
  // stays behind.
  list.clear();
  PlayerRecord* r = record();
  if (!r) return 0;
  for (int i = 0; i < r->GetHeroNum(); ++i) list.push_back(r->GetHero(i));
  for (int i = 0; i < r->GetPackHeroNum(); ++i) list.push_back(r->GetPackHero(i));
  // Stable, so heroes that SortByStar ranks equal keep the order they were added in: line-up
  // before reserve. Nothing is returned; scripts read the result through getAllHeroSort.
  std::stable_sort(list.begin(), list.end(), Hero::SortByStar);
  return 0;
}

int getAllHeroSort(lua_State* L) {
  if (!lua::matches(L, {RECORD, lua::number()}) || !record()) return 0;
  const std::vector<Hero*>& list = sortedHeroes();
  const int i = toInt(L, 2);
  // The list is as old as the last sortHero call. If the third of five heroes has been deleted
  // since, index 2 returns nothing while 3 and 4 still answer, so an empty result does not mark
  // the end of the list. Heroes gained since then are missing until sortHero runs again.
  if (i < 0 || i >= static_cast<int>(list.size()) || !holds(record(), list[static_cast<size_t>(i)])) return 0;
  return pushHero(L, list[static_cast<size_t>(i)]);
}

int getHeroUniqueId(lua_State* L) {
  if (!lua::matches(L, {RECORD, lua::number()}) || !record()) return 0;
  // Reserve heroes first, then the line-up.
  const Hero* hero = record()->getHeroByType(toInt(L, 2));
  if (!hero) return 0;
  pushText(L, hero->GetUniqueId());
  return 1;
}

int openResult(lua_State* L) {
  if (!lua::matches(L, {RECORD, lua::number(), lua::number()})) return 0;
  engine::Scene* scene = runningScene();
  // Tested before the dialog is made, so none is created without a scene to take it. No player
  // record is asked for here.
  if (!scene) return 0;
  auto* dialog = new ZhiDianReslt();
  dialog->SetHero(toInt(L, 2), toInt(L, 3));
  scene->addChild(dialog, 1);
  return 0;
}

// ---- the armature player ----------------------------------------------------------------------

// PlayerRecord:ArmatureDataManager(stem, armature[, x[, y[, parent[, z]]]])
int playArmature(lua_State* L) {
  // Each trailing argument passes as any value here and is checked by hand below, so a script can
  // leave out the position and still give a parent.
  const lua::ArgSpec rest = lua::optional(lua::any());
  if (!lua::matches(L, {RECORD, lua::string(), lua::string(), rest, rest, rest, rest})) return 0;
  // Strict on purpose of type: the text "10" is refused, although Lua itself would convert it to a
  // number.
  for (int i : {4, 5})
    if (!isAbsent(L, i) && lua_type(L, i) != LUA_TNUMBER) return 0;
  // Filled in by tolua_isusertype when the type does not fit; it is not raised, and the call just
  // returns nothing.
  tolua_Error err;
  if (!isAbsent(L, 6) && !tolua_isusertype(L, 6, "Node", 0, &err)) return 0;
  if (!isAbsent(L, 7) && lua_type(L, 7) != LUA_TNUMBER) return 0;

  const std::string stem = lua::toString(L, 2);
  const std::string name = lua::toString(L, 3);
  // Named after the armature, while the pictures are named after the stem, so the two may differ.
  const std::string config = "res/anim/" + name + ".ExportJson";
  engine::FileUtils& files = engine::FileUtils::instance();
  engine::ArmatureDataManager* manager = engine::ArmatureDataManager::getInstance();
  // Registers the numbered sheets until the first gap, then the unnumbered one if it exists. With
  // stem "fire" and files fire0.png, fire1.png and fire3.png, it takes 0 and 1, finds no
  // fire2.png, tries fire.png and stops; fire3.png is never reached. Only the .png is tested for,
  // so its .plist has to lie beside it.
  for (int i = 0;; ++i) {
    const std::string sheet = "res/anim/" + stem + std::to_string(i);
    if (files.isFileExist(sheet + ".png")) {
      manager->addArmatureFileInfo(sheet + ".png", sheet + ".plist", config);
      continue;
    }
    const std::string single = "res/anim/" + stem;
    if (files.isFileExist(single + ".png")) manager->addArmatureFileInfo(single + ".png", single + ".plist", config);
    break;
  }

  engine::Armature* armature = engine::Armature::create(name);
  // Reached with an unknown armature name; the sheets added above stay registered.
  if (!armature) return 0;
  armature->getAnimation()->playWithIndex(0);
  // One coordinate is enough to set the position. With neither, the armature keeps the one it was
  // created with.
  if (!isAbsent(L, 4) || !isAbsent(L, 5))
    armature->setPosition(static_cast<float>(lua::toNumber(L, 4)), static_cast<float>(lua::toNumber(L, 5)));
  // Stays null if no parent is given and no scene runs. The armature is then returned without a
  // parent, and the script can add it to a node itself.
  engine::Node* parent = isAbsent(L, 6) ? runningScene() : lua::toObject<engine::Node>(L, 6);
  if (parent) {
    // An absent z is not replaced by a number here; addChild is left to choose the order.
    if (isAbsent(L, 7))
      parent->addChild(armature);
    else
      parent->addChild(armature, toInt(L, 7));
  }
  lua::pushRef(L, armature, "Armature");
  return 1;
}

// ---- items --------------------------------------------------------------------------------------

int hasItem(lua_State* L) {
  if (!lua::matches(L, {RECORD, lua::number(), lua::optional(lua::number()), lua::optional(lua::number())}) ||
      !record())
    return 0;
  // Missing values count as 1, so hasItem(id) asks for one piece at level 1. Argument 1 is the
  // class table, hence 3 and 4 for the script's second and third values.
  const int count = lua_gettop(L) >= 3 ? toInt(L, 3) : 1;
  const int level = lua_gettop(L) >= 4 ? toInt(L, 4) : 1;
  lua_pushboolean(L, record()->hasItem(toInt(L, 2), count, level));
  return 1;
}

// Scripts' items take the form of the protocol's gift message, which both addToRecord and
// removeFromRecord accept.
game::Gift makeGift(const std::string& uniqueId, int type, int count, int level) {
  game::Gift gift;
  gift.set_id(uniqueId);
  gift.set_gift_type(type);
  gift.set_num(count);
  gift.set_level(level);
  return gift;
}

int addGift(lua_State* L) {
  if (!lua::matches(L, {RECORD, lua::string(), lua::number(), lua::number(), lua::number()}) || !record())
    return 0;
  const int type = toInt(L, 3);
  record()->addToRecord(makeGift(lua::toString(L, 2), type, toInt(L, 4), toInt(L, 5)));
  // Asks the record after the adding, so the answer tells what the player holds now, not whether
  // this gift changed anything.
  lua_pushboolean(L, record()->hasItem(type, 1, 1));
  return 1;
}

int delItem(lua_State* L) {
  if (!lua::matches(L, {RECORD, lua::string(), lua::number(), lua::optional(lua::number())}) || !record())
    return 0;
  const int count = lua_gettop(L) >= 4 ? toInt(L, 4) : 1;
  // The level is fixed at 1, as the script cannot give one. Nothing is returned; hasItem or
  // getDaojuNum tells what is left.
  record()->removeFromRecord(makeGift(lua::toString(L, 2), toInt(L, 3), count, 1));
  return 0;
}

int getDaojuNum(lua_State* L) {
  if (!lua::matches(L, {RECORD, lua::number()}) || !record()) return 0;
  const int id = toInt(L, 2);
  // One identifier may be spread over several stacks: 99 and 20 give 119. With no stack the result
  // is 0, not an empty return.
  int total = 0;
  for (Consumable* stack : record()->getConsumableList())
    if (stack->getType() == id) total += stack->getCount();
  lua_pushnumber(L, total);
  return 1;
}

// Uses one item: the first stack of that identifier that still holds some loses one, and goes
// away when it is empty.
int removeConsumable(lua_State* L) {
  if (!lua::matches(L, {RECORD, lua::number()}) || !record()) return 0;
  const int id = toInt(L, 2);
  for (Consumable* stack : record()->getConsumableList()) {
    // Empty stacks are passed over: with counts 0 and 3 the second stack goes down to 2 and the
    // first is left alone.
    if (stack->getType() != id || stack->getCount() <= 0) continue;
    stack->setCount(stack->getCount() - 1);
    // The stack pointer is not used after this, and the break below leaves the loop at once,
    // because the removal may change the list being walked. The break also limits the call to one
    // item.
    if (stack->getCount() == 0) record()->removeConsumable(stack);
    break;
  }
  return 0;
}

int getGiftView(lua_State* L) {
  if (!lua::matches(L, {RECORD, lua::number(), lua::string(), lua::number()})) return 0;
  engine::Scene* scene = runningScene();
  DataContainer* container = DataContainer::getInstance();
  // Cleared first so that only this gift is in the container, and filled before the view is
  // created. The data is replaced even when no scene runs and no view opens.
  container->clearGiftData();
  container->addGiftData(toInt(L, 2), lua::toString(L, 3), toInt(L, 4), 1);
  if (scene) scene->addChild(new ChuangGuanGift(false));
  return 0;
}

// ---- counters -------------------------------------------------------------------------------------

template <typename Get>
int pushNumberOf(lua_State* L, Get get) {
  // The record is tested before get runs, so the getters below can take it by reference.
  if (!lua::matches(L, {RECORD}) || !record()) return 0;
  lua_pushnumber(L, get(*record()));
  return 1;
}

// Shared by the setters: the change is made before the message goes out, so a listener that reads
// the record finds the new value. A call with wrong arguments or without a record publishes
// nothing, while setting the same value again still does.
template <typename Set>
int setAndPublish(lua_State* L, Set set) {
  if (!lua::matches(L, {RECORD, lua::number()}) || !record()) return 0;
  set(*record(), toInt(L, 2));
  publishChanged();
  return 0;
}

// What scripts call yuanbao is the record's gold, and yinbi below is its coins.
int getYuanbao(lua_State* L) {
  return pushNumberOf(L, [](PlayerRecord& r) { return r.getGoldNum(); });
}
// Replaces the amount and does not add to it: to spend 120 of 500, a script calls setYuanbao(380).
int setYuanbao(lua_State* L) {
  return setAndPublish(L, [](PlayerRecord& r, int v) { r.setGoldNum(v); });
}
int getYinbi(lua_State* L) {
  return pushNumberOf(L, [](PlayerRecord& r) { return r.getCoinNum(); });
}
int setYinbi(lua_State* L) {
  return setAndPublish(L, [](PlayerRecord& r, int v) { r.setCoinNum(v); });
}
// Strength has no upper limit here: the scripts decide how much a drink gives.
int addDrinkTi(lua_State* L) {
  // Unlike the setters above, v is an amount to add: 45 and v = 30 give 75, and a negative v
  // lowers the strength.
  return setAndPublish(L, [](PlayerRecord& r, int v) { r.setFightPowerNum(r.getFightPowerNum() + v); });
}
int getLevel(lua_State* L) {
  return pushNumberOf(L, [](PlayerRecord& r) { return r.getLevel(); });
}
int getVipLevel(lua_State* L) {
  return pushNumberOf(L, [](PlayerRecord& r) { return r.getVipLevel(); });
}

int isBindWeibo(lua_State* L) {
  if (!lua::matches(L, {RECORD}) || !record()) return 0;
  // Bound means that the record holds a non-empty account text; the text itself is not given to
  // the script.
  lua_pushboolean(L, !record()->getWeibo().empty());
  return 1;
}

int instance(lua_State* L) {
  if (!lua::matches(L, {RECORD}) || !record()) return 0;
  // No collector is registered for this value, unlike the forms of RequestData:new: the record
  // stays owned by C++. The value does not keep the record alive either, so a script must not hold
  // it across a return to the login screen.
  tolua_pushusertype(L, record(), "PlayerRecord");
  return 1;
}

int getYaoqingMa(lua_State* L) {
  if (!lua::matches(L, {RECORD}) || !record()) return 0;
  const std::string code = record()->getInvite_code();
  // Empty text counts as true in a Lua condition, so nil is pushed to let a script write "if code
  // then".
  if (code.empty())
    lua_pushnil(L);
  else
    pushText(L, code);
  return 1;
}

// Back to the login screen the way a logout goes: the old session's screens and record are dropped,
// so the next login starts from an empty record.
int getGoToDengLu(lua_State* L) {
  if (!lua::matches(L, {RECORD})) return 0;
  // Needs no player record, so it also works when none exists.
  SceneMgr::GetSingletonPtr()->backToLogin();
  return 0;
}

}  // namespace

int tolua_PlayerRecord_open(lua_State* L) {
  static const Function kFunctions[] = {
      {"getHeroNum", getHeroNum},
      {"getHero", getHero},
      {"getPackHeroNum", getPackHeroNum},
      {"getPackHero", getPackHero},
      {"sortHero", sortHero},
      {"getAllHeroSort", getAllHeroSort},
      {"openResult", openResult},
      {"getHeroUniqueId", getHeroUniqueId},
      {"ArmatureDataManager", playArmature},
      {"hasItem", hasItem},
      {"addGift", addGift},
      {"delItem", delItem},
      {"getYuanbao", getYuanbao},
      {"setYuanbao", setYuanbao},
      {"getYinbi", getYinbi},
      {"setYinbi", setYinbi},
      {"instance", instance},
      {"addDrinkTi", addDrinkTi},
      {"getLevel", getLevel},
      {"getVipLevel", getVipLevel},
      {"isBindWeibo", isBindWeibo},
      {"getDaojuNum", getDaojuNum},
      {"removeConsumable", removeConsumable},
      {"getGiftView", getGiftView},
      {"getYaoqingMa", getYaoqingMa},
      {"getGoToDengLu", getGoToDengLu},
  };
  // The count is worked out from the table, so a new function needs only its entry above. The
  // first name of an entry is the one scripts use and may differ from the C++ one, as with
  // ArmatureDataManager and playArmature.
  return openClassModule(L, "PlayerRecord", kFunctions, static_cast<int>(sizeof kFunctions / sizeof kFunctions[0]));
}
