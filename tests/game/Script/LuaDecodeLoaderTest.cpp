// The scrambled-script loader: module names become ".sc" files, bytes are unscrambled with the key,
// and a file that does not compile raises the loader's error naming module and file.
extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <string>

#include "ScriptFixture.h"
#include "engine/storage/FileUtils.h"
#include "game/Script/LuaDecodeLoader.h"

using namespace script_test;

namespace {

std::string scrambled(std::string text) {
  for (char& c : text) c = static_cast<char>(static_cast<unsigned char>(c) ^ kScriptScrambleKey);
  return text;
}

class LuaDecodeLoaderTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    engine::FileUtils::instance().addSearchPath("res/script/");
    // Installed as the first loader, as a game that ships scrambled scripts would.
    lua_pushcfunction(L, lua_decode_loader);
    lua_setglobal(L, "decode_loader");
    run("table.insert(package.loaders, 1, decode_loader)");
  }
};

TEST_F(LuaDecodeLoaderTest, ADottedModuleIsReadAsAScrambledFileUnderItsFolder) {
  folders_.writeResource("res/script/pages/invite.sc",
                         scrambled("invite = { title = 'Welfare' }\nreturn 7\n"));
  EXPECT_EQ(eval("require 'pages.invite'"), "7");
  EXPECT_EQ(eval("invite.title"), "Welfare");
  EXPECT_EQ(lua_gettop(L), 0);

  // A byte equal to the key is left as it is.
  std::string bytes = {static_cast<char>(kScriptScrambleKey), static_cast<char>('a' ^ kScriptScrambleKey)};
  lua_decode_unscramble(bytes);
  EXPECT_EQ(bytes, std::string({static_cast<char>(kScriptScrambleKey), 'a'}));
}

TEST_F(LuaDecodeLoaderTest, AMissingFileIsLeftToTheOtherLoadersAndABrokenOneNamesModuleAndFile) {
  // Missing as ".sc": the plain loaders still find the ".lua" file.
  folders_.writeResource("res/script/plain.lua", "plain = true\n");
  run("require 'plain'");
  EXPECT_EQ(global("plain"), "true");

  folders_.writeResource("res/script/broken.sc", scrambled("function ( end\n"));
  run("ok, message = pcall(require, 'broken')");
  EXPECT_EQ(global("ok"), "false");
  const std::string message = global("message");
  const std::string path = engine::FileUtils::instance().fullPathForFilename("broken.sc");
  EXPECT_EQ(message.rfind("error loading module broken from file " + path + " :\n\t", 0), 0u) << message;

  EXPECT_EQ(lua_decode_loadfile(L, "res/script/none.sc"), LUA_ERRFILE);
  lua_pop(L, 1);
  EXPECT_EQ(lua_decode_loadfile(L, "res/script/broken.sc"), LUA_ERRSYNTAX);
  lua_pop(L, 1);
}

}  // namespace
