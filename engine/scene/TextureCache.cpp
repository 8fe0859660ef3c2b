#include "engine/scene/TextureCache.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/PictureManifest.h"

namespace engine {

TextureCache& TextureCache::instance() {
  static TextureCache* cache = new TextureCache();  // outlives static teardown of its users
  return *cache;
}

Texture* TextureCache::addImage(const std::string& path) {
  if (path.empty()) {
    log("picture name is empty");
    return nullptr;
  }
  const std::string key = PictureManifest::normalise(path);
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  Size size;
  if (!PictureManifest::instance().lookup(key, size)) {
    log("picture %s not found", path.c_str());
    return nullptr;
  }
  Texture* t = new Texture(key, size);
  textures_[key] = t;
  return t;
}

Texture* TextureCache::addTexture(const std::string& key, const Size& size) {
  const std::string k = PictureManifest::normalise(key);
  auto it = textures_.find(k);
  if (it != textures_.end()) return it->second;
  Texture* t = new Texture(k, size);
  textures_[k] = t;
  return t;
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
  auto it = textures_.find(PictureManifest::normalise(key));
  return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture* texture) {
  for (auto it = textures_.begin(); it != textures_.end(); ++it)
    if (it->second == texture) {
      Texture* t = it->second;
      textures_.erase(it);
      t->release();
      return;
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
  auto it = textures_.find(PictureManifest::normalise(key));
  if (it == textures_.end()) return;
  Texture* t = it->second;
  textures_.erase(it);
  t->release();
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second->getReferenceCount() == 1) {
      it->second->release();
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeAllTextures() {
  std::map<std::string, Texture*> all;
  all.swap(textures_);
  for (auto& kv : all) kv.second->release();
}

}  // namespace engine
