#pragma once
// The Lua 5.1 host. Its state has the standard libraries, tolua++ and a `require` searcher that finds
// module "a.b" as the file "a/b.lua" through FileUtils' search paths (so an updated copy in an
// earlier search path wins). Native modules are not loaded (package.cpath is empty).
//
// Every call runs in protected mode: an error is logged as "[LUA ERROR] <message>" and the stack is
// left as it was. A missing global function makes the call do nothing. close() closes the state once;
// later calls and the destructor do not close it again. Main thread only.

#include <string>
#include <vector>

#include "engine/script/ScriptEngine.h"

struct lua_State;

namespace engine {

class LuaEngine : public ScriptEngine {
 public:
  // Makes a host with a fresh state. Hand it to ScriptEngineManager, which then owns it.
  static LuaEngine* create();
  // The host set on the script-engine manager when it is the Lua one; null otherwise.
  static LuaEngine* current();

  ~LuaEngine() override;
  Type getScriptType() const override { return Type::Lua; }

  // Null once closed.
  lua_State* getLuaState() const { return L_; }
  void close();
  bool isClosed() const { return L_ == nullptr; }

  int executeString(const std::string& code) override;
  // Runs a file found through the search paths; 0 on success.
  int executeScriptFile(const std::string& name);

  // Pushes the global function `name`; false (nothing pushed) when there is no such function.
  bool pushGlobalFunction(const char* name);
  // Calls the function below `nargs` pushed arguments. On success `nresults` values are left on the
  // stack; on failure the error is logged, function and arguments are gone, and false is returned.
  bool callFunction(int nargs, int nresults = 0);
  // A global function with numbers and strings as arguments, no results; false when missing or failed.
  bool callGlobal(const char* name);

  void pushNumber(double value);
  void pushBoolean(bool value);
  void pushNil();
  // Bytes with their length (zero bytes included).
  void pushString(const char* bytes, size_t length);
  void pushString(const std::string& text) { pushString(text.data(), text.size()); }
  // A new table with keys 1..n.
  void pushNumberTable(const std::vector<double>& values);
  void pushStringTable(const std::vector<std::string>& values);

  void collectGarbage();

 private:
  LuaEngine();
  static int requireSearcher(lua_State* L);
  void installSearcher();

  lua_State* L_ = nullptr;
};

}  // namespace engine
