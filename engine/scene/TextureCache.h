#pragma once
// Textures by picture name. A picture is known when the manifest lists it; a picture that is not
// listed logs one line and yields null. The cache holds one reference to each texture.

#include <map>
#include <string>

#include "engine/scene/Texture.h"

namespace engine {

class TextureCache {
 public:
  static TextureCache& instance();

  // The cached texture for a picture, loading it on first use. Null (and one log line) when unknown.
  Texture* addImage(const std::string& path);
  // Registers a texture of a known size (sheet pictures that the manifest does not list).
  Texture* addTexture(const std::string& key, const Size& size);
  Texture* getTextureForKey(const std::string& key) const;
  void removeTexture(Texture* texture);
  void removeTextureForKey(const std::string& key);
  // Drops every texture that nothing but the cache holds.
  void removeUnusedTextures();
  // Drops every cached texture (sprites keep theirs alive).
  void removeAllTextures();
  size_t getTextureCount() const { return textures_.size(); }

 private:
  TextureCache() = default;
  std::map<std::string, Texture*> textures_;
};

}  // namespace engine
