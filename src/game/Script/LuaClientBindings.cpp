// Module Client: the server client's send and the request form for scripts.
//
// A form made by RequestData:new belongs to the script until form:release() or Client:send(...,
// form) deletes it; a form the script drops without either is deleted by the collector. A released
// form is forgotten, so a later call with the stale value does nothing.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Net/Client.h"
#include "core/Net/RequestData.h"
#include "game/Script/LuaBindings.h"
#include "game/Script/LuaBindingSupport.h"

using namespace script_api;
namespace lua = engine::lua;

namespace {

std::set<RequestData*>& liveForms() {
  static std::set<RequestData*> forms;
  return forms;
}

// The form behind argument `index` while the script still owns it, else null.
RequestData* toForm(lua_State* L, int index) {
  auto* form = lua::toObject<RequestData>(L, index);
  return form && liveForms().count(form) ? form : nullptr;
}

void deleteForm(RequestData* form) {
  if (liveForms().erase(form)) delete form;
}

int formCollector(lua_State* L) {
  deleteForm(static_cast<RequestData*>(tolua_tousertype(L, 1, nullptr)));
  return 0;
}

// Client:send(path, method) / Client:send(path, method, form)
int clientSend(lua_State* L) {
  if (lua::matches(L, {lua::userTable("Client"), lua::string(), lua::number()})) {
    const std::string path = lua::toString(L, 2);
    const int method = toInt(L, 3);
    if (method == 1) {
      RequestData form;
      form.addField("a", "1");
      Client::getInstance()->send(path, method, &form);
    } else {
      Client::getInstance()->send(path, method);
    }
    return 0;
  }
  if (lua::matches(L, {lua::userTable("Client"), lua::string(), lua::number(), lua::userType("RequestData")})) {
    RequestData* form = toForm(L, 4);
    if (!form) return 0;
    Client::getInstance()->send(lua::toString(L, 2), toInt(L, 3), form);
    deleteForm(form);
  }
  return 0;
}

int formNew(lua_State* L) {
  if (!lua::matches(L, {lua::userTable("RequestData")})) return 0;
  auto* form = new RequestData();
  liveForms().insert(form);
  tolua_pushusertype(L, form, "RequestData");
  tolua_register_gc(L, lua_gettop(L));
  return 1;
}

int formRelease(lua_State* L) {
  if (!lua::matches(L, {lua::userType("RequestData")})) return 0;
  if (RequestData* form = toForm(L, 1)) deleteForm(form);
  return 0;
}

int formAddField(lua_State* L) {
  if (!lua::matches(L, {lua::userType("RequestData"), lua::string(), lua::any()})) return 0;
  RequestData* form = toForm(L, 1);
  // Numbers arrive as their text, as Lua converts them.
  if (!form || !lua_isstring(L, 3)) return 0;
  size_t len = 0;
  const char* value = lua_tolstring(L, 3, &len);
  form->addField(lua::toString(L, 2), std::string(value, len));
  return 0;
}

// The text of the key or value at `index` (strings and numbers), or false.
bool textAt(lua_State* L, int index, std::string& out) {
  const int type = lua_type(L, index);
  if (type == LUA_TSTRING) {
    out = lua::toString(L, index);
    return true;
  }
  if (type == LUA_TNUMBER) {
    // lua_tolstring would turn a key into a string in place and confuse lua_next.
    lua_pushvalue(L, index);
    size_t len = 0;
    const char* s = lua_tolstring(L, -1, &len);
    out.assign(s, len);
    lua_pop(L, 1);
    return true;
  }
  return false;
}

int formAddFields(lua_State* L) {
  if (!lua::matches(L, {lua::userType("RequestData"), lua::string(), lua::table()})) return 0;
  RequestData* form = toForm(L, 1);
  if (!form) return 0;
  std::vector<std::string> values;
  lua_pushnil(L);
  while (lua_next(L, 3) != 0) {
    std::string value;
    if (textAt(L, -1, value)) values.push_back(value);
    lua_pop(L, 1);
  }
  form->addFields(lua::toString(L, 2), values);
  return 0;
}

int formAddMapFields(lua_State* L) {
  if (!lua::matches(L, {lua::userType("RequestData"), lua::string(), lua::table()})) return 0;
  RequestData* form = toForm(L, 1);
  if (!form) return 0;
  std::map<std::string, std::string> values;
  lua_pushnil(L);
  while (lua_next(L, 3) != 0) {
    std::string key, value;
    if (textAt(L, -2, key) && textAt(L, -1, value)) values.emplace(key, value);
    lua_pop(L, 1);
  }
  form->addMapFields(lua::toString(L, 2), values);
  return 0;
}

}  // namespace

int tolua_Client_open(lua_State* L) {
  tolua_open(L);
  tolua_usertype(L, "Client");
  tolua_usertype(L, "RequestData");
  tolua_module(L, nullptr, 0);
  tolua_beginmodule(L, nullptr);
  static const Constant kConstants[] = {{"kHttpGet", 0}, {"kHttpPost", 1}};
  registerConstants(L, kConstants, 2);
  registerPlainClass(L, "Client", "");
  tolua_cclass(L, "RequestData", "RequestData", "", formCollector);
  static const Function kClient[] = {{"send", clientSend}};
  static const Function kForm[] = {{"new", formNew},
                                   {"release", formRelease},
                                   {"addField", formAddField},
                                   {"addFields", formAddFields},
                                   {"addMapFields", formAddMapFields}};
  registerFunctions(L, "Client", kClient, 1);
  registerFunctions(L, "RequestData", kForm, 5);
  tolua_endmodule(L);
  return 1;
}
