// Module common: the rolling digit, the message box, the busy overlay, the recharge alert, the
// invite share and the screen-adaptation helpers for scripts.

#include <string>

#include "game/SLayer/AlertRecharge.h"
#include "game/Common/LoadingLayer.h"
#include "game/Common/ScrollNumberLayer.h"
#include "core/Common/TextFormat.h"
#include "game/Common/ViewHelper.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Helper.h"
#include "core/Record/PlayerRecord.h"
#include "game/SLayer/MessageLayer.h"
#include "core/Net/DataContainer.h"
#include "game/Script/LuaBindings.h"
#include "game/Script/LuaBindingSupport.h"
#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

using namespace script_api;
namespace lua = engine::lua;

namespace {

// Used by scrollToNum when the script gives no duration. The choice goes by argument count, not by
// value, so an explicit 0 is passed on as 0.
constexpr float kDefaultScrollSeconds = 2;

int scrollCreate(lua_State* L) {
  if (!lua::matches(L, {lua::userTable("ScrollNumberLayer")})) return 0;
  lua::pushRef(L, ScrollNumberLayer::create(), "ScrollNumberLayer");
  return 1;
}

// layer:setAtlasNum(digit, atlasFile, itemWidth, itemHeight, startChar); the start character is
// its code or a one-character text.
int scrollSetAtlasNum(lua_State* L) {
  if (!lua::matches(L, {lua::userType("ScrollNumberLayer"), lua::number(), lua::string(), lua::number(),
                        lua::number(), lua::any()}))
    return 0;
  auto* layer = lua::toObject<ScrollNumberLayer>(L, 1);
  char start;
  // lua_type is asked because Lua's own conversions treat numbers and numeric text alike, while
  // here they differ: the number 48 and the text "0" both give '0', but the number 5 gives the
  // character of code 5 and the text "5" gives '5'.
  if (lua_type(L, 6) == LUA_TNUMBER) {
    start = static_cast<char>(toInt(L, 6));
  } else if (lua_type(L, 6) == LUA_TSTRING && !lua::toString(L, 6).empty()) {
    // Only the first byte counts, so "0123" starts at '0' as well. Empty text is turned away by
    // the condition above, since it has no first byte to take.
    start = lua::toString(L, 6)[0];
  } else {
    return 0;
  }
  if (layer)
    layer->setAtlasNum(toInt(L, 2), lua::toString(L, 3), static_cast<float>(toInt(L, 4)),
                       static_cast<float>(toInt(L, 5)), start);
  return 0;
}

int scrollToNum(lua_State* L) {
  if (!lua::matches(L, {lua::userType("ScrollNumberLayer"), lua::number(), lua::optional(lua::number())}))
    return 0;
  auto* layer = lua::toObject<ScrollNumberLayer>(L, 1);
  // Argument 1 is the layer itself, so a duration is present from three arguments on. It is read
  // with toNumber to keep its fraction: scrollToNum(7, 0.5) scrolls for half a second.
  const float seconds = lua_gettop(L) >= 3 ? static_cast<float>(lua::toNumber(L, 3)) : kDefaultScrollSeconds;
  if (layer) layer->scrollToNum(toInt(L, 2), seconds);
  return 0;
}

int messageShow(lua_State* L) {
  if (!lua::matches(L, {lua::userTable("MessageLayer"), lua::string()})) return 0;
  // The text is handed on as it comes. No string table key is looked up here, unlike
  // LuaLayer:showToastLayer, so a script that has a key calls DataManager:getString first.
  MessageLayer::show(lua::toString(L, 2), MessageLayer::kMessageNormal);
  return 0;
}

// LoadingLayer:show() -> the swinging figure with the default time-out; :show(type[, seconds]).
int loadingShow(lua_State* L) {
  if (!lua::matches(L, {lua::userTable("LoadingLayer"), lua::optional(lua::number()), lua::optional(lua::number())}))
    return 0;
  // Argument 1 is the class table: show() has one argument and gives type kLoadingGirl with 0
  // seconds, show(0) has two and gives type 0 with 0 seconds, show(0, 8) has three and gives type
  // 0 with 8 seconds. The 0 seconds stand for the default time-out.
  const int type = lua_gettop(L) >= 2 ? toInt(L, 2) : LoadingLayer::kLoadingGirl;
  const float seconds = lua_gettop(L) >= 3 ? static_cast<float>(lua::toNumber(L, 3)) : 0.0f;
  LoadingLayer::show(type, seconds);
  return 0;
}

int loadingClose(lua_State* L) {
  // The class table is optional, so both LoadingLayer:close() and LoadingLayer.close() work; show
  // above needs the colon.
  if (!lua::matches(L, {lua::optional(lua::userTable("LoadingLayer"))})) return 0;
  LoadingLayer::close();
  return 0;
}

int showRechargeAlert(lua_State* L) {
  // An empty pattern: this is a global function without a class table before it, and a call with
  // an argument does nothing.
  if (!lua::matches(L, {})) return 0;
  kiro::AlertRecharge::show();
  return 0;
}

// The invite text "A594" with the number of players the last relation search found and the
// player's level, handed to the share hook.
int shareInviteFriend(lua_State* L) {
  if (!lua::matches(L, {})) return 0;
  const int found = static_cast<int>(DataContainer::getInstance()->getAllFriead().size());
  PlayerRecord* record = PlayerRecord::peekInstance();
  // Without a player record the invite still goes out, with level 0.
  const int level = record ? record->getLevel() : 0;
  // The order of the values matters to the placeholders of "A594": 12 players found at level 30
  // are passed as {12, 30}.
  const std::string text = TextFormat::format(CDataManager::TextOf("A594"), {found, level});
  Helper::shareToWeiBo(0, text, std::string());
  return 0;
}

int addTextBorder(lua_State* L) {
  if (!lua::matches(L, {lua::userType("Label")})) return 0;
  ViewHelper::addTextBorder(lua::toObject<engine::Label>(L, 1));
  return 0;
}

int attachToView(lua_State* L) {
  // Widget is tried before Node so that a value matching both takes the Widget call. The second
  // argument is one of the kAttachTo constants registered below.
  if (lua::matches(L, {lua::userType("Widget"), lua::number()})) {
    ViewHelper::attachTo(lua::toObject<engine::Widget>(L, 1), toInt(L, 2));
  } else if (lua::matches(L, {lua::userType("Node"), lua::number()})) {
    ViewHelper::attachTo(lua::toObject<engine::Node>(L, 1), toInt(L, 2));
  }
  return 0;
}

}  // namespace

