// The core's calls into the shipped scripts: main() of the welfare screen, including the module that
// ships with the game.
#include <cstdlib>

#include "ScriptFixture.h"
#include "engine/storage/FileUtils.h"
#include "game/Script/LuaScriptCalls.h"

using namespace script_test;

namespace {

class LuaScriptCallsTest : public ScriptTest {};

TEST_F(LuaScriptCallsTest, MainIsRequiredAndCalledOncePerEntry) {
  // The module sets entries to 0 whenever it runs. If the second call ran it again, the count
  // would end at 1 instead of 2.
  folders_.writeResource("res/script/main.lua", "entries = 0\nfunction main() entries = entries + 1 end\n");
  engine::FileUtils::instance().addSearchPath("res/script/");
  EXPECT_TRUE(LuaScriptCalls::callMain());
  EXPECT_TRUE(LuaScriptCalls::callMain());
  EXPECT_EQ(global("entries"), "2");  // the module ran once, main twice
}

TEST_F(LuaScriptCallsTest, MissingOrFailingScriptsDoNothing) {
  // Nothing has put a main.lua on the search path yet, so require itself fails here. Further down
  // the module loads and main raises the error.
  EXPECT_FALSE(LuaScriptCalls::callMain());
  EXPECT_FALSE(LuaScriptCalls::choseHeroOk("res/none.lua", "u", "b", 1, "p"));
  folders_.writeResource("res/script/main.lua", "function main() error('broken page') end\n");
  engine::FileUtils::instance().addSearchPath("res/script/");
  EXPECT_FALSE(LuaScriptCalls::callMain());
  EXPECT_EQ(lua_gettop(L), 0);
  // The stack is checked before this line because L is not used once the manager is gone. The last
  // call has no engine to run in.
  engine::ScriptEngineManager::destroyInstance();
  EXPECT_FALSE(LuaScriptCalls::callMain());
}

TEST_F(LuaScriptCallsTest, ShippedMainRunsItsPages) {
  const char* build = std::getenv("ZYN_BINARY_DIR");
  ASSERT_NE(build, nullptr);
  engine::FileUtils::instance().addSearchPath(std::string(build) + "/res/script/");
  // The page function is put in place before main runs. It sets the global page, which shows that
  // main went through welfare.pages.
  run("welfare = {entries = 0, pages = {function() page = DataManager:getStarByType(21002) end}}");
  EXPECT_TRUE(LuaScriptCalls::callMain());
  EXPECT_EQ(global("page"), "5");
}

}  // namespace
