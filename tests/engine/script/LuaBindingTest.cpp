/*
 * Exercises the Lua binding helpers through a small script class, ScrollNumberLayer, backed by a
 * reference-counted Counter. Scripts given to run() call the bound functions, which check their
 * arguments with matches() first and return nothing on a mismatch. The object that create() pushes
 * is the global shared, so the tests can follow its reference count while scripts hold it, drop it
 * or have their state closed.
 */
#include "engine/script/LuaBinding.h"

#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
}

#include "engine/base/Ref.h"
#include "engine/script/LuaEngine.h"

namespace lua = engine::lua;

namespace {

struct Counter : engine::Ref {
  // Shows that an object is gone when it can no longer be asked for its reference count.
  static int alive;
  Counter() { ++alive; }
  ~Counter() override { --alive; }
};
int Counter::alive = 0;

Counter* shared = nullptr;
std::string lastCall;

// ScrollNumberLayer:create() -> the shared object; scrollToNum(layer, target [, seconds]).
int create(lua_State* L) {
  // Expects the class table itself as the first argument, which the colon call passes.
  if (!lua::matches(L, {lua::userTable("ScrollNumberLayer")})) return 0;
  lua::pushRef(L, shared, "ScrollNumberLayer");
  return 1;
}

int scrollToNum(lua_State* L) {
  if (!lua::matches(L, {lua::userType("ScrollNumberLayer"), lua::number(), lua::optional(lua::number())})) return 0;
  Counter* self = lua::toObject<Counter>(L, 1);
  // Written as same object, target and seconds; without a third argument seconds is 2, giving
  // 1:7.000000:2.000000.
  lastCall = std::to_string(self == shared) + ":" + std::to_string(lua::toNumber(L, 2)) + ":" +
             std::to_string(lua::toNumber(L, 3, 2.0));
  lua_pushboolean(L, 1);
  return 1;
}

// takesNode(node): accepts any engine node, derived types included.
int takesNode(lua_State* L) {
  if (!lua::matches(L, {lua::userType("Node")})) return 0;
  lua_pushstring(L, "node");
  return 1;
}

struct BindingTest : ::testing::Test {
  engine::LuaEngine* host = engine::LuaEngine::create();
  lua_State* L = host->getLuaState();

  void SetUp() override {
    shared = new Counter();
    lua::declareEngineTypes(L);
    tolua_usertype(L, "ScrollNumberLayer");
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    // ColorLayer as the base links the class into the engine's type chain, which is how
    // takesNode() accepts it as a Node.
    lua::registerRefClass(L, "ScrollNumberLayer", "ColorLayer");
    tolua_beginmodule(L, "ScrollNumberLayer");
    tolua_function(L, "create", create);
    tolua_function(L, "scrollToNum", scrollToNum);
    tolua_endmodule(L);
    tolua_function(L, "takesNode", takesNode);
    tolua_endmodule(L);
  }
  void TearDown() override {
    // The host goes first, so that objects its scripts still hold are given back before the test
    // drops its own reference. A test that has already released shared sets it to null.
    delete host;
    if (shared) shared->release();
  }
  // Returns the global r as text, or the error message. r must be nil, a boolean, a string or a
  // number, since lua_tostring() gives null for other types.
  std::string run(const char* code) {
    if (luaL_dostring(L, code) != 0) {
      std::string e = lua_tostring(L, -1);
      lua_pop(L, 1);
      return "error: " + e;
    }
    lua_getfield(L, LUA_GLOBALSINDEX, "r");
    std::string out = lua_isnil(L, -1) ? "nil" : lua_isboolean(L, -1) ? (lua_toboolean(L, -1) ? "true" : "false")
                                                                     : lua_tostring(L, -1);
    lua_pop(L, 1);
    return out;
  }
};

TEST_F(BindingTest, MismatchedArgumentsDoNothingAndReturnNothing) {
  struct Case {
    const char* code;
    const char* result;
    const char* call;
  } cases[] = {
      {"local l = ScrollNumberLayer:create(); r = l:scrollToNum(7)", "true", "1:7.000000:2.000000"},
      {"local l = ScrollNumberLayer:create(); r = l:scrollToNum(7, 0.5)", "true", "1:7.000000:0.500000"},
      {"local l = ScrollNumberLayer:create(); r = l:scrollToNum('7')", "nil", ""},
      {"local l = ScrollNumberLayer:create(); r = l:scrollToNum(1, 2, 3)", "nil", ""},
      {"r = ScrollNumberLayer.scrollToNum(ScrollNumberLayer, 1)", "nil", ""},  // the class is not an object
      {"r = ScrollNumberLayer.create()", "nil", ""},                           // called without the class
      {"r = ScrollNumberLayer:create(1)", "nil", ""},
      {"r = takesNode(ScrollNumberLayer:create())", "node", ""},               // derived from Node
      {"r = takesNode({})", "nil", ""},
      {"r = takesNode()", "nil", ""},
  };
  for (const auto& c : cases) {
    lastCall.clear();
    // r is a global and outlives a case; resetting it keeps an old result from passing for a new
    // one.
    EXPECT_EQ(run(("r = nil; " + std::string(c.code)).c_str()), c.result) << c.code;
    EXPECT_EQ(lastCall, c.call) << c.code;
  }
}

TEST_F(BindingTest, ScriptsKeepPushedObjectsAliveUntilCollected) {
  EXPECT_EQ(shared->getReferenceCount(), 1u);
  run("a = ScrollNumberLayer:create(); b = ScrollNumberLayer:create()");
  EXPECT_EQ(shared->getReferenceCount(), 2u);  // one reference for the script, however often pushed
  shared->release();                           // the engine lets go: the script still holds it
  shared = nullptr;
  EXPECT_EQ(Counter::alive, 1);
  run("a = nil; b = nil");
  // Clearing the names only makes the object unreachable; the script's reference goes back when
  // the collector runs.
  lua_gc(L, LUA_GCCOLLECT, 0);
  EXPECT_EQ(Counter::alive, 0);
}

TEST_F(BindingTest, ClosingTheStateGivesBackHeldObjects) {
  // The global keeps the object reachable, so it is closing the state, not a collection, that
  // frees it.
  run("keep = ScrollNumberLayer:create()");
  shared->release();
  shared = nullptr;
  host->close();
  EXPECT_EQ(Counter::alive, 0);
}

}  // namespace