// The order is tolua's: user types are declared before classes are registered under their names,
// and everything between tolua_beginmodule and tolua_endmodule lands in the global table, because
// the module name is null.
int tolua_common_open(lua_State* L) {
  tolua_open(L);
  tolua_usertype(L, "ScrollNumberLayer");
  tolua_usertype(L, "MessageLayer");
  tolua_usertype(L, "LoadingLayer");
  tolua_module(L, nullptr, 0);
  tolua_beginmodule(L, nullptr);
  // Scripts hand these numbers back to LoadingLayer:show and attachToView, which pass them on to
  // C++ unchanged, so they have to stay in step with the C++ constants.
  static const Constant kConstants[] = {
      {"kLoadingNormal", 0}, {"kLoadingGirl", 1}, {"kAttachToTop", 0}, {"kAttachToCenter", 1}};
  // The count is written by hand, as are those of the three function tables below. A new entry
  // needs its count raised too, or it is left out.
  registerConstants(L, kConstants, 4);
  lua::registerRefClass(L, "ScrollNumberLayer", "ColorLayer");
  lua::registerRefClass(L, "MessageLayer", "Layer");
  lua::registerRefClass(L, "LoadingLayer", "Layer");
  static const Function kScroll[] = {
      {"create", scrollCreate}, {"setAtlasNum", scrollSetAtlasNum}, {"scrollToNum", scrollToNum}};
  static const Function kMessage[] = {{"show", messageShow}};
  static const Function kLoading[] = {{"show", loadingShow}, {"close", loadingClose}};
  registerFunctions(L, "ScrollNumberLayer", kScroll, 3);
  registerFunctions(L, "MessageLayer", kMessage, 1);
  registerFunctions(L, "LoadingLayer", kLoading, 2);
  static const Function kGlobals[] = {{"showRechargeAlert", showRechargeAlert},
                                      {"shareInviteFriend", shareInviteFriend},
                                      {"addTextBorder", addTextBorder},
                                      {"attachToView", attachToView}};
  // These go straight into the open global module, so this has to run before tolua_endmodule.
  for (const Function& f : kGlobals) tolua_function(L, f.name, f.fn);
  tolua_endmodule(L);
  return 1;
}
