// Every reply reaches the script function onNetResponse(id, text, bytes) after the core's handling.
extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <cstdlib>

#include "ClientFixture.h"
#include "core/Common/GameReset.h"
#include "engine/script/LuaEngine.h"
#include "engine/testing/LogCapture.h"
#include "engine/storage/FileUtils.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"

using namespace client_test;

namespace {

// Runs the client against a small recording script. The script appends a row to the global table
// calls for each reply, and the tests read those rows back through the Lua stack.
class ClientScriptTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // The script reads player_gold() while it is being called, so each row holds the gold as it
    // stood at that moment. That is what lets a test prove the core's handling came first.
    folders.writeResource("res/script/netResponse.lua",
                          "calls = calls or {}\n"
                          "function onNetResponse(id, text, bytes)\n"
                          "  calls[#calls + 1] = {id = id, text = text, n = #bytes, last = bytes[#bytes],\n"
                          "                       gold = player_gold()}\n"
                          "end\n");
    // Makes the module findable by its bare name. SetUp only writes the file and does not load it,
    // so calls does not exist until the module has run.
    engine::FileUtils::instance().addSearchPath("res/script/");
    lua = engine::LuaEngine::create();
    engine::ScriptEngineManager::instance().setScriptEngine(lua);
    lua_State* L = lua->getLuaState();
    // The lambda captures nothing, which is what allows it to be used as a C function for Lua. Its
    // return value of 1 is the number of results left on the stack, not the gold.
    lua_pushcfunction(L, [](lua_State* s) {
      lua_pushnumber(s, PlayerRecord::GetSingletonPtr()->getGoldNum());
      return 1;
    });
    lua_setglobal(L, "player_gold");
  }
  void TearDown() override {
    GameReset::resetAll();
    ClientFixture::TearDown();
  }
  // Field of the i-th recorded call (1-based), as a Lua value left on the stack.
  void call(int i, const char* field) {
    lua_State* L = lua->getLuaState();
    // The stack grows to calls, row, value; the two removals at -2 then drop the row and the table
    // from beneath the value. A row that does not exist would be nil, and indexing it raises a Lua
    // error outside any protected call, so check callCount() first.
    lua_getglobal(L, "calls");
    lua_rawgeti(L, -1, i);
    lua_getfield(L, -1, field);
    lua_remove(L, -2);
    lua_remove(L, -2);
  }
  int callCount() {
    lua_State* L = lua->getLuaState();
    lua_getglobal(L, "calls");
    // Before the module has run, calls is nil, and that counts as 0 rather than as an error.
    int n = lua_istable(L, -1) ? static_cast<int>(lua_objlen(L, -1)) : 0;
    lua_pop(L, 1);
    return n;
  }
  engine::LuaEngine* lua = nullptr;
};

TEST_F(ClientScriptTest, EveryEnvelopeReachesTheScriptAfterTheCoreHandling) {
  lua_State* L = lua->getLuaState();
  game::m_message unknown;
  unknown.set_id(4242);
  // The length is given because the text holds a zero byte; built from the literal alone, the
  // string would end after "ab".
  unknown.set_data(std::string("ab\0cd", 5));
  client->parseMessage(unknown);
  ASSERT_EQ(callCount(), 1);
  call(1, "id");
  EXPECT_EQ(lua_tonumber(L, -1), 4242);
  call(1, "text");
  EXPECT_STREQ(lua_tostring(L, -1), "ab");  // the text argument stops at the zero byte
  call(1, "n");
  EXPECT_EQ(lua_tonumber(L, -1), 5);  // the byte table holds every byte
  call(1, "last");
  EXPECT_EQ(lua_tonumber(L, -1), 'd');
  // call() leaves one value behind each time, so the stack is emptied here in one go.
  lua_settop(L, 0);

  // A known reply is applied before the script sees it; a malformed one still reaches the script.
  game::m_message withGold;
  withGold.set_id(119);
  game::m_users_notify notify;
  withGold.set_data(notify.SerializeAsString());
  // The gift hangs on the envelope, not on the reply inside it, so the 30 gold shows that the
  // envelope's presents were applied too.
  game::Gift* g = withGold.add_presents();
  g->set_gift_type(21002);
  g->set_num(30);
  client->parseMessage(withGold);
  game::m_message broken;
  broken.set_id(109);
  broken.set_data("\x0a\x7f");
  client->parseMessage(broken);
  // Rows add up over the test: 1 is the unknown reply, 2 the one with gold, 3 the malformed one.
  ASSERT_EQ(callCount(), 3);
  call(2, "gold");
  EXPECT_EQ(lua_tonumber(L, -1), 30);
  call(3, "id");
  EXPECT_EQ(lua_tonumber(L, -1), 109);
  lua_settop(L, 0);
}

