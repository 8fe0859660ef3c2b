#pragma once
// Small helpers shared by the registration files of the script API.

extern "C" {
#include <lua.h>
}
#include <tolua++.h>

#include <string>

#include "engine/script/LuaBinding.h"

namespace script_api {

struct Constant {
  const char* name;
  int value;
};

struct Function {
  const char* name;
  lua_CFunction fn;
};

// Registers the constants in the current module.
inline void registerConstants(lua_State* L, const Constant* constants, int count) {
  for (int i = 0; i < count; ++i) tolua_constant(L, constants[i].name, constants[i].value);
}

// Registers the functions in the class table `name` of the current module.
inline void registerFunctions(lua_State* L, const char* name, const Function* functions, int count) {
  tolua_beginmodule(L, name);
  for (int i = 0; i < count; ++i) tolua_function(L, functions[i].name, functions[i].fn);
  tolua_endmodule(L);
}

// A class whose objects the scripts never own (the collector does nothing).
inline void registerPlainClass(lua_State* L, const char* name, const char* base) {
  tolua_cclass(L, name, name, base, nullptr);
}

// A whole registration of one class of plain functions in the global module.
inline int openClassModule(lua_State* L, const char* name, const Function* functions, int count) {
  tolua_open(L);
  tolua_usertype(L, name);
  tolua_module(L, nullptr, 0);
  tolua_beginmodule(L, nullptr);
  registerPlainClass(L, name, "");
  registerFunctions(L, name, functions, count);
  tolua_endmodule(L);
  return 1;
}

inline int toInt(lua_State* L, int index, int fallback = 0) {
  return static_cast<int>(engine::lua::toNumber(L, index, fallback));
}

inline void pushText(lua_State* L, const std::string& text) { lua_pushlstring(L, text.data(), text.size()); }

// Argument `index` is absent or nil.
inline bool isAbsent(lua_State* L, int index) { return lua_gettop(L) < index || lua_isnil(L, index); }

}  // namespace script_api
