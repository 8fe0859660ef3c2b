/*
 * Points the process-wide FileUtils and SettingsStore at temporary folders on disk for the life of
 * one Sandbox, and gives tests a writeFile that creates parent folders as needed.
 */
#pragma once
// A fresh resource root and writable folder per test; restores the previous FileUtils state.

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"

namespace storage_test {

inline std::string makeTempFolder() {
  // This has to be a writable array, because mkdtemp replaces the X characters in place.
  char tmpl[] = "/tmp/zyn-storage-XXXXXX";
  char* p = mkdtemp(tmpl);
  return p ? std::string(p) + "/" : std::string();
}

inline void removeTree(const std::string& path) {
  std::string cmd = "rm -rf '" + path + "'";
  if (std::system(cmd.c_str()) != 0) {
  }
}

inline void writeFile(const std::string& path, const std::string& data) {
  size_t slash = path.rfind('/');
  engine::FileUtils::createDirectory(path.substr(0, slash));
  std::ofstream(path, std::ios::binary) << data;
}

struct Sandbox {
  std::string root = makeTempFolder();
  std::string writable = makeTempFolder();
  // Member initializers run before the constructor body, so this holds the root from before the
  // switch.
  std::string oldRoot = engine::FileUtils::instance().getResourceRoot();

  Sandbox() {
    // Drops values an earlier test left in the shared store before the paths change.
    engine::SettingsStore::discardUnflushed();
    engine::FileUtils::instance().setResourceRoot(root);
    engine::FileUtils::instance().setWritablePath(writable);
  }
  ~Sandbox() {
    engine::SettingsStore::discardUnflushed();
    engine::FileUtils::instance().setResourceRoot(oldRoot);
    removeTree(root);
    removeTree(writable);
  }
};

}  // namespace storage_test
