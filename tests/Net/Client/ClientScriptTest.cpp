// Every reply reaches the script function onNetResponse(id, text, bytes) after the core's handling.
extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "ClientFixture.h"
#include "engine/script/LuaEngine.h"
#include "engine/storage/FileUtils.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"

using namespace client_test;

namespace {

// The Lua global `calls` collects one entry per onNetResponse call, and the tests read it back
// through the raw Lua stack. Since player_gold() is evaluated inside the handler, each entry holds
// the gold as it stood when the script ran.
class ClientScriptTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    folders.writeResource("res/script/netResponse.lua",
                          "calls = calls or {}\n"
                          "function onNetResponse(id, text, bytes)\n"
                          "  calls[#calls + 1] = {id = id, text = text, n = #bytes, last = bytes[#bytes],\n"
                          "                       gold = player_gold()}\n"
                          "end\n");
    engine::FileUtils::instance().addSearchPath("res/script/");
    lua = engine::LuaEngine::create();
    engine::ScriptEngineManager::instance().setScriptEngine(lua);
    lua_State* L = lua->getLuaState();
    // The lambda captures nothing, so it converts to a plain lua_CFunction. Its return value 1
    // tells Lua how many results were pushed.
    lua_pushcfunction(L, [](lua_State* s) {
      lua_pushnumber(s, PlayerRecord::GetSingletonPtr()->getGoldNum());
      return 1;
    });
    lua_setglobal(L, "player_gold");
  }
  void TearDown() override {
    // The manager goes before the base fixture resets the player record that player_gold reads.
    engine::ScriptEngineManager::destroyInstance();
    ClientFixture::TearDown();
  }
  // Field of the i-th recorded call (1-based), as a Lua value left on the stack.
  void call(int i, const char* field) {
    // The stack grows to calls, entry, value; the two removals take out the entry and then the
    // table, leaving one new slot. An index past the end would make lua_getfield index nil and
    // raise an error, so tests assert callCount() first.
    lua_State* L = lua->getLuaState();
    lua_getglobal(L, "calls");
    lua_rawgeti(L, -1, i);
    lua_getfield(L, -1, field);
    lua_remove(L, -2);
    lua_remove(L, -2);
  }
  int callCount() {
    lua_State* L = lua->getLuaState();
    lua_getglobal(L, "calls");
    // `calls` is nil until the script file has run, which counts as zero.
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
  // The explicit length 5 keeps the bytes after the zero; built from the bare literal, the string
  // would end at "ab".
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
  lua_settop(L, 0);

  // A known reply is applied before the script sees it; a malformed one still reaches the script.
  game::m_message withGold;
  withGold.set_id(119);
  game::m_users_notify notify;
  // The notify has no fields set, so the 30 gold expected below comes from the present on the
  // envelope.
  withGold.set_data(notify.SerializeAsString());
  game::Gift* g = withGold.add_presents();
  g->set_gift_type(21002);
  g->set_num(30);
  client->parseMessage(withGold);
  game::m_message broken;
  broken.set_id(109);
  // In protobuf wire format this announces a 127-byte field with nothing after it, so parsing
  // fails.
  broken.set_data("\x0a\x7f");
  client->parseMessage(broken);
  ASSERT_EQ(callCount(), 3);
  call(2, "gold");
  EXPECT_EQ(lua_tonumber(L, -1), 30);
  call(3, "id");
  EXPECT_EQ(lua_tonumber(L, -1), 109);
  lua_settop(L, 0);
}

TEST_F(ClientScriptTest, MissingFunctionDoesNothing) {
  // A `require` of a name already in package.loaded returns without running the file, so the
  // handler stays nil and `calls` is never created.
  lua->executeString("package.loaded.netResponse = true; onNetResponse = nil");
  game::m_message m;
  m.set_id(4242);
  m.set_data("x");
  client->parseMessage(m);
  EXPECT_EQ(callCount(), 0);
}

}  // namespace
