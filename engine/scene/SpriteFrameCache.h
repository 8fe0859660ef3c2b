#pragma once
// Sprite frames by name, loaded from property-list sheets.
//
// Sheet format (an example is in engine/README.md):
//   <plist version="1.0"><dict>
//     <key>frames</key><dict>
//       <key>run1.png</key><dict>
//         <key>frame</key><string>{{0,0},{64,64}}</string>      rectangle in the sheet picture
//         <key>rotated</key><false/>                           optional
//         <key>offset</key><string>{0,0}</string>              optional
//         <key>sourceSize</key><string>{64,64}</string>        optional, the untrimmed size
//       </dict>
//     </dict>
//     <key>metadata</key><dict>
//       <key>textureFileName</key><string>run.png</string>     next to the sheet; default: sheet name .png
//       <key>size</key><string>{256,128}</string>              used when the manifest lacks the picture
//     </dict>
//   </dict></plist>
// A missing or damaged sheet logs one line and adds nothing. Looking up a frame that is not cached
// quietly yields null (callers probe the cache); creating a sprite from it logs.

#include <map>
#include <set>
#include <string>

namespace engine {

class SpriteFrame;

class SpriteFrameCache {
 public:
  static SpriteFrameCache& instance();

  // Loads a sheet through the file utilities. Returns the number of frames added (0 on failure).
  size_t addSpriteFramesWithFile(const std::string& plist);
  // Same, from the sheet's text; `plist` names the sheet (for removal and the texture's folder).
  size_t addSpriteFramesWithData(const std::string& plist, const std::string& xml);
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  SpriteFrame* spriteFrameByName(const std::string& name) const;
  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFramesFromFile(const std::string& plist);
  // Drops frames nothing else holds.
  void removeUnusedSpriteFrames();
  void removeSpriteFrames();
  size_t getFrameCount() const { return frames_.size(); }
  // Frames that a loaded sheet registered (0 when the sheet is not loaded).
  size_t getFrameCountOfFile(const std::string& plist) const;
  bool isSheetLoaded(const std::string& plist) const { return sheets_.count(plist) > 0; }

 private:
  SpriteFrameCache() = default;
  std::map<std::string, SpriteFrame*> frames_;
  std::map<std::string, std::set<std::string>> sheets_;
};

}  // namespace engine