TEST_F(ClientScriptTest, MissingFunctionDoesNothing) {
  // Both halves are needed. Marking the module as loaded keeps a later require from running the
  // file, which would define the function again; setting the name to nil removes any definition
  // already there.
  lua->executeString("package.loaded.netResponse = true; onNetResponse = nil");
  game::m_message m;
  m.set_id(4242);
  m.set_data("x");
  client->parseMessage(m);
  EXPECT_EQ(callCount(), 0);
}

// The scripts the build ships under res/script, found through the start-up search paths.
class ShippedScriptTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    const char* build = std::getenv("ZYN_BINARY_DIR");
    engine::FileUtils& files = engine::FileUtils::instance();
    // The environment variable wins over the directory compiled in, so the test can run against a
    // build that has been moved.
    files.setResourceRoot(std::string(build ? build : ZYN_TEST_BUILD_DIR) + "/");
    files.setSearchPaths({"res/script/", "res/script/protobuf"});
    lua = engine::LuaEngine::create();
    engine::ScriptEngineManager::instance().setScriptEngine(lua);
  }
  void TearDown() override {
    GameReset::resetAll();
    ClientFixture::TearDown();
  }
  double number(const char* expression) {
    lua_State* L = lua->getLuaState();
    // The "return " prefix turns a bare expression into a chunk with one result. A compile or run
    // error fails the test and yields -1, as does a value that is not a number, so do not use this
    // where -1 is a valid answer.
    std::string code = std::string("return ") + expression;
    if (luaL_loadstring(L, code.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
      ADD_FAILURE() << expression << ": " << lua_tostring(L, -1);
      lua_pop(L, 1);
      return -1;
    }
    double v = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : -1;
    lua_pop(L, 1);
    return v;
  }
  engine::LuaEngine* lua = nullptr;
};

TEST_F(ShippedScriptTest, ModulesLoadAndDefineTheFunctionsTheCoreCalls) {
  // Capturing starts before any script runs, so the loop at the end sees errors from loading as
  // well as from the calls.
  engine::testing::LogCapture log;
  // Replies: every one reaches the module; a handler registered for one identifier sees only it.
  lua->executeString(
      "require \"netResponse\"\n"
      "seen = 0\n"
      "netResponse.on(4242, function(id, data, bytes) seen = seen + #bytes end)");
  game::m_message reply;
  reply.set_id(1612);
  reply.set_data(game::m_recharges_events().SerializeAsString());
  client->parseMessage(reply);
  reply.set_id(4242);
  // Three bytes starting with a zero, hence the explicit length. The handler adds #bytes, so seen
  // must end at 3.
  reply.set_data(std::string("\0\x01\x02", 3));
  client->parseMessage(reply);
  EXPECT_EQ(number("netResponse.lastId"), 4242);
  EXPECT_EQ(number("netResponse.count"), 2);
  EXPECT_EQ(number("seen"), 3);

  // Foreground and welfare entry, as the application and the welfare screen call them.
  EXPECT_EQ(lua->executeString("require \"msgDispatch\""), 0);
  lua->executeString("resumes = 0; msgDispatch.onResume(function() resumes = resumes + 1 end)");
  EXPECT_TRUE(lua->callGlobal("resumeGame"));
  EXPECT_EQ(number("resumes"), 1);
  EXPECT_EQ(lua->executeString("require \"main\""), 0);
  EXPECT_TRUE(lua->callGlobal("main"));
  EXPECT_EQ(number("welfare.entries"), 1);

  // A script error may be logged without making a call here fail, so the whole log is searched as
  // well.
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("[LUA ERROR]"), std::string::npos) << line;
}

}  // namespace
