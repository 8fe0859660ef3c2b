/*
 * Pins down text measuring, label sizes and menu touches with exact numbers. The label sizes rest
 * on the same formula as the measuring cases, so a change to it shows up in both tests. The label
 * and menu tests first build a Harness, which also delivers the simulated touches.
 */
#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextMetric.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Point;
using engine::Size;
using engine::testing::Harness;

TEST(TextMetric, FixedFormula) {
  struct Case {
    const char* text;
    float size;
    Size area;
    Size expected;
  };
  // An ASCII character is half the font size wide and a Chinese one the full size: three times 10
  // plus two times 20 gives 70. Without an area the widest line sets the width and the number of
  // lines the height; a nonzero area side is taken as it stands.
  const Case cases[] = {
      {"Hi \xE4\xBD\xA0\xE5\xA5\xBD", 20, Size(), Size(70, 20)},
      {"", 20, Size(), Size(0, 0)},
      {"ab\ncdef", 10, Size(), Size(20, 20)},
      {"abcdef", 10, Size(12, 0), Size(12, 30)},  // wraps every two characters
      {"abc", 28, Size(480, 160), Size(480, 160)},
      {"\xFF\xFE", 10, Size(), Size(20, 10)},  // malformed bytes count one character each
  };
  for (const Case& c : cases) EXPECT_EQ(engine::TextMetric::measure(c.text, c.size, c.area), c.expected) << c.text;
}

TEST(Label, SizesAndTextureFollowTheText) {
  Harness h;
  auto* label = engine::Label::create("Loading ...", "res/hkktl_W9.ttf", 30);
  // Eleven characters at half of 30 make 165.
  EXPECT_EQ(label->getContentSize(), Size(165, 30));
  EXPECT_FALSE(label->isSystemFont());
  EXPECT_TRUE(engine::Label::create("A160", "Marker Felt", 28)->isSystemFont());
  engine::Texture* before = label->getTexture();
  EXPECT_EQ(label->getTexture(), before);
  label->setString("Done");
  EXPECT_NE(label->getTexture(), before);
  EXPECT_EQ(label->getContentSize(), Size(60, 30));
}

TEST(Menu, ItemRunsWhenTheTouchEndsOnIt) {
  Harness h;
  auto* scene = engine::Scene::create();
  h.start(scene);
  int activated = 0;
  auto* item = engine::MenuItemLabel::create(engine::Label::create("OK", "Marker Felt", 40),
                                             [&](engine::Ref*) { ++activated; });
  auto* menu = engine::Menu::create(item);
  scene->addChild(menu);
  const Point centre(320, 480);  // the menu's origin is the window centre
  // The menu takes the touch on behalf of its item, so tap() reports the menu.
  EXPECT_EQ(h.tap(centre), menu);
  EXPECT_EQ(activated, 1);
  h.drag(centre, Point(10, 10));  // ends outside: nothing
  EXPECT_EQ(activated, 1);
  item->setEnabled(false);
  EXPECT_EQ(h.tap(centre), nullptr);
  EXPECT_EQ(menu->getTouchPriority(), engine::Menu::kDefaultPriority);
}

}  // namespace
