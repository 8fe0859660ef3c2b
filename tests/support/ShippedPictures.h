#pragma once
// The sizes of the shipped pictures (res-src/pictures/*.txt, or the lists named), put into the
// engine's picture manifest for a test that builds shipped layouts: a control then has the size its
// picture gives it, as in the game, and a finger can land on it.

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>

#include "engine/scene/PictureManifest.h"
#include "tests/support/TempFolders.h"

namespace tests {

inline void addShippedPictureList(const std::string& path) {
  std::istringstream rows(TempFolders::readFile(path));
  std::string line, name;
  float w = 0, h = 0;
  while (std::getline(rows, line)) {
    std::istringstream row(line);
    if (!line.empty() && line[0] != '#' && (row >> name >> w >> h))
      engine::PictureManifest::instance().add(name, engine::Size(w, h));
  }
}

// Every list; false when the source folder is not known ($ZYN_SOURCE_DIR).
inline bool addShippedPictures() {
  const char* src = std::getenv("ZYN_SOURCE_DIR");
  if (!src) return false;
  for (const auto& list : std::filesystem::directory_iterator(std::string(src) + "/res-src/pictures"))
    if (list.path().extension() == ".txt") addShippedPictureList(list.path().string());
  return true;
}

}  // namespace tests
