/*
 * Checks the two drawing helpers: a number built from digit pictures, and an animation loaded,
 * played and attached to a widget or node. Both rest on state shared by the whole process, the
 * picture manifest, the armature data and the play history, so it is cleared around the tests.
 * Picture sizes and the animation file are made up here, which makes positions and movement names
 * exact.
 */
#include <gtest/gtest.h>

#include "core/Common/ResManager.h"
#include "core/Record/Helper.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/scene/PictureManifest.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Widget.h"
#include "tests/support/TempFolders.h"

namespace {

class HelperDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    // Armature data and play history outlive a single test. Left in place, they could make a file
    // look loaded already or upset the exact number of plays checked below.
    engine::ArmatureDataManager::destroyInstance();
    engine::ArmatureAnimation::clearPlayHistory();
    scene = engine::Scene::create();
    h.start(scene);
  }
  void TearDown() override { engine::ArmatureDataManager::destroyInstance(); }

  tests::TempFolders dirs;
  engine::testing::Harness h;
  engine::Scene* scene = nullptr;
};

TEST_F(HelperDrawing, NumbersAreDrawnFromTheUnitsDigitLeftwards) {
  auto& pictures = engine::PictureManifest::instance();
  // The pictures run backwards: digit d is number 42 - d, so 0 is ZJM42, 1 is ZJM41 and 9 is
  // ZJM33.
  for (int n = 33; n <= 42; ++n) pictures.add("ZJM" + std::to_string(n) + ".png", engine::Size(20, 30));
  pictures.add("ZJM41.png", engine::Size(10, 30));  // the digit 1 is narrower

  // Starts at a value no drawing can have, so the 17 checked below must have been written by the
  // call.
  int width = -1;
  engine::Sprite* units = Helper::GetImgbyNum(310, 0.5f, &width);
  ASSERT_NE(units, nullptr);
  scene->addChild(units);
  EXPECT_EQ(units->getDisplayName(), "ZJM42.png");  // 0
  EXPECT_FLOAT_EQ(units->getScale(), 0.5f);
  const auto& digits = units->getChildren();
  // The units sprite is the root and the other digits are its children, nearest first. Scaling or
  // moving the root therefore carries the whole number along.
  ASSERT_EQ(digits.size(), 2u);
  auto* tens = static_cast<engine::Sprite*>(digits[0]);
  auto* hundreds = static_cast<engine::Sprite*>(digits[1]);
  EXPECT_EQ(tens->getDisplayName(), "ZJM41.png");
  EXPECT_EQ(hundreds->getDisplayName(), "ZJM39.png");
  EXPECT_EQ(tens->getAnchorPoint(), engine::Point(0, 0));
  EXPECT_FLOAT_EQ(tens->getPositionX(), -12);      // its own width and a 2-point gap
  // Positions are in the unscaled space of the root: -12 - 2 - 20 = -34, where 20 is the width of
  // the digit 3.
  EXPECT_FLOAT_EQ(hundreds->getPositionX(), -34);  // 2 points left of the tens digit
  // The reported width covers the digits left of the units digit with their gaps, but not the
  // units digit itself.
  EXPECT_EQ(width, 17);                             // (12 + 22) x 0.5
  // Half of that width, 17 / 2, shifts the root to the right.
  EXPECT_FLOAT_EQ(units->getPositionX(), 8.5f);

  struct Case {
    int number;
    const char* units;
    size_t further;
  } cases[] = {{0, "ZJM42.png", 0}, {9, "ZJM33.png", 0}, {-25, "ZJM37.png", 1}, {1000000, "ZJM42.png", 6}};
  // The sign is not drawn: -25 gives a 5 with one further digit. 1000000 has seven digits, hence
  // six children.
  for (const auto& c : cases) {
    engine::Sprite* s = Helper::GetImgbyNum(c.number);
    ASSERT_NE(s, nullptr) << c.number;
    scene->addChild(s);
    EXPECT_EQ(s->getDisplayName(), c.units) << c.number;
    EXPECT_EQ(s->getChildren().size(), c.further) << c.number;
  }
  // Besides setting up the null case, this keeps the made-up sizes from reaching other tests.
  pictures.clear();
  EXPECT_EQ(Helper::GetImgbyNum(7), nullptr);  // no digit picture: nothing to draw
}

const char* kStars = R"({"version": 1, "armatures": [
  {"name": "stars", "size": [60, 60], "movements": [{"name": "shine", "frames": 4, "loop": true},
                                                  {"name": "fall", "frames": 4, "loop": true}]}
]})";

TEST_F(HelperDrawing, AnimationsAreRegisteredPlayedAndAttached) {
  dirs.writeResource("res/anim/stars.ExportJson", kStars);
  engine::Widget* widget = engine::Widget::create();
  scene->addChild(widget);

  // The last four arguments are the movement index, whether to loop, whether to mirror, and the
  // position.
  engine::Armature* a = Helper::playAnimation(widget, "stars", "stars", 1, 1, false, true, engine::Point(30, 40));
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(engine::ArmatureDataManager::getInstance()->isFileLoaded(
      ResManager::GetSingletonPtr()->GetAnimationPath("stars.ExportJson")));
  // For a widget the armature hangs on its renderer; for a plain node, as in the next call, it
  // hangs on the node itself.
  EXPECT_EQ(a->getParent(), widget->getRenderer());
  EXPECT_EQ(a->getPosition(), engine::Point(30, 40));
  EXPECT_FLOAT_EQ(a->getScaleX(), -1);
  EXPECT_EQ(a->getAnimation()->getCurrentMovementIndex(), 1);
  EXPECT_FALSE(a->getAnimation()->isLooping());  // the movement loops, the call asked for once

  engine::Armature* b = Helper::playAnimation(static_cast<engine::Node*>(scene), "stars", "stars", 1, 0, true, false,
                                              engine::Point(0, 0));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->getParent(), scene);
  EXPECT_FLOAT_EQ(b->getScaleX(), 1);
  EXPECT_TRUE(b->getAnimation()->isLooping());
  const auto& plays = engine::ArmatureAnimation::getPlayHistory();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].movement, "fall");
  EXPECT_EQ(plays[1].movement, "shine");

  // The cast selects the widget overload, as a bare null pointer carries no type.
  EXPECT_EQ(Helper::playAnimation(static_cast<engine::Widget*>(nullptr), "stars", "stars", 1, 0, true, false,
                                  engine::Point(0, 0)),
            nullptr);
  EXPECT_EQ(Helper::playAnimation(widget, "missing", "missing", 1, 0, true, false, engine::Point(0, 0)), nullptr);
  // A missing animation gives null and also leaves a log line naming the file.
  EXPECT_TRUE(h.log().contains("missing.ExportJson"));
}

}  // namespace
