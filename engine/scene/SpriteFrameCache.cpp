#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/PlistReader.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/PictureManifest.h"
#include "engine/storage/FileUtils.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::instance() {
  static SpriteFrameCache* cache = new SpriteFrameCache();
  return *cache;
}

size_t SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  if (sheets_.count(plist)) return sheets_[plist].size();
  std::string xml;
  if (!FileUtils::instance().readFile(plist, xml)) {
    log("sprite sheet %s not found", plist.c_str());
    return 0;
  }
  return addSpriteFramesWithData(plist, xml);
}

size_t SpriteFrameCache::addSpriteFramesWithData(const std::string& plist, const std::string& xml) {
  PlistValue root;
  std::string error;
  if (!PlistReader::parse(xml, root, error) || root.type != PlistValue::Type::Dict) {
    log("sprite sheet %s is damaged: %s", plist.c_str(), error.empty() ? "not a dictionary" : error.c_str());
    return 0;
  }
  const PlistValue* frames = root.find("frames");
  if (!frames || frames->type != PlistValue::Type::Dict) {
    log("sprite sheet %s is damaged: no frames", plist.c_str());
    return 0;
  }
  // The sheet picture lies next to the sheet.
  std::string folder;
  size_t slash = plist.find_last_of('/');
  if (slash != std::string::npos) folder = plist.substr(0, slash + 1);
  std::string textureName;
  Size declared;
  bool hasDeclared = false;
  if (const PlistValue* meta = root.find("metadata")) {
    if (const PlistValue* t = meta->find("textureFileName")) textureName = t->asString();
    if (const PlistValue* s = meta->find("size")) hasDeclared = PlistReader::parseSize(s->asString(), declared);
  }
  if (textureName.empty()) {
    std::string base = slash == std::string::npos ? plist : plist.substr(slash + 1);
    size_t dot = base.find_last_of('.');
    if (dot != std::string::npos) base.erase(dot);
    textureName = base + ".png";
  }
  const std::string texturePath = folder + textureName;

  // Frames first, so the sheet size can fall back to their extent.
  struct Parsed {
    std::string name;
    Rect rect;
    bool rotated;
    Point offset;
    Size source;
  };
  std::vector<Parsed> parsed;
  float maxX = 0, maxY = 0;
  for (auto& kv : frames->dict) {
    const PlistValue& f = kv.second;
    Parsed p{kv.first, Rect(), false, Point(), Size()};
    const PlistValue* rectValue = f.find("frame");
    if (f.type != PlistValue::Type::Dict || !rectValue || !PlistReader::parseRect(rectValue->asString(), p.rect)) {
      log("sprite sheet %s: frame %s skipped (no rectangle)", plist.c_str(), kv.first.c_str());
      continue;
    }
    if (const PlistValue* r = f.find("rotated")) p.rotated = r->asBool();
    // A malformed offset or source size leaves the default (no offset, the rectangle's size).
    if (const PlistValue* o = f.find("offset")) (void)PlistReader::parsePoint(o->asString(), p.offset);
    p.source = p.rect.size;
    if (const PlistValue* s = f.find("sourceSize")) (void)PlistReader::parseSize(s->asString(), p.source);
    maxX = std::max(maxX, p.rect.getMaxX());
    maxY = std::max(maxY, p.rect.getMaxY());
    parsed.push_back(p);
  }

  TextureCache& textures = TextureCache::instance();
  Texture* texture = textures.getTextureForKey(texturePath);
  if (!texture) {
    Size size;
    if (PictureManifest::instance().lookup(texturePath, size))
      texture = textures.addImage(texturePath);
    else
      texture = textures.addTexture(texturePath, hasDeclared ? declared : Size(maxX, maxY));
  }

  auto& names = sheets_[plist];
  for (const Parsed& p : parsed) {
    SpriteFrame* frame = SpriteFrame::create(texture, p.rect, p.name);
    frame->setRotated(p.rotated);
    frame->setOffset(p.offset);
    frame->setOriginalSize(p.source);
    addSpriteFrame(frame, p.name);
    names.insert(p.name);
  }
  return parsed.size();
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (!frame) return;
  frame->retain();
  auto it = frames_.find(name);
  if (it != frames_.end()) {
    it->second->release();
    it->second = frame;
  } else {
    frames_[name] = frame;
  }
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  auto it = frames_.find(name);
  if (it == frames_.end()) return;
  SpriteFrame* f = it->second;
  frames_.erase(it);
  for (auto& kv : sheets_) kv.second.erase(name);
  f->release();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  auto it = sheets_.find(plist);
  if (it == sheets_.end()) return;
  std::set<std::string> names = it->second;
  sheets_.erase(it);
  for (const std::string& n : names) removeSpriteFrameByName(n);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  std::vector<std::string> unused;
  for (auto& kv : frames_)
    if (kv.second->getReferenceCount() == 1) unused.push_back(kv.first);
  for (const std::string& n : unused) removeSpriteFrameByName(n);
  for (auto it = sheets_.begin(); it != sheets_.end();) it = it->second.empty() ? sheets_.erase(it) : std::next(it);
}

void SpriteFrameCache::removeSpriteFrames() {
  std::map<std::string, SpriteFrame*> all;
  all.swap(frames_);
  sheets_.clear();
  for (auto& kv : all) kv.second->release();
}

size_t SpriteFrameCache::getFrameCountOfFile(const std::string& plist) const {
  auto it = sheets_.find(plist);
  return it == sheets_.end() ? 0 : it->second.size();
}

}  // namespace engine
