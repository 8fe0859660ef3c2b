// The protocol codec for scripts: round trips, and every refusal as nil plus a reason.
extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <gtest/gtest.h>

#include <string>

#include "game/Script/LuaProtobuf.h"
#include "protobuf/common.pb.h"

namespace {

// Works on a bare Lua state without scene or script engine, since the codec needs just the pb
// table and the message classes.
class LuaProtobufTest : public ::testing::Test {
 protected:
  void SetUp() override {
    L = luaL_newstate();
    luaL_openlibs(L);
    // Called directly rather than through Lua, so whatever it leaves on the stack is cleared
    // below. The tests read their results from index 1 and need an empty stack.
    luaopen_pb(L);
    lua_settop(L, 0);
  }
  void TearDown() override { lua_close(L); }
  // Runs the chunk and gives its first result as text ("nil" for none).
  std::string run(const std::string& code) {
    if (luaL_dostring(L, code.c_str()) != 0) {
      // Copied before the stack is cleared, as Lua may free a string that nothing refers to.
      std::string e = lua_tostring(L, -1);
      lua_settop(L, 0);
      return "error: " + e;
    }
    // With no result at all index 1 is not nil but none, so the stack height is asked as well.
    std::string out = lua_isnil(L, 1) || lua_gettop(L) == 0 ? "nil" : lua_tostring(L, 1);
    lua_settop(L, 0);
    return out;
  }
  lua_State* L = nullptr;
};

TEST_F(LuaProtobufTest, DecodesWhatTheCoreEncodesAndBack) {
  game::m_message envelope;
  envelope.set_id(109);
  envelope.set_data("payload");
  game::Gift* gift = envelope.add_presents();
  gift->set_gift_type(6001);
  // The length is given because the id holds a zero byte. The script must see 3 bytes, not the 1
  // before the zero.
  gift->set_id(std::string("u\0x", 3));
  gift->set_num(4);
  std::string bytes;
  envelope.SerializeToString(&bytes);
  lua_pushlstring(L, bytes.data(), bytes.size());
  lua_setglobal(L, "bytes");
  EXPECT_EQ(run("local m = pb.decode('game.m_message', bytes)\n"
                "return m.id .. ',' .. #m.presents .. ',' .. m.presents[1].gift_type .. ',' .. #m.presents[1].id"),
            "109,1,6001,3");
  // Equal bytes show that the trip through a Lua table loses no field and keeps the writing order.
  EXPECT_EQ(run("return pb.encode('game.m_message', pb.decode('game.m_message', bytes)) == bytes and 'same'"), "same");
}

TEST_F(LuaProtobufTest, RefusalsGiveNilAndAReason) {
  // The Lua text '\255' is one byte with its high bit set, so three of them are a number that
  // never ends. 2^40 is far above 2147483647, the largest signed 32-bit value.
  const struct {
    const char* code;
    const char* reason;  // part of the second result
  } cases[] = {
      {"return pb.decode('game.nothing', '')", "unknown message"},
      {"return pb.decode('game.m_message', '\\255\\255\\255')", "does not decode"},
      {"return pb.encode('game.Gift', {num = 2})", "lacks"},
      {"return pb.encode('game.Gift', {gift_type = 2^40})", "32-bit integer"},
      {"return pb.encode('game.Gift', {gift_type = 'x'})", "number expected"},
      {"return pb.encode('game.m_message', {id = 1, presents = 5})", "array expected"},
      {"return pb.decode(5)", "pb.decode(name, bytes)"},
      {"return pb.encode('game.Gift')", "pb.encode(name, table)"},
  };
  for (const auto& c : cases) {
    // A refusal is a normal return, so a raised Lua error fails the case.
    ASSERT_EQ(luaL_dostring(L, c.code), 0) << c.code << ": " << lua_tostring(L, -1);
    EXPECT_TRUE(lua_isnil(L, 1)) << c.code;
    ASSERT_TRUE(lua_isstring(L, 2)) << c.code;
    EXPECT_NE(std::string(lua_tostring(L, 2)).find(c.reason), std::string::npos) << c.code << ": " << lua_tostring(L, 2);
    lua_settop(L, 0);
  }
}

}  // namespace
