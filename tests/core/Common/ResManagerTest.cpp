/*
 * Checks that the path helpers of ResManager build the expected strings, that their results are
 * independent of later calls, and that the singleton can be destroyed and created again. The
 * helpers are compared as text alone, so the named files need not exist.
 */
#include "core/Common/ResManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(ResManager, PathFormats) {
  ResManager* rm = ResManager::GetSingletonPtr();
  using Op = std::string (ResManager::*)(const std::string&) const;
  // Pairs a helper, held as a member function pointer, with one input and its result. The JSON
  // helper adds at both ends, so "Main.json" becomes "res/CH_Main.json.ljs", while the UI helper
  // returns its input unchanged.
  struct Case {
    Op op;
    const char* name;
    const char* path;
  };
  const Case cases[] = {
      {&ResManager::GetPath, "hero.bin", "res/hero.bin"},
      {&ResManager::GetImagePath, "DL26.png", "res/DL26.png"},
      {&ResManager::GetImagePath, "CH_string.res", "res/CH_string.res"},
      {&ResManager::GetRestPath, "a.xml", "res/a.xml"},
      {&ResManager::GetScriptPath, "", "res/script/"},
      {&ResManager::GetScriptPath, "protobuf", "res/script/protobuf"},
      {&ResManager::GetAnimationPath, "run.plist", "res/anim/run.plist"},
      {&ResManager::GetSoudnPath, "back.mp3", "res/music/back.mp3"},
      {&ResManager::GetJsonPath, "Main.json", "res/CH_Main.json.ljs"},
      {&ResManager::GetJsonPath, "X.json", "res/CH_X.json.ljs"},
      {&ResManager::GetUIPath, "ui/a.png", "ui/a.png"},
  };
  for (const Case& c : cases) EXPECT_EQ((rm->*c.op)(c.name), c.path) << c.name;
}

TEST(ResManager, PathsAreNeitherCutNorSharedBetweenCalls) {
  ResManager* rm = ResManager::GetSingletonPtr();
  std::string longName(300, 'x');
  std::string first = rm->GetPath(longName);
  // Twenty further calls would overwrite the first result if the helpers returned a shared or
  // rotating buffer. The 300-character name would reveal a fixed-size one.
  for (int i = 0; i < 20; ++i) rm->GetAnimationPath("other" + std::to_string(i));
  EXPECT_EQ(first, "res/" + longName);
}

TEST(ResManager, DestroyClearsTheSingleton) {
  ResManager::GetSingletonPtr();
  ResManager::destroyInstance();
  EXPECT_FALSE(ResManager::peekInstance());
  EXPECT_NE(ResManager::GetSingletonPtr(), nullptr);
  // The check above created a new instance, so it is destroyed again to leave none behind.
  ResManager::destroyInstance();
}

}  // namespace
