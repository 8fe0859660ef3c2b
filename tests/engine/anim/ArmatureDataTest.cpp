/*
 * Feeds armature descriptions held in strings to the parser and checks both outcomes. A
 * well-formed document must yield its values, defaults, sorted events and computed durations. A
 * table of broken documents must be refused with an error text and an empty result.
 */
#include "engine/anim/ArmatureData.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The events stand out of order (40 before 10) so that sorting shows, and "fade" leaves out speed,
// loop and events so that defaults show.
const char* kStars = R"({
  "version": 1,
  "armatures": [
    {"name": "stars", "size": [200, 150], "anchor": [0.5, 0.25], "frameRate": 30,
     "movements": [
       {"name": "shine", "frames": 60, "speed": 2.0, "loop": true,
        "events": [{"frame": 40, "name": "b"}, {"frame": 10, "name": "a"}]},
       {"name": "fade", "frames": 15}
     ]}
  ]
})";

TEST(ArmatureDataTest, ReadsSizesMovementsAndEvents) {
  ArmatureFileData file;
  std::string error;
  ASSERT_TRUE(parseArmatureFile(kStars, file, error)) << error;
  ASSERT_EQ(file.armatures.size(), 1u);
  const ArmatureData& a = file.armatures[0];
  EXPECT_EQ(a.name, "stars");
  EXPECT_EQ(a.width, 200);
  EXPECT_EQ(a.anchorY, 0.25f);
  ASSERT_EQ(a.movements.size(), 2u);
  EXPECT_TRUE(a.movements[0].loop);
  EXPECT_FALSE(a.movements[1].loop);  // loop defaults to off
  EXPECT_EQ(a.movements[1].speed, 1.0);
  ASSERT_EQ(a.movements[0].events.size(), 2u);
  EXPECT_EQ(a.movements[0].events[0].name, "a");  // sorted by frame
  EXPECT_EQ(a.movementIndex("fade"), 1);
  // -1 marks an unknown name, since 0 is a valid index.
  EXPECT_EQ(a.movementIndex("nope"), -1);
  EXPECT_DOUBLE_EQ(a.duration(0), 1.0);   // 60 frames at 30 fps x2
  // 15 frames / (30 fps x speed 1) = 0.5 s.
  EXPECT_DOUBLE_EQ(a.duration(1), 0.5);
  // An index past the last movement gives a duration of 0.
  EXPECT_EQ(a.duration(5), 0);
}

TEST(ArmatureDataTest, RejectsMalformedFiles) {
  // Each entry is refused for its own reason. An event at frame 5 of a 5-frame movement, for
  // instance, is out of range because frames count from 0 to 4.
  const char* cases[] = {
      "",
      "not json",
      "[1,2]",
      R"({"version": 2, "armatures": [{"name": "a", "movements": [{"name": "m", "frames": 1}]}]})",
      R"({"version": 1, "armatures": []})",
      R"({"version": 1, "armatures": [{"name": "", "movements": [{"name": "m", "frames": 1}]}]})",
      R"({"version": 1, "armatures": [{"name": "a", "movements": []}]})",
      R"({"version": 1, "armatures": [{"name": "a", "movements": [{"name": "m", "frames": 0}]}]})",
      R"({"version": 1, "armatures": [{"name": "a", "movements": [{"name": "m", "frames": 5, "speed": 0}]}]})",
      R"({"version": 1, "armatures": [{"name": "a", "movements": [{"name": "m", "frames": 5, "events": [{"frame": 5, "name": "x"}]}]}]})",
      R"({"version": 1, "armatures": [{"name": "a", "movements": [{"name": "m", "frames": 1}, {"name": "m", "frames": 2}]}]})",
      R"({"version": 1, "armatures": [{"name": "a", "size": [1], "movements": [{"name": "m", "frames": 1}]}]})",
      R"({"version": 1, "armatures": [{"name": "a", "movments": [{"name": "m", "frames": 1}]}]})",
      R"({"version": 1, "armatures": [{"name": "a", "movements": [{"name": "m", "frames": 1.5}]}]})",
  };
  for (const char* c : cases) {
    ArmatureFileData file;
    std::string error;
    EXPECT_FALSE(parseArmatureFile(c, file, error)) << c;
    EXPECT_FALSE(error.empty()) << c;
    // A refused document must not leave a partly read armature behind.
    EXPECT_TRUE(file.armatures.empty()) << c;
  }
}

}  // namespace
}  // namespace engine
