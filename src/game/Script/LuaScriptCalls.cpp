/*
 * Runs two script entry points on the engine's current Lua state, giving up with false when that
 * state is absent or closed.
 */
#include "game/Script/LuaScriptCalls.h"

#include "engine/script/LuaEngine.h"

bool LuaScriptCalls::callMain() {
  engine::LuaEngine* lua = engine::LuaEngine::current();
  if (!lua || lua->isClosed()) return false;
  lua->executeString("require \"main\"");
  // Kept before the collection, which runs whether or not main() did.
  const bool ran = lua->callGlobal("main");
  lua->collectGarbage();
  return ran;
}

bool LuaScriptCalls::choseHeroOk(const std::string& scriptFile, const std::string& uniqueId,
                                 const std::string& bodyPicture, int linkedId, const std::string& linkedPicture) {
  engine::LuaEngine* lua = engine::LuaEngine::current();
  if (!lua || lua->isClosed()) return false;
  lua->executeScriptFile(scriptFile);
  if (!lua->pushGlobalFunction("ChoseHeroOk")) return false;
  lua->pushString(uniqueId);
  lua->pushString(bodyPicture);
  lua->pushNumber(linkedId);
  lua->pushString(linkedPicture);
  // The 4 must match the pushes above, made in parameter order.
  return lua->callFunction(4, 0);
}
