/*
 * Builds resource paths by putting a fixed folder before a name, without looking whether the file
 * exists. The singleton holds no data of its own, so deleting and recreating it changes no path.
 */
#include "core/Common/ResManager.h"

const char* const ResManager::K_LANGUE[2] = {"CH", "TC"};
ResManager* ResManager::s_instance = nullptr;

ResManager* ResManager::GetSingletonPtr() {
  if (!s_instance) s_instance = new ResManager();
  return s_instance;
}

void ResManager::destroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

std::string ResManager::GetPath(const std::string& name) const { return "res/" + name; }
std::string ResManager::GetImagePath(const std::string& name) const { return "res/" + name; }
std::string ResManager::GetRestPath(const std::string& name) const { return "res/" + name; }
std::string ResManager::GetScriptPath(const std::string& name) const { return "res/script/" + name; }
std::string ResManager::GetAnimationPath(const std::string& name) const { return "res/anim/" + name; }
std::string ResManager::GetSoudnPath(const std::string& name) const { return "res/music/" + name; }

// The language code comes before the name: "shop" gives "res/CH_shop.ljs".
std::string ResManager::GetJsonPath(const std::string& name) const {
  return std::string("res/") + K_LANGUE[0] + "_" + name + ".ljs";
}
