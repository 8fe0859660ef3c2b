#pragma once
// The registry of armature descriptions, filled from description files ("res/anim/X.ExportJson",
// read through the file utilities). Each file may also name texture sheets (picture + property
// list), which go to the sprite-frame cache.
//
//  - adding a file that is already registered does nothing (true);
//  - a missing or malformed file logs one line ("armature file <path>: <reason>") and adds nothing;
//  - an armature name already registered by another file is replaced by the newer file's one;
//  - removing a file drops the armatures it registered; purge drops everything.

#include <map>
#include <string>
#include <vector>

#include "engine/anim/ArmatureData.h"

namespace engine {

class ArmatureDataManager {
 public:
  static ArmatureDataManager* getInstance();
  // Drops everything and the instance; the next getInstance() starts empty.
  static void destroyInstance();

  bool addArmatureFileInfo(const std::string& configFile);
  // With a texture sheet: the picture and its property list are loaded as sprite frames first.
  bool addArmatureFileInfo(const std::string& imageFile, const std::string& plistFile, const std::string& configFile);
  // From bytes already in memory (tests, tools); `configFile` names the source.
  bool addArmatureFileData(const std::string& configFile, const std::string& bytes);
  void removeArmatureFileInfo(const std::string& configFile);
  void removeAll();

  // Null when no registered file describes that armature.
  const ArmatureData* getArmatureData(const std::string& name) const;
  bool isFileLoaded(const std::string& configFile) const;
  // Registered files in the order they were added.
  std::vector<std::string> getLoadedFiles() const;
  size_t getArmatureCount() const { return armatures_.size(); }

 private:
  ArmatureDataManager() = default;

  struct FileEntry {
    std::string path;
    std::vector<std::string> armatures;
    std::vector<std::string> sheets;
  };
  std::vector<FileEntry> files_;
  std::map<std::string, ArmatureData> armatures_;
  std::map<std::string, std::string> owner_;  // armature name -> file that registered it
};

}  // namespace engine
