/*
 * Checks the Lua host: running code, calling global functions, logging errors, loading modules and
 * shutting down. The fixture registers a new LuaEngine with the script engine manager, tears the
 * manager down after the test, and gathers log lines through a listener. Scripts report back
 * through globals that global() reads, or through results on the Lua stack, which the test must
 * pop itself. A sandbox supplies the resource and writable folders.
 */
#include "engine/script/LuaEngine.h"

#include <gtest/gtest.h>

extern "C" {
#include <lua.h>
}

#include "../storage/StorageSandbox.h"
#include "engine/base/Log.h"

using engine::LuaEngine;
using engine::ScriptEngineManager;

namespace {

struct LuaTest : ::testing::Test {
  storage_test::Sandbox box;
  LuaEngine* lua = nullptr;
  lua_State* L = nullptr;
  std::vector<std::string> lines;
  int listener = 0;

  void SetUp() override {
    lua = LuaEngine::create();
    ScriptEngineManager::instance().setScriptEngine(lua);
    L = lua->getLuaState();
    listener = engine::addLogListener([this](const std::string& l) { lines.push_back(l); });
  }
  void TearDown() override {
    // The listener captures this fixture, so it has to go before the fixture does.
    engine::removeLogListener(listener);
    ScriptEngineManager::destroyInstance();
  }
  std::string global(const char* name) {
    lua_getfield(L, LUA_GLOBALSINDEX, name);
    size_t n = 0;
    // Takes the length as well, so zero bytes survive. Numbers come back as text, such as 3 for 1
    // + 2, while a boolean or a table reads the same as a missing name.
    const char* s = lua_tolstring(L, -1, &n);
    std::string out = s ? std::string(s, n) : "<nil>";
    lua_pop(L, 1);
    return out;
  }
};

TEST_F(LuaTest, ErrorsAreLoggedAndLeaveTheStackAsItWas) {
  EXPECT_TRUE(ScriptEngineManager::instance().isLua());
  EXPECT_EQ(LuaEngine::current(), lua);
  EXPECT_EQ(lua->executeString("x = 1 + 2"), 0);
  EXPECT_EQ(global("x"), "3");
  EXPECT_TRUE(lines.empty());

  lua_pushnumber(L, 42);  // something of the caller's on the stack
  EXPECT_NE(lua->executeString("this is not lua"), 0);
  EXPECT_NE(lua->executeString("error('boom')"), 0);
  EXPECT_FALSE(lua->callGlobal("noSuchFunction"));  // missing: nothing happens, nothing logged
  lua->executeString("function resumeGame() local t = nil; return t.x end");
  EXPECT_FALSE(lua->callGlobal("resumeGame"));
  EXPECT_EQ(lua_gettop(L), 1);
  EXPECT_EQ(lua_tonumber(L, 1), 42);
  lua_pop(L, 1);

  // The syntax error, error('boom') and the nil index in resumeGame() make three; the missing
  // function adds none.
  ASSERT_EQ(lines.size(), 3u);
  for (const auto& l : lines) EXPECT_EQ(l.rfind("[LUA ERROR] ", 0), 0u) << l;
  EXPECT_NE(lines[1].find("boom"), std::string::npos);
  EXPECT_NE(lines[2].find("stack traceback"), std::string::npos) << lines[2];
}

TEST_F(LuaTest, PrintWritesOneLogLineAndNothingToStandardOutput) {
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(lua->executeString("print('hero', 7, nil, true) print()"), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  // Arguments are joined by tabs, and a print() without arguments still writes an empty line.
  EXPECT_EQ(lines, (std::vector<std::string>{"hero\t7\tnil\ttrue", ""}));
}

TEST_F(LuaTest, ArgumentsKeepTheirBytesAndResultsAreReturned) {
  lua->executeString(
      "function onNetResponse(id, data, bytes) got = id .. ':' .. #data .. ':' .. bytes .. ':' .. data:byte(2) end\n"
      "function sum(t) local s = 0 for i, v in ipairs(t) do s = s + v end return s, #t end");
  ASSERT_TRUE(lua->pushGlobalFunction("onNetResponse"));
  lua->pushNumber(601);
  // The explicit length carries the zero byte into Lua, where #data is 3 and byte 2 reads 0,
  // giving 601:3:3:0.
  lua->pushString(std::string("a\0c", 3));
  lua->pushNumber(3);
  EXPECT_TRUE(lua->callFunction(3));
  EXPECT_EQ(global("got"), "601:3:3:0");

  ASSERT_TRUE(lua->pushGlobalFunction("sum"));
  lua->pushNumberTable({1, 2, 3.5});
  // Passes one argument and asks for two results, which stay on the stack: the sum 6.5 below the
  // count 3.
  ASSERT_TRUE(lua->callFunction(1, 2));
  EXPECT_EQ(lua_tonumber(L, -2), 6.5);
  EXPECT_EQ(lua_tonumber(L, -1), 3);
  lua_pop(L, 2);
  EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaTest, RequireFindsModulesThroughTheSearchPathsAndUpdatedCopiesWin) {
  storage_test::writeFile(box.root + "res/script/msgDispatch.lua", "dispatched = 'shipped'");
  storage_test::writeFile(box.root + "res/script/protobuf/pb/codec.lua", "return { name = 'codec' }");
  auto& fu = engine::FileUtils::instance();
  fu.addSearchPath("res/script/");
  // A search path works with or without a closing slash, and pb.codec becomes pb/codec.lua below
  // it.
  fu.addSearchPath("res/script/protobuf");

  EXPECT_EQ(lua->executeString("require \"msgDispatch\"; codec = require('pb.codec').name"), 0);
  EXPECT_EQ(global("dispatched"), "shipped");
  EXPECT_EQ(global("codec"), "codec");

  // A second state sees the downloaded copy first once the storage folder is in front.
  storage_test::writeFile(box.writable + "tmpdir/res/script/msgDispatch.lua", "dispatched = 'updated'");
  // Passing true puts the path ahead of the earlier ones, so its copy of the module is found
  // first.
  fu.addSearchPath(box.writable + "tmpdir//res/script", true);
  // require() remembers loaded modules per state, so the old state would not load msgDispatch
  // again.
  ScriptEngineManager::instance().setScriptEngine(lua = LuaEngine::create());
  L = lua->getLuaState();
  lua->executeString("require 'msgDispatch'");
  EXPECT_EQ(global("dispatched"), "updated");

  // A missing module or one that does not compile is an error, logged.
  lines.clear();
  storage_test::writeFile(box.root + "res/script/broken.lua", "local = 1");
  EXPECT_NE(lua->executeString("require 'nothere'"), 0);
  EXPECT_NE(lua->executeString("require 'broken'"), 0);
  // One entry per failed require: the first names the file looked for, the second the module.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("nothere.lua"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("error loading module broken"), std::string::npos) << lines[1];
  // No native library is looked for in the current folder.
  EXPECT_EQ(lua->executeString("assert(package.cpath == '')"), 0);
}

TEST_F(LuaTest, ClosingTwiceAndThenPurgingTheManagerIsSafe) {
  lua->collectGarbage();
  lua->close();
  lua->close();
  EXPECT_TRUE(lua->isClosed());
  EXPECT_EQ(lua->getLuaState(), nullptr);
  // A closed host reports failure through its return values, since there is no state left to run
  // code in.
  EXPECT_NE(lua->executeString("x = 1"), 0);
  EXPECT_FALSE(lua->callGlobal("main"));
  // TearDown() calls destroyInstance() once more after this, so a repeated call has to work too.
  ScriptEngineManager::destroyInstance();  // deletes the host without closing again
  EXPECT_EQ(LuaEngine::current(), nullptr);
}

}  // namespace
