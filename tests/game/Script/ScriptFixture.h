#pragma once
// A running scene, the record tests' small world of tables, a scripted HTTP back end and a Lua host
// with the whole script API registered. run() executes script text and fails the test on an error.

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <string>

#include "core/Common/GameReset.h"
#include "core/Net/Client.h"
#include "engine/scene/Scene.h"
#include "engine/script/LuaEngine.h"
#include "engine/testing/FakeHttp.h"
#include "engine/testing/Harness.h"
#include "game/Script/LuaBindings.h"
#include "tests/core/Record/RecordFixture.h"

namespace script_test {

class ScriptTest : public records_test::RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    harness.start(engine::Scene::create());
    lua = engine::LuaEngine::create();
    engine::ScriptEngineManager::instance().setScriptEngine(lua);
    L = lua->getLuaState();
    register_script_api(L);
  }
  void TearDown() override {
    GameReset::resetAll();
    RecordTest::TearDown();
  }

  void run(const std::string& code) {
    if (luaL_dostring(L, code.c_str()) != 0) {
      ADD_FAILURE() << lua_tostring(L, -1) << "\n in: " << code;
      lua_pop(L, 1);
    }
  }
  // The global as a Lua value: "nil", a number's text, a string, "true" or "false".
  std::string global(const char* name) {
    lua_getglobal(L, name);
    std::string out;
    switch (lua_type(L, -1)) {
      case LUA_TNIL: out = "nil"; break;
      case LUA_TBOOLEAN: out = lua_toboolean(L, -1) ? "true" : "false"; break;
      case LUA_TNUMBER: {
        char buf[32];
        snprintf(buf, sizeof buf, "%g", lua_tonumber(L, -1));
        out = buf;
        break;
      }
      case LUA_TSTRING: out = lua_tostring(L, -1); break;
      default: out = lua_typename(L, lua_type(L, -1));
    }
    lua_pop(L, 1);
    return out;
  }
  // Runs "r = <expression>" and gives r.
  std::string eval(const std::string& expression) {
    run("r = " + expression);
    return global("r");
  }
  // The number of results of a call expression.
  int resultCount(const std::string& call) {
    run("r = select('#', " + call + ")");
    return std::stoi(global("r"));
  }

  engine::testing::Harness harness;
  engine::testing::FakeHttp http;
  engine::LuaEngine* lua = nullptr;
  lua_State* L = nullptr;
};

}  // namespace script_test
