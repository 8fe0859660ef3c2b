/*
 * Checks where sprites get their size, texture and frame from, and what happens when the data
 * behind them is missing or damaged. Sizes come from the picture manifest or from the picture's
 * own header, while sheet frames pass through the frame cache and textures through the texture
 * cache. The manifest, the caches and FileUtils are shared instances, so the first two tests put
 * back the settings they change before they end.
 */
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <fstream>
#include <filesystem>

#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/PictureManifest.h"
#include "engine/storage/FileUtils.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Size;
using engine::testing::Harness;

// run2.png is the harder frame: rotated, and 60 by 30 out of a 64 by 32 source. The texture is
// named without a folder.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>run1.png</key><dict><key>frame</key><string>{{0,0},{64,32}}</string></dict>
    <key>run2.png</key><dict>
      <key>frame</key><string>{{64,0},{60,30}}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{64,32}</string>
    </dict>
  </dict>
  <key>metadata</key><dict><key>textureFileName</key><string>run.png</string></dict>
</dict></plist>)";

TEST(Sprite, SizesComeFromTheManifestAndMissingPicturesYieldNull) {
  Harness h;
  auto& manifest = engine::PictureManifest::instance();
  // Keeps the manifest from loading its own file, so that it works from the text given below.
  manifest.setAutoLoad(false);
  // The comment and the blank line are accepted though they give no picture: of five lines, two
  // describe one and the fifth is damaged.
  EXPECT_EQ(manifest.loadFromText("# sizes\nDL26.png 640 960\n\nres/Gy110.png 80 80\nbroken line\n"), 2u);
  EXPECT_EQ(h.log().count("picture manifest manifest is damaged: 1 of its 5 lines cannot be read (line 5); 2 pictures "
                          "were read, and the pictures it does not describe take their size from their own files"),
            1u);

  auto* a = engine::Sprite::create("res/DL26.png");  // the same picture with or without "res/"
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getContentSize(), Size(640, 960));
  EXPECT_EQ(engine::Sprite::create("Gy110.png")->getTexture(), engine::Sprite::create("res/Gy110.png")->getTexture());

  EXPECT_EQ(engine::Sprite::create("nothing.png"), nullptr);
  EXPECT_EQ(engine::Sprite::createWithSpriteFrameName("nothing0001.png"), nullptr);
  EXPECT_EQ(engine::NineSliceSprite::create("nothing.png"), nullptr);
  // One entry comes from the plain sprite and one from the nine-slice sprite.
  EXPECT_EQ(h.log().count("picture nothing.png not found"), 2u);
  EXPECT_EQ(h.log().count("sprite frame nothing0001.png not found"), 1u);
  manifest.setAutoLoad(true);
}

// A damaged manifest costs only its own lines: a picture it does not describe takes its size from
// its file (a PNG's header); a file that is no picture gives none.
TEST(Sprite, PicturesTheManifestDoesNotDescribeTakeTheSizeOfTheirFile) {
  Harness h;
  // mkdtemp() writes the chosen name over the X's, so this must be a writable array.
  char folder[] = "/tmp/zyn-pictures-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string root = std::string(folder) + "/";
  auto write = [&root](const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(root + name).parent_path());
    std::ofstream(root + name, std::ios::binary) << bytes;
  };
  // Signature, IHDR length and type, width 320, height 48.
  const char header[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x40\0\0\0\x30\x08\x06\0\0\0";
  // The explicit length keeps the zero bytes inside the header and drops the literal's terminator.
  const std::string png(header, sizeof(header) - 1);
  write("res/btn_enter.png", png);
  write("res/not_a_picture.png", "garbage, not a picture at all");
  // Twelve is the full length of the second line, which has a zero byte in it. The third line
  // fails because nan is not a usable size.
  write("res/pictures.txt", "DL26.png 640 960\n" + std::string("\xff\xfe\0 garbage\n", 12) + "btn_enter.png nan 3\n");
  engine::FileUtils& files = engine::FileUtils::instance();
  const std::string oldRoot = files.getResourceRoot();
  files.setResourceRoot(root);
  auto& manifest = engine::PictureManifest::instance();
  // Forgets earlier entries, so that the next lookup reads res/pictures.txt under the new root.
  manifest.clear();
  auto* described = engine::Sprite::create("DL26.png");
  ASSERT_NE(described, nullptr);
  EXPECT_EQ(described->getContentSize(), Size(640, 960));
  EXPECT_EQ(h.log().count("picture manifest res/pictures.txt is damaged: 2 of its 3 lines cannot be read (line 2, 3)"), 1u);
  auto* fromFile = engine::Sprite::create("res/btn_enter.png");
  ASSERT_NE(fromFile, nullptr);
  // The manifest line for this picture was rejected, so the size is read from the PNG header:
  // 0x140 is 320 and 0x30 is 48.
  EXPECT_EQ(fromFile->getContentSize(), Size(320, 48));
  EXPECT_EQ(engine::Sprite::create("not_a_picture.png"), nullptr);
  EXPECT_EQ(h.log().count("picture not_a_picture.png not found"), 1u);
  files.setResourceRoot(oldRoot);
  // Entries from the temporary folder must not reach later tests.
  manifest.clear();
  std::filesystem::remove_all(folder);
}

