/*
 * Keeps parsed armatures by name, together with a record of which file supplied each one and which
 * sprite sheets came with it. Both addArmatureFileInfo forms end in addArmatureFileData, which
 * parses the bytes and then updates files_, armatures_ and owner_ together. Removal uses the
 * file's entry to undo that registration and to release its sheets. The three containers must stay
 * in step: a name listed in a file's entry has that file as its owner.
 */
#include "engine/anim/ArmatureDataManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {
ArmatureDataManager* gInstance = nullptr;
}

ArmatureDataManager* ArmatureDataManager::getInstance() {
  if (!gInstance) gInstance = new ArmatureDataManager();
  return gInstance;
}

void ArmatureDataManager::destroyInstance() {
  delete gInstance;
  gInstance = nullptr;
}

bool ArmatureDataManager::isFileLoaded(const std::string& configFile) const {
  return std::any_of(files_.begin(), files_.end(), [&](const FileEntry& f) { return f.path == configFile; });
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& configFile) {
  if (isFileLoaded(configFile)) return true;
  std::string bytes;
  if (!FileUtils::instance().readFile(configFile, bytes)) {
    log("armature file %s: cannot be read", configFile.c_str());
    return false;
  }
  return addArmatureFileData(configFile, bytes);
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& imageFile, const std::string& plistFile,
                                              const std::string& configFile) {
  // The description is registered before the sheet is loaded. A sheet without frames is only
  // logged, so the result depends on the description alone.
  bool ok = addArmatureFileInfo(configFile);
  if (!plistFile.empty() && SpriteFrameCache::instance().addSpriteFramesWithFile(plistFile) == 0) {
    log("armature file %s: sheet %s (%s) gave no frames", configFile.c_str(), plistFile.c_str(), imageFile.c_str());
  }
  if (ok) {
    for (auto& f : files_) {
      // Also reached when the file was registered earlier, so further sheets can be attached to
      // it; the search keeps a sheet from being listed twice.
      if (f.path == configFile && std::find(f.sheets.begin(), f.sheets.end(), plistFile) == f.sheets.end()) {
        f.sheets.push_back(plistFile);
      }
    }
  }
  return ok;
}

bool ArmatureDataManager::addArmatureFileData(const std::string& configFile, const std::string& bytes) {
  if (isFileLoaded(configFile)) return true;
  ArmatureFileData data;
  std::string error;
  if (!parseArmatureFile(bytes, data, error)) {
    log("armature file %s: %s", configFile.c_str(), error.c_str());
    return false;
  }
  FileEntry entry;
  entry.path = configFile;
  for (auto& a : data.armatures) {
    // Takes the name off the former owner's list. If file A and then file B register "hero",
    // removing A later must not erase the armature that now belongs to B.
    auto previous = owner_.find(a.name);
    if (previous != owner_.end()) {
      for (auto& f : files_) {
        if (f.path == previous->second) f.armatures.erase(std::remove(f.armatures.begin(), f.armatures.end(), a.name), f.armatures.end());
      }
    }
    entry.armatures.push_back(a.name);
    owner_[a.name] = configFile;
    // The move comes last because the lines above still read a.name.
    armatures_[a.name] = std::move(a);
  }
  files_.push_back(std::move(entry));
  return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& configFile) {
  auto it = std::find_if(files_.begin(), files_.end(), [&](const FileEntry& f) { return f.path == configFile; });
  if (it == files_.end()) return;
  for (auto& name : it->armatures) {
    armatures_.erase(name);
    owner_.erase(name);
  }
  for (auto& sheet : it->sheets) {
    // An empty plistFile is stored in sheets like any other, so it is skipped here.
    if (!sheet.empty()) SpriteFrameCache::instance().removeSpriteFramesFromFile(sheet);
  }
  files_.erase(it);
}

// The path passed on refers into files_ itself, so removeArmatureFileInfo must not read its
// argument after erasing the entry.
void ArmatureDataManager::removeAll() {
  while (!files_.empty()) removeArmatureFileInfo(files_.back().path);
}

// The pointer refers into the map: adding other names leaves it valid, removing this armature ends
// it.
const ArmatureData* ArmatureDataManager::getArmatureData(const std::string& name) const {
  auto it = armatures_.find(name);
  return it == armatures_.end() ? nullptr : &it->second;
}

std::vector<std::string> ArmatureDataManager::getLoadedFiles() const {
  std::vector<std::string> out;
  for (auto& f : files_) out.push_back(f.path);
  return out;
}

}  // namespace engine
