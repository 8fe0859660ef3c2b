/*
 * Checks the path from text lists of "name width height" to the size of a sprite. The tests merge
 * lists and read the resulting manifest back through the engine, go through lines that must be
 * refused, and use the manifest in the build folder. PictureManifest is a shared instance, so the
 * tests that use it clear it first.
 */
#include "PictureList.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/scene/PictureManifest.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/testing/Harness.h"

namespace {

using rescompile::PictureList;

TEST(PictureList, MergesListsIntoOneSortedManifest) {
  PictureList list;
  std::string error;
  ASSERT_TRUE(list.add("# header\n\nb.png 10 20\r\nres/a.png 1.5 2\n", "one.txt", error)) << error;
  // The second list repeats a.png with the same size, which is no conflict, so two pictures
  // remain.
  ASSERT_TRUE(list.add("a.png 1.5 2\n  # indented comment\n", "two.txt", error)) << error;
  EXPECT_EQ(list.size(), 2u);
  const std::string manifest = list.manifest();
  // b.png was listed first but comes out second, and "res/a.png" has lost its folder. Searching
  // for the rows leaves room for other text around them.
  EXPECT_NE(manifest.find("a.png 1.5 2\nb.png 10 20\n"), std::string::npos) << manifest;
  // The engine reads back exactly what was listed.
  engine::testing::Harness h;
  auto& engineManifest = engine::PictureManifest::instance();
  engineManifest.clear();
  EXPECT_EQ(engineManifest.loadFromText(manifest), 2u);
  engine::Size size;
  // The lookup takes the name with "res/" although the manifest row has none.
  ASSERT_TRUE(engineManifest.lookup("res/a.png", size));
  EXPECT_EQ(size, engine::Size(1.5f, 2));
}

TEST(PictureList, RefusesBadLinesAndConflictingSizes) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Sizes must be positive numbers. In the last case both names mean a.png, so heights 20 and 21
  // clash, and the error names both lines.
  const Case cases[] = {
      {"a.png 10\n", "l.txt:1: expected"},
      {"ok.png 1 1\na.png 10 x\n", "l.txt:2: expected"},
      {"a.png 10 20 30\n", "l.txt:1: expected"},
      {"a.png 0 20\n", "l.txt:1: expected"},
      {"a.png -4 20\n", "l.txt:1: expected"},
      {"a.png 10 nan\n", "l.txt:1: expected"},
      {"a.png 10 20\nres/a.png 10 21\n", "l.txt:2: a.png is already listed with another size at l.txt:1"},
  };
  for (const Case& c : cases) {
    PictureList list;
    std::string error;
    EXPECT_FALSE(list.add(c.text, "l.txt", error)) << c.text;
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
  }
}

// The built resource folder has a manifest, and sprites take their sizes from it.
TEST(PictureList, BuiltManifestSizesSprites) {
  const char* build = std::getenv("ZYN_BINARY_DIR");
  ASSERT_NE(build, nullptr);
  engine::testing::Harness h;
  engine::FileUtils::instance().setResourceRoot(std::string(build) + "/");
  ASSERT_TRUE(engine::FileUtils::instance().isFileExist(engine::PictureManifest::kDefaultFile))
      << "res/pictures.txt was not built";
  engine::PictureManifest::instance().clear();
  engine::Sprite* sprite = engine::Sprite::create("res/DL20.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), engine::Size(240, 64));
  // A picture that is not in the manifest gives no sprite, and the log names it.
  EXPECT_EQ(engine::Sprite::create("res/NotListed.png"), nullptr);
  EXPECT_TRUE(h.log().contains("NotListed.png"));
}

}  // namespace
