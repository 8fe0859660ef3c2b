#pragma once
// The calls the core makes into the shipped scripts, on the engine's Lua state. Every call is
// protected: a missing module, file or function makes it do nothing; an error is logged once. Each
// returns whether the script function ran. Main thread only.
//
// resumeGame (the application's return to the foreground) and onNetResponse (every server reply)
// are called by the application and the client themselves.

#include <string>

class LuaScriptCalls {
 public:
  // The welfare screen: requires "main" (the engine's require looks through every search path, the
  // update folders first), calls main() and runs a full garbage collection.
  static bool callMain();
  // The hero chooser: runs the file (found through the search paths), then calls
  // ChoseHeroOk(uniqueId, bodyPicture, linkedId, linkedPicture).
  static bool choseHeroOk(const std::string& scriptFile, const std::string& uniqueId,
                          const std::string& bodyPicture, int linkedId, const std::string& linkedPicture);
};
