#include "game/Script/LuaDecodeLoader.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "engine/storage/FileUtils.h"

void lua_decode_unscramble(std::string& bytes) {
  for (char& c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b != kScriptScrambleKey) c = static_cast<char>(b ^ kScriptScrambleKey);
  }
}

int lua_decode_loadfile(lua_State* L, const std::string& path) {
  engine::FileUtils& files = engine::FileUtils::instance();
  const std::string full = files.fullPathForFilename(path);
  std::string bytes;
  if (!files.readFile(full, bytes)) {
    lua_pushfstring(L, "cannot read %s", full.c_str());
    return LUA_ERRFILE;
  }
  lua_decode_unscramble(bytes);
  const std::string chunk = "@" + full;
  return luaL_loadbuffer(L, bytes.data(), bytes.size(), chunk.c_str());
}

int lua_decode_loader(lua_State* L) {
  // Lua raises with longjmp, which would skip the destructors of the strings below: the work is done
  // in a scope of its own and the error is raised only after it has been left.
  bool failed = false;
  {
    size_t length = 0;
    const char* name = lua_tolstring(L, 1, &length);
    const std::string module = name ? std::string(name, length) : std::string();
    std::string file;
    for (const char c : module) file += c == '.' ? '/' : c;
    file += ".sc";
    engine::FileUtils& files = engine::FileUtils::instance();
    if (!files.isFileExist(file)) {
      lua_pushfstring(L, "\n\tno file '%s' in the search paths", file.c_str());
      return 1;
    }
    const std::string path = files.fullPathForFilename(file);
    if (lua_decode_loadfile(L, path) != 0) {
      lua_pushfstring(L, "error loading module %s from file %s :\n\t%s", module.c_str(), path.c_str(),
                      lua_tostring(L, -1));
      failed = true;
    }
  }
  if (failed) return lua_error(L);
  return 1;
}
