#pragma once
// Sizes of the pictures, read from one manifest file (no image is ever decoded).
//
// Format ("res/pictures.txt" by default): one picture per line, "<name> <width> <height>", blank lines
// and lines starting with '#' ignored. A name is matched as written and without a leading "res/", so
// "DL26.png" and "res/DL26.png" are the same picture:
//
//   # name          width height
//   DL26.png          640   960
//   anim/run.png      256   128
//
// The manifest is read on the first look-up; tests can add entries directly. A damaged manifest is
// named in one log line (which lines, how many pictures were read); a picture it does not list takes
// its size from the picture file itself (a PNG's header) when there is one.

#include <map>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

class PictureManifest {
 public:
  static PictureManifest& instance();
  static constexpr const char* kDefaultFile = "res/pictures.txt";

  // Parses manifest text; bad lines are logged and skipped. Returns the number of entries read.
  size_t loadFromText(const std::string& text, const std::string& source = "manifest");
  // Reads a manifest file through the file utilities. False (one log line) when it is missing.
  [[nodiscard]] bool loadFile(const std::string& path);
  void add(const std::string& name, const Size& size);
  // Size of a picture: the manifest's, else its file's; false when neither knows it.
  bool lookup(const std::string& name, Size& out);
  void clear();
  size_t size() const { return sizes_.size(); }
  // Whether the default file is read automatically on the first look-up (default true).
  void setAutoLoad(bool on) { autoLoad_ = on; }

  static std::string normalise(const std::string& name);

 private:
  static bool sizeFromPicture(const std::string& name, Size& out);
  std::map<std::string, Size> sizes_;
  bool autoLoad_ = true;
  bool loaded_ = false;
};

}  // namespace engine
