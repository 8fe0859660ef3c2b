#pragma once
// The picture-size lists of res-src/pictures/*.txt, merged into the one manifest the engine reads
// ("res/pictures.txt").
//
// Each list: one picture per line, "<name> <width> <height>" (sizes in points, positive numbers),
// blank lines and lines starting with '#' ignored. Names are compared as the engine looks them up
// (without a leading "res/"): the same picture may be listed twice with the same size, never with
// two sizes. A bad line stops the build with "<file>:<line>: <problem>".

#include <map>
#include <string>
#include <vector>

namespace rescompile {

struct PictureSize {
  double width = 0, height = 0;
  std::string where;  // "<file>:<line>" of the first listing
};

class PictureList {
 public:
  // Adds one list's text; false with `error` set at the first bad line.
  [[nodiscard]] bool add(const std::string& text, const std::string& file, std::string& error);
  // The merged manifest, sorted by name.
  std::string manifest() const;
  size_t size() const { return pictures_.size(); }

 private:
  std::map<std::string, PictureSize> pictures_;
};

}  // namespace rescompile
