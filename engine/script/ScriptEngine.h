#pragma once
// The script-engine manager holds the one script engine of the program (the Lua host).

#include <string>

namespace engine {

class ScriptEngine {
 public:
  enum class Type { None, Lua };
  virtual ~ScriptEngine() = default;
  virtual Type getScriptType() const = 0;
  // Runs a script text; 0 on success. Errors are logged, never thrown.
  virtual int executeString(const std::string& code) = 0;
};

class ScriptEngineManager {
 public:
  static ScriptEngineManager& instance();
  // Deletes the engine (safe when none is set, and after the Lua state was closed) and the manager.
  static void destroyInstance();

  // Takes ownership; a previous engine is deleted.
  void setScriptEngine(ScriptEngine* engine);
  ScriptEngine* getScriptEngine() const { return engine_; }
  bool isLua() const { return engine_ && engine_->getScriptType() == ScriptEngine::Type::Lua; }
  void removeScriptEngine();

 private:
  ScriptEngineManager() = default;
  ~ScriptEngineManager();
  ScriptEngine* engine_ = nullptr;
};

}  // namespace engine