TEST(Sprite, SheetsRegisterFramesAndDamagedSheetsAddNothing) {
  Harness h;
  auto& frames = engine::SpriteFrameCache::instance();
  EXPECT_EQ(frames.addSpriteFramesWithData("res/anim/run.plist", kSheet), 2u);
  EXPECT_EQ(frames.getFrameCountOfFile("res/anim/run.plist"), 2u);
  engine::SpriteFrame* f = frames.spriteFrameByName("run2.png");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isRotated());
  EXPECT_EQ(f->getOriginalSize(), Size(64, 32));
  // The texture name is resolved against the sheet's folder, and the key drops the leading res/.
  EXPECT_EQ(f->getTexture()->getKey(), "anim/run.png");

  auto* s = engine::Sprite::createWithSpriteFrameName("run2.png");
  ASSERT_NE(s, nullptr);
  // The sheet's sourceSize decides the sprite's size, not the 60 by 30 of the frame.
  EXPECT_EQ(s->getContentSize(), Size(64, 32));
  EXPECT_EQ(s->getDisplayName(), "run2.png");

  const char* damaged[] = {"<plist><dict><key>frames</key>", "<plist><dict><key>other</key><true/></dict></plist>",
                           "not xml at all"};
  // An unclosed document, one without frames and plain text: each adds nothing and logs one entry.
  for (const char* text : damaged) EXPECT_EQ(frames.addSpriteFramesWithData("bad.plist", text), 0u) << text;
  EXPECT_EQ(h.log().count("sprite sheet bad.plist is damaged"), 3u);
  EXPECT_EQ(frames.addSpriteFramesWithFile("res/anim/missing.plist"), 0u);
  EXPECT_TRUE(h.log().contains("sprite sheet res/anim/missing.plist not found"));

  frames.removeSpriteFramesFromFile("res/anim/run.plist");
  EXPECT_EQ(frames.spriteFrameByName("run1.png"), nullptr);
  EXPECT_NE(s->getDisplayFrame(), nullptr) << "the sprite keeps its frame";
}

TEST(Sprite, RemovingUnusedTexturesKeepsThoseInUse) {
  Harness h;
  auto& manifest = engine::PictureManifest::instance();
  manifest.add("a.png", Size(1, 1));
  manifest.add("b.png", Size(2, 2));
  auto& textures = engine::TextureCache::instance();
  auto* kept = engine::Sprite::create("a.png");
  kept->retain();
  // Nothing but the pool holds this sprite, so one frame destroys it; its texture stays cached
  // until the unused ones are removed.
  engine::Sprite::create("b.png");
  h.runFrames(1);  // the b sprite is gone
  EXPECT_EQ(textures.getTextureCount(), 2u);
  textures.removeUnusedTextures();
  EXPECT_EQ(textures.getTextureCount(), 1u);
  EXPECT_NE(textures.getTextureForKey("a.png"), nullptr);
  textures.removeAllTextures();
  EXPECT_EQ(kept->getTexture()->getContentSize(), Size(1, 1)) << "a sprite keeps its texture alive";
  kept->release();
}

}  // namespace
