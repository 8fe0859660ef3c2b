#include "engine/script/LuaBinding.h"

#include "engine/base/Ref.h"

namespace engine {
namespace lua {
namespace {

bool matchesOne(lua_State* L, int index, const ArgSpec& want) {
  tolua_Error err;
  switch (want.kind) {
    case ArgSpec::Kind::Number:
      return lua_type(L, index) == LUA_TNUMBER;
    case ArgSpec::Kind::String:
      return lua_type(L, index) == LUA_TSTRING;
    case ArgSpec::Kind::Boolean:
      return lua_type(L, index) == LUA_TBOOLEAN;
    case ArgSpec::Kind::Table:
      return tolua_istable(L, index, 0, &err) != 0;
    case ArgSpec::Kind::Function:
      return lua_isfunction(L, index) != 0;
    case ArgSpec::Kind::UserType:
      return !lua_isnil(L, index) && tolua_isusertype(L, index, want.type, 0, &err) != 0;
    case ArgSpec::Kind::UserTable:
      return tolua_isusertable(L, index, want.type, 0, &err) != 0;
    case ArgSpec::Kind::Any:
      return !lua_isnone(L, index);
  }
  return false;
}

// Gives back the reference that pushRef took.
int releaseCollector(lua_State* L) {
  void* p = tolua_tousertype(L, 1, nullptr);
  if (p) static_cast<Ref*>(p)->release();
  return 0;
}

}  // namespace

bool matches(lua_State* L, std::initializer_list<ArgSpec> wanted) {
  const int top = lua_gettop(L);
  int index = 1;
  for (const ArgSpec& want : wanted) {
    if (index > top) {
      if (!want.optional) return false;
      continue;
    }
    if (!matchesOne(L, index, want)) return false;
    ++index;
  }
  return index > top;
}

std::string toString(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TSTRING) return std::string();
  size_t len = 0;
  const char* s = lua_tolstring(L, index, &len);
  return std::string(s, len);
}

double toNumber(lua_State* L, int index, double fallback) {
  return lua_type(L, index) == LUA_TNUMBER ? lua_tonumber(L, index) : fallback;
}

void pushRef(lua_State* L, Ref* object, const char* type) {
  if (!object) {
    lua_pushnil(L);
    return;
  }
  tolua_pushusertype(L, object, type);
  // tolua keeps one value per object; only its first owner registration takes a reference.
  if (tolua_register_gc(L, lua_gettop(L))) object->retain();
}

void registerRefClass(lua_State* L, const char* name, const char* base) {
  tolua_cclass(L, name, name, base, releaseCollector);
}

void declareEngineTypes(lua_State* L) {
  static const char* const kTypes[][2] = {
      {"Ref", ""},         {"Node", "Ref"},    {"Scene", "Node"},   {"Layer", "Node"},     {"ColorLayer", "Layer"},
      {"UILayer", "Layer"}, {"Sprite", "Node"}, {"Label", "Node"},   {"Widget", "Node"},    {"Armature", "Node"},
  };
  for (const auto& t : kTypes) tolua_usertype(L, t[0]);
  tolua_module(L, nullptr, 0);
  tolua_beginmodule(L, nullptr);
  for (const auto& t : kTypes) registerRefClass(L, t[0], t[1]);
  tolua_endmodule(L);
}

}  // namespace lua
}  // namespace engine
