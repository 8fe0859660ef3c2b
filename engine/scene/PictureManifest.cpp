/*
 * Answers picture-size questions from a map keyed by normalised name. lookup() tries the map
 * first, filled from the default manifest on first use, then the PNG header, and stores a size
 * found there so the file is not read again. Manifest lines go through add(), which shares
 * normalise() with lookup(), so both agree on the spelling of a name.
 */
#include "engine/scene/PictureManifest.h"

#include <cstdint>
#include <cstring>
#include <sstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

PictureManifest& PictureManifest::instance() {
  static PictureManifest m;
  return m;
}

std::string PictureManifest::normalise(const std::string& name) {
  // "./res/DL26.png" first loses "./" and then "res/", leaving "DL26.png"; in the other order
  // "res/" would stay, hidden behind the dot.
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
  std::vector<int> bad;
  while (std::getline(in, line)) {
    ++lineNo;
    // Without this, an empty line in a file with CRLF endings would hold a lone carriage return
    // and count as damaged.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream fields(line);
    std::string name;
    double w = -1, h = -1;
    std::string extra;
    // Exactly three fields are accepted, so a name with a space or a trailing remark makes the
    // line bad. The negated comparisons also reject NaN, which w < 0 would let through.
    if (!(fields >> name >> w >> h) || (fields >> extra) || !(w >= 0) || !(h >= 0) || w > 1e6 || h > 1e6) {
      bad.push_back(lineNo);
      continue;
    }
    add(name, Size(static_cast<float>(w), static_cast<float>(h)));
    ++count;
  }
  if (!bad.empty()) {
    // One line for the whole file: which lines, and what becomes of the pictures they held.
    std::string lines;
    for (size_t i = 0; i < bad.size() && i < 5; ++i) lines += (i ? ", " : "") + std::to_string(bad[i]);
    if (bad.size() > 5) lines += ", ...";
    log("picture manifest %s is damaged: %zu of its %d lines cannot be read (line %s); %zu pictures were read, and "
        "the pictures it does not describe take their size from their own files",
        source.c_str(), bad.size(), lineNo, lines.c_str(), count);
  }
  return count;
}

bool PictureManifest::loadFile(const std::string& path) {
  std::string text;
  if (!FileUtils::instance().readFile(path, text)) {
    log("picture manifest %s cannot be read; the pictures take their size from their own files", path.c_str());
    return false;
  }
  loadFromText(text, path);
  return true;
}

bool PictureManifest::sizeFromPicture(const std::string& name, Size& out) {
  // A PNG file names its size in its header: the signature, then the IHDR chunk's width and height.
  std::string bytes;
  FileUtils& files = FileUtils::instance();
  if (!files.readFile(name, bytes) && !files.readFile("res/" + normalise(name), bytes)) return false;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The 24 bytes cover the signature (0-7), chunk length (8-11), chunk type (12-15), width (16-19)
  // and height (20-23).
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return false;
  auto be32 = [&bytes](size_t at) {
    uint32_t v = 0;
    // Bytes 00 00 02 80 give 0x280, or 640. The unsigned cast stops bytes from 0x80 up from
    // sign-extending into the higher bits.
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  const uint32_t w = be32(16), h = be32(20);
  if (w == 0 || h == 0 || w > 1000000 || h > 1000000) return false;
  out = Size(static_cast<float>(w), static_cast<float>(h));
  return true;
}

void PictureManifest::add(const std::string& name, const Size& size) { sizes_[normalise(name)] = size; }

bool PictureManifest::lookup(const std::string& name, Size& out) {
  if (!loaded_ && autoLoad_) {
    // Set before loading, so a missing or unreadable manifest is tried once and not on every
    // look-up.
    loaded_ = true;
    // A manifest that does not load is logged there; the sizes stay unknown.
    if (FileUtils::instance().isFileExist(kDefaultFile)) (void)loadFile(kDefaultFile);
  }
  auto it = sizes_.find(normalise(name));
  if (it != sizes_.end()) {
    out = it->second;
    return true;
  }
  if (!sizeFromPicture(name, out)) return false;
  add(name, out);
  return true;
}

void PictureManifest::clear() {
  sizes_.clear();
  // Makes the next lookup() read the default manifest again if auto-load is on.
  loaded_ = false;
}

}  // namespace engine
