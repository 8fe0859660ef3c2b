#include "engine/scene/PictureManifest.h"

#include <sstream>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

PictureManifest& PictureManifest::instance() {
  static PictureManifest m;
  return m;
}

std::string PictureManifest::normalise(const std::string& name) {
  std::string n = name;
  while (n.compare(0, 2, "./") == 0) n.erase(0, 2);
  if (n.compare(0, 4, "res/") == 0) n.erase(0, 4);
  return n;
}

size_t PictureManifest::loadFromText(const std::string& text, const std::string& source) {
  std::istringstream in(text);
  std::string line;
  size_t count = 0;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream fields(line);
    std::string name;
    double w = -1, h = -1;
    std::string extra;
    if (!(fields >> name >> w >> h) || (fields >> extra) || w < 0 || h < 0) {
      log("picture manifest %s: bad line %d skipped", source.c_str(), lineNo);
      continue;
    }
    add(name, Size(static_cast<float>(w), static_cast<float>(h)));
    ++count;
  }
  return count;
}

bool PictureManifest::loadFile(const std::string& path) {
  std::string text;
  if (!FileUtils::instance().readFile(path, text)) {
    log("picture manifest %s not found", path.c_str());
    return false;
  }
  loadFromText(text, path);
  return true;
}

void PictureManifest::add(const std::string& name, const Size& size) { sizes_[normalise(name)] = size; }

bool PictureManifest::lookup(const std::string& name, Size& out) {
  if (!loaded_ && autoLoad_) {
    loaded_ = true;
    // A manifest that does not load is logged there; the sizes stay unknown.
    if (FileUtils::instance().isFileExist(kDefaultFile)) (void)loadFile(kDefaultFile);
  }
  auto it = sizes_.find(normalise(name));
  if (it == sizes_.end()) return false;
  out = it->second;
  return true;
}

void PictureManifest::clear() {
  sizes_.clear();
  loaded_ = false;
}

}  // namespace engine
