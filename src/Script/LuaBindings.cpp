/*
 * Gives Lua scripts two engine calls, loading a sprite's image and colouring a label, and runs the
 * registration of the whole script API. Each binding checks the argument types on the Lua stack
 * before converting anything, and returns 0 because it hands no values back to the script.
 */
#include "Script/LuaBindings.h"

#include "Script/LuaBindingSupport.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace script_api;
namespace lua = engine::lua;

namespace {

// sprite:initWithFile(path)
int spriteInitWithFile(lua_State* L) {
  if (!lua::matches(L, {lua::userType("Sprite"), lua::string()})) return 0;
  auto* sprite = lua::toObject<engine::Sprite>(L, 1);
  if (sprite) sprite->initWithFile(lua::toString(L, 2));
  return 0;
}

// One colour channel of a table {r = , g = , b = } or {r, g, b}; -1 when missing.
int channel(lua_State* L, int table, const char* name, int position) {
  // The named field wins over the position: {10, 20, 30} has no "r", so index 1 supplies 10. A
  // numeric string counts as missing, since only LUA_TNUMBER is accepted.
  lua_getfield(L, table, name);
  if (lua_type(L, -1) != LUA_TNUMBER) {
    lua_pop(L, 1);
    lua_rawgeti(L, table, position);
  }
  // The cast drops fractions, so 254.9 gives 254.
  const int value = lua_type(L, -1) == LUA_TNUMBER ? static_cast<int>(lua_tonumber(L, -1)) : -1;
  lua_pop(L, 1);
  return value;
}

// label:setColor(colour)
int labelSetColor(lua_State* L) {
  if (!lua::matches(L, {lua::userType("Label"), lua::table()})) return 0;
  auto* label = lua::toObject<engine::Label>(L, 1);
  const int r = channel(L, 2, "r", 1), g = channel(L, 2, "g", 2), b = channel(L, 2, "b", 3);
  // Must precede the uint8_t casts, where 256 would wrap to 0; one bad channel leaves the label's
  // colour unchanged.
  if (!label || r < 0 || g < 0 || b < 0 || r > 255 || g > 255 || b > 255) return 0;
  label->setColor(engine::Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)));
  return 0;
}

}  // namespace

int register_engine_additions(lua_State* L) {
  tolua_open(L);
  lua::declareEngineTypes(L);
  tolua_module(L, nullptr, 0);
  tolua_beginmodule(L, nullptr);
  static const Function kSprite[] = {{"initWithFile", spriteInitWithFile}};
  static const Function kLabel[] = {{"setColor", labelSetColor}};
  registerFunctions(L, "Sprite", kSprite, 1);
  registerFunctions(L, "Label", kLabel, 1);
  tolua_endmodule(L);
  return 1;
}

void register_script_api(lua_State* L) {
  register_engine_additions(L);
  tolua_Client_open(L);
  tolua_DataManager_open(L);
  tolua_PlayerRecord_open(L);
  tolua_common_open(L);
  tolua_LuaLayer_open(L);
}
