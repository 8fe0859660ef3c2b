#include "engine/script/LuaEngine.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}
#include <tolua++.h>

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

void logError(lua_State* L) {
  const char* msg = lua_tostring(L, -1);
  log("[LUA ERROR] %s", msg ? msg : "(error object is not a string)");
  lua_pop(L, 1);
}

// Adds a traceback to the message of an error raised inside a protected call.
int traceback(lua_State* L) {
  lua_getfield(L, LUA_GLOBALSINDEX, "debug");
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return 1;
  }
  lua_getfield(L, -1, "traceback");
  if (!lua_isfunction(L, -1)) {
    lua_pop(L, 2);
    return 1;
  }
  lua_pushvalue(L, 1);
  lua_pushinteger(L, 2);
  lua_call(L, 2, 1);
  return 1;
}

// The scripts' print: its arguments as tostring gives them, tab-separated, as one log line (a
// program's standard output is not the scripts' to write).
int logPrint(lua_State* L) {
  const int n = lua_gettop(L);
  std::string line;
  lua_getfield(L, LUA_GLOBALSINDEX, "tostring");
  for (int i = 1; i <= n; ++i) {
    lua_pushvalue(L, -1);
    lua_pushvalue(L, i);
    lua_call(L, 1, 1);
    size_t len = 0;
    const char* s = lua_tolstring(L, -1, &len);
    if (i > 1) line += '\t';
    if (s) line.append(s, len);
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  logLine(line);
  return 0;
}

// Runs the chunk or function below `nargs` arguments; false (error logged) on failure.
bool protectedCall(lua_State* L, int nargs, int nresults) {
  int base = lua_gettop(L) - nargs;
  lua_pushcfunction(L, traceback);
  lua_insert(L, base);
  int rc = lua_pcall(L, nargs, nresults, base);
  lua_remove(L, base);
  if (rc != 0) {
    logError(L);
    return false;
  }
  return true;
}

}  // namespace

LuaEngine* LuaEngine::create() { return new LuaEngine(); }

LuaEngine* LuaEngine::current() {
  ScriptEngine* e = ScriptEngineManager::instance().getScriptEngine();
  return e && e->getScriptType() == Type::Lua ? static_cast<LuaEngine*>(e) : nullptr;
}

LuaEngine::LuaEngine() {
  L_ = luaL_newstate();
  luaL_openlibs(L_);
  lua_register(L_, "print", logPrint);
  tolua_open(L_);
  installSearcher();
}

LuaEngine::~LuaEngine() { close(); }

void LuaEngine::close() {
  if (!L_) return;
  lua_State* L = L_;
  L_ = nullptr;
  lua_close(L);
}

void LuaEngine::installSearcher() {
  // package.loaders[2] (the file searcher of package.path) is replaced by one over the search paths.
  lua_getfield(L_, LUA_GLOBALSINDEX, "package");
  lua_getfield(L_, -1, "loaders");
  lua_pushcfunction(L_, requireSearcher);
  lua_rawseti(L_, -2, 2);
  lua_pop(L_, 1);
  // Scripts load no native libraries: the default C path would pick up "./?.so" from whatever folder
  // the process runs in.
  lua_pushliteral(L_, "");
  lua_setfield(L_, -2, "cpath");
  lua_pop(L_, 1);
}

int LuaEngine::requireSearcher(lua_State* L) {
  // Lua raises with longjmp, which would skip the destructors of the strings below: the work is done
  // in a scope of its own and the error is raised only after it has been left.
  bool failed = false;
  {
    size_t len = 0;
    const char* name = lua_tolstring(L, 1, &len);
    std::string module = name ? std::string(name, len) : std::string();
    if (module.size() > 4 && module.compare(module.size() - 4, 4, ".lua") == 0) module.resize(module.size() - 4);
    std::string file;
    for (char c : module) file += c == '.' ? '/' : c;
    file += ".lua";
    FileUtils& fu = FileUtils::instance();
    std::string path = fu.fullPathForFilename(file);
    std::string code;
    if (!fu.readFile(path, code)) {
      lua_pushfstring(L, "\n\tno file '%s' in the search paths", file.c_str());
      return 1;
    }
    std::string chunk = "@" + path;
    if (luaL_loadbuffer(L, code.data(), code.size(), chunk.c_str()) != 0) {
      lua_pushfstring(L, "error loading module %s from file %s :\n\t%s", module.c_str(), path.c_str(),
                      lua_tostring(L, -1));
      failed = true;
    }
  }
  if (failed) return lua_error(L);
  return 1;
}

int LuaEngine::executeString(const std::string& code) {
  if (!L_) return 1;
  if (luaL_loadbuffer(L_, code.data(), code.size(), "[string]") != 0) {
    logError(L_);
    return 1;
  }
  return protectedCall(L_, 0, 0) ? 0 : 1;
}

int LuaEngine::executeScriptFile(const std::string& name) {
  if (!L_) return 1;
  std::string path = FileUtils::instance().fullPathForFilename(name);
  std::string code;
  if (!FileUtils::instance().readFile(path, code)) {
    log("[LUA ERROR] can not open script file %s", name.c_str());
    return 1;
  }
  std::string chunk = "@" + path;
  if (luaL_loadbuffer(L_, code.data(), code.size(), chunk.c_str()) != 0) {
    logError(L_);
    return 1;
  }
  return protectedCall(L_, 0, 0) ? 0 : 1;
}

bool LuaEngine::pushGlobalFunction(const char* name) {
  if (!L_ || !name) return false;
  lua_getfield(L_, LUA_GLOBALSINDEX, name);
  if (!lua_isfunction(L_, -1)) {
    lua_pop(L_, 1);
    return false;
  }
  return true;
}

bool LuaEngine::callFunction(int nargs, int nresults) {
  if (!L_) return false;
  if (lua_gettop(L_) < nargs + 1 || !lua_isfunction(L_, -(nargs + 1))) {
    log("[LUA ERROR] no function to call");
    lua_pop(L_, std::min(nargs + 1, lua_gettop(L_)));
    return false;
  }
  return protectedCall(L_, nargs, nresults);
}

bool LuaEngine::callGlobal(const char* name) { return pushGlobalFunction(name) && callFunction(0, 0); }

void LuaEngine::pushNumber(double value) {
  if (L_) lua_pushnumber(L_, value);
}

void LuaEngine::pushBoolean(bool value) {
  if (L_) lua_pushboolean(L_, value ? 1 : 0);
}

void LuaEngine::pushNil() {
  if (L_) lua_pushnil(L_);
}

void LuaEngine::pushString(const char* bytes, size_t length) {
  if (L_) lua_pushlstring(L_, bytes ? bytes : "", bytes ? length : 0);
}

void LuaEngine::pushNumberTable(const std::vector<double>& values) {
  if (!L_) return;
  lua_createtable(L_, static_cast<int>(values.size()), 0);
  for (size_t i = 0; i < values.size(); ++i) {
    lua_pushnumber(L_, values[i]);
    lua_rawseti(L_, -2, static_cast<int>(i + 1));
  }
}

void LuaEngine::pushStringTable(const std::vector<std::string>& values) {
  if (!L_) return;
  lua_createtable(L_, static_cast<int>(values.size()), 0);
  for (size_t i = 0; i < values.size(); ++i) {
    lua_pushlstring(L_, values[i].data(), values[i].size());
    lua_rawseti(L_, -2, static_cast<int>(i + 1));
  }
}

void LuaEngine::collectGarbage() {
  if (L_) lua_gc(L_, LUA_GCCOLLECT, 0);
}

}  // namespace engine
