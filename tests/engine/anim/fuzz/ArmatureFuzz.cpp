// Arbitrary bytes as an armature description file: it is registered whole or not at all, and an
// armature it registered can be looked up and removed again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    engine::setLogToStderr(false);
    return true;
  }();
  (void)ready;
  engine::ArmatureDataManager* manager = engine::ArmatureDataManager::getInstance();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const bool added = manager->addArmatureFileData("res/anim/fuzz.ExportJson", bytes);
  if (added != manager->isFileLoaded("res/anim/fuzz.ExportJson")) std::abort();
  manager->removeArmatureFileInfo("res/anim/fuzz.ExportJson");
  if (manager->getArmatureCount() != 0) std::abort();
  engine::ArmatureDataManager::destroyInstance();
  return 0;
}
