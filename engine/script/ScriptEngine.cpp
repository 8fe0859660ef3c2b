#include "engine/script/ScriptEngine.h"

namespace engine {
namespace {

ScriptEngineManager*& slot() {
  static ScriptEngineManager* manager = nullptr;
  return manager;
}

}  // namespace

ScriptEngineManager& ScriptEngineManager::instance() {
  if (!slot()) slot() = new ScriptEngineManager();
  return *slot();
}

void ScriptEngineManager::destroyInstance() {
  ScriptEngineManager* m = slot();
  slot() = nullptr;
  delete m;
}

ScriptEngineManager::~ScriptEngineManager() { removeScriptEngine(); }

void ScriptEngineManager::setScriptEngine(ScriptEngine* engine) {
  if (engine == engine_) return;
  removeScriptEngine();
  engine_ = engine;
}

void ScriptEngineManager::removeScriptEngine() {
  ScriptEngine* e = engine_;
  engine_ = nullptr;
  delete e;
}

}  // namespace engine
