#pragma once
// Resource paths under the resource folder "res/". Every path is returned as its own string, so a
// path stays valid for as long as the caller keeps it.

#include <string>

class ResManager {
 public:
  // Language codes; layouts always use the first, "CH".
  static const char* const K_LANGUE[2];

  // The singleton, created on first use; destroyInstance deletes it and clears the pointer.
  static ResManager* GetSingletonPtr();
  static void destroyInstance();
  static ResManager* peekInstance() { return s_instance; }

  std::string GetPath(const std::string& name) const;           // "res/%s"
  std::string GetImagePath(const std::string& name) const;      // "res/%s"
  std::string GetRestPath(const std::string& name) const;       // "res/%s"
  std::string GetScriptPath(const std::string& name) const;     // "res/script/%s"
  std::string GetAnimationPath(const std::string& name) const;  // "res/anim/%s"
  std::string GetSoudnPath(const std::string& name) const;      // "res/music/%s"
  std::string GetJsonPath(const std::string& name) const;       // "res/%s_%s.ljs" with "CH" and the name
  std::string GetUIPath(const std::string& name) const { return name; }

 private:
  ResManager() = default;
  static ResManager* s_instance;
};
