#include "Script/LuaBindings.h"

extern "C" {
#include <lua.h>
}
#include <tolua++.h>

namespace {

struct Constant {
  const char* name;
  int value;
};

int openModule(lua_State* L, const Constant* constants, int count) {
  tolua_open(L);
  tolua_module(L, nullptr, 0);
  tolua_beginmodule(L, nullptr);
  for (int i = 0; i < count; ++i) tolua_constant(L, constants[i].name, constants[i].value);
  tolua_endmodule(L);
  return 1;
}

}  // namespace

int register_engine_additions(lua_State* L) { return openModule(L, nullptr, 0); }

int tolua_Client_open(lua_State* L) {
  static const Constant kClient[] = {{"kHttpGet", 0}, {"kHttpPost", 1}};
  return openModule(L, kClient, 2);
}

int tolua_DataManager_open(lua_State* L) { return openModule(L, nullptr, 0); }

int tolua_PlayerRecord_open(lua_State* L) { return openModule(L, nullptr, 0); }

int tolua_common_open(lua_State* L) {
  static const Constant kCommon[] = {
      {"kLoadingNormal", 0}, {"kLoadingGirl", 1}, {"kAttachToTop", 0}, {"kAttachToCenter", 1}};
  return openModule(L, kCommon, 4);
}

int tolua_LuaLayer_open(lua_State* L) { return openModule(L, nullptr, 0); }
