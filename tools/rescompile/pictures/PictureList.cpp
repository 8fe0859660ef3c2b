/*
 * Merges the picture lists into one map keyed by normalised name and turns that map into the
 * manifest text. Each add call parses one list into the shared map, so conflicts are found across
 * lists as well as within one. manifest only reads the map and can be called once the lists are
 * in.
 */
#include "PictureList.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/scene/PictureManifest.h"

namespace rescompile {

namespace {
// The whole word must be a number: "12px" stops after 2 of its 4 characters and is refused. stod
// throws on words that are not numbers or overflow, and accepts "inf" and "nan", hence the finite
// check.
bool positiveNumber(const std::string& s, double& out) {
  size_t used = 0;
  try {
    out = std::stod(s, &used);
  } catch (...) {
    return false;
  }
  return used == s.size() && std::isfinite(out) && out > 0;
}

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}
}  // namespace

bool PictureList::add(const std::string& text, const std::string& file, std::string& error) {
  std::istringstream in(text);
  std::string line;
  for (int lineNo = 1; std::getline(in, line); ++lineNo) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream fields(line);
    std::string name, w, h, extra;
    // Extraction skips leading blanks, so an indented '#' also starts a comment, and a name that
    // was read has at least one character.
    if (!(fields >> name) || name[0] == '#') continue;
    const std::string where = file + ":" + std::to_string(lineNo);
    PictureSize size;
    // A fourth word is an error, so a comment cannot follow the sizes on the same line.
    if (!(fields >> w >> h) || (fields >> extra) || !positiveNumber(w, size.width) ||
        !positiveNumber(h, size.height)) {
      error = where + ": expected \"<name> <width> <height>\" with positive sizes";
      return false;
    }
    size.where = where;
    const std::string key = engine::PictureManifest::normalise(name);
    auto it = pictures_.find(key);
    if (it == pictures_.end()) {
      pictures_.emplace(key, size);
    } else if (it->second.width != size.width || it->second.height != size.height) {
      error = where + ": " + key + " is already listed with another size at " + it->second.where;
      return false;
    }
  }
  return true;
}

std::string PictureList::manifest() const {
  std::string out = "# Picture sizes (generated from res-src/pictures/*.txt)\n# name width height\n";
  for (const auto& [name, size] : pictures_) out += name + " " + number(size.width) + " " + number(size.height) + "\n";
  return out;
}

}  // namespace rescompile
