/*
 * Plays the two movements of a small armature inside a scene driven frame by frame, and compares
 * the callbacks it sends with an expected list of strings. The fixture loads the armature data
 * into a shared manager, and make() builds an armature from it, hooks both callbacks to one
 * journal and puts it on the stage. Time passes through the harness, so a test starts a movement,
 * runs a number of frames and then reads the journal. The manager and the play history outlive a
 * single test, which is why the setup resets both.
 */
#include "engine/anim/Armature.h"

#include <gtest/gtest.h>

#include "engine/anim/ArmatureDataManager.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// 60 frames a second at speed 1: "spin" (6 frames, looping, event at frame 0 and 3) lasts 0.1 s,
// "burst" (12 frames at speed 2, once) lasts 0.1 s too.
const char* kFx = R"({"version": 1, "armatures": [
  {"name": "fx", "size": [120, 80], "anchor": [0.5, 0],
   "movements": [
     {"name": "spin", "frames": 6, "loop": true, "events": [{"frame": 0, "name": "go"}, {"frame": 3, "name": "hit"}]},
     {"name": "burst", "frames": 12, "speed": 2}
   ]}
]})";

class ArmatureTest : public ::testing::Test {
 protected:
  // The old manager goes first so that data from an earlier test cannot leak in, and the file is
  // registered before a test calls make(), because creation by name fails for an armature that is
  // not loaded.
  void SetUp() override {
    ArmatureDataManager::destroyInstance();
    ArmatureAnimation::clearPlayHistory();
    ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileData("res/anim/fx.ExportJson", kFx));
    scene = Scene::create();
    h.start(scene);
  }
  void TearDown() override { ArmatureDataManager::destroyInstance(); }

  // Both callbacks write to the same list, so the journal also shows how movement events and frame
  // events interleave: "spin:start" for the one kind, "hit@3" for the other.
  Armature* make() {
    Armature* a = Armature::create("fx");
    a->getAnimation()->setMovementEventCallFunc([this](Armature*, MovementEventType t, const std::string& id) {
      // Indexed by the numeric value of the event type, so the order here must match the enum.
      static const char* names[] = {"start", "complete", "loop"};
      events.push_back(id + ":" + names[static_cast<int>(t)]);
    });
    a->getAnimation()->setFrameEventCallFunc(
        [this](Armature*, const std::string& name, int frame) { events.push_back(name + "@" + std::to_string(frame)); });
    scene->addChild(a);
    return a;
  }

  testing::Harness h;
  Scene* scene = nullptr;
  Events events;
};

TEST_F(ArmatureTest, LoopArgumentAndCompletionTiming) {
  Armature* a = make();
  EXPECT_EQ(a->getContentSize(), Size(120, 80));
  struct Case {
    int index;
    int loop;
    bool looping;
  };
  // A loop argument of -1 keeps the movement's own setting, so "spin" loops and "burst" does not.
  // Other values override it: 5 makes "burst" loop, 0 makes "spin" play once.
  const Case cases[] = {{0, -1, true}, {1, -1, false}, {1, 5, true}, {0, 0, false}};
  for (const auto& c : cases) {
    a->getAnimation()->playWithIndex(c.index, -1, c.loop);
    EXPECT_EQ(a->getAnimation()->isLooping(), c.looping) << c.index << " " << c.loop;
  }
  // "burst" once: complete after exactly 0.1 s (6 frames of the scene) and stays on its last frame.
  events.clear();
  a->getAnimation()->play("burst");
  h.runFrames(5);
  EXPECT_EQ(events, Events{"burst:start"});
  h.runFrames(1);
  EXPECT_EQ(events, (Events{"burst:start", "burst:complete"}));
  EXPECT_FALSE(a->getAnimation()->isPlaying());
  EXPECT_TRUE(a->getAnimation()->isComplete());
  // Frame indices start at 0, so the last of 12 frames is 11.
  EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 11);
  h.runFrames(10);
  EXPECT_EQ(events.size(), 2u);

  auto& history = ArmatureAnimation::getPlayHistory();
  // Four calls from the table plus the one by name. The first was made with loop -1 but is
  // recorded with the resolved value, true.
  ASSERT_EQ(history.size(), 5u);
  EXPECT_EQ(history.back().movement, "burst");
  EXPECT_EQ(history[0].loop, true);
}

TEST_F(ArmatureTest, LoopsRepeatFrameEventsAndReportEachCycle) {
  Armature* a = make();
  a->getAnimation()->play("spin");
  h.runFrames(12);
  // 12 scene frames are 0.2 s, two cycles of 0.1 s. The loop event comes before frame 0 of the
  // next cycle, so the list ends with the "go@0" of the third.
  EXPECT_EQ(events, (Events{"spin:start", "go@0", "hit@3", "spin:loop", "go@0", "hit@3", "spin:loop", "go@0"}));
  EXPECT_TRUE(a->getAnimation()->isPlaying());
}

TEST_F(ArmatureTest, PausedOffStageAndSafeWhenACallbackRemovesIt) {
  Armature* a = make();
  a->getAnimation()->play("burst");
  // This reference keeps the armature alive while it has no parent; it is given back after the
  // scene holds the armature again.
  a->retain();
  a->removeFromParentAndCleanup(false);
  h.runFrames(20);
  // Even the start event is missing: it is sent when the animation advances, not from inside
  // play().
  EXPECT_TRUE(events.empty()) << "an armature off the stage does not advance";
  scene->addChild(a);
  a->release();

  // The completion callback removes (and lets go of) the armature.
  a->getAnimation()->setMovementEventCallFunc([&](Armature* self, MovementEventType t, const std::string&) {
    events.push_back(t == MovementEventType::Complete ? "complete" : "other");
    if (t == MovementEventType::Complete) self->removeFromParent();
  });
  h.runFrames(20);
  EXPECT_EQ(events, (Events{"other", "complete"}));
  EXPECT_EQ(scene->getChildrenCount(), 0u);

  // A frame event that removes a looping armature stops its events at once.
  Armature* b = make();
  // The movement callback is still the one from make(), so the start is recorded as "spin:start"
  // while the replaced frame callback adds the bare name.
  events.clear();
  b->getAnimation()->setFrameEventCallFunc([&](Armature* self, const std::string& name, int) {
    events.push_back(name);
    self->removeFromParent();
  });
  b->getAnimation()->play("spin");
  h.runFrames(30);
  EXPECT_EQ(events, (Events{"spin:start", "go"}));
}

TEST_F(ArmatureTest, UnknownArmaturesMovementsAndFiles) {
  h.log().clear();
  EXPECT_EQ(Armature::create("dragon"), nullptr);
  EXPECT_TRUE(h.log().contains("armature dragon: not loaded"));
  Armature* a = make();
  a->getAnimation()->play("nope");
  a->getAnimation()->playWithIndex(7);
  EXPECT_FALSE(a->getAnimation()->isPlaying());
  // An unknown name and an index out of range start nothing, and neither enters the history.
  EXPECT_TRUE(ArmatureAnimation::getPlayHistory().empty());

  auto* mgr = ArmatureDataManager::getInstance();
  EXPECT_FALSE(mgr->addArmatureFileInfo("res/anim/missing.ExportJson"));
  EXPECT_TRUE(h.log().contains("armature file res/anim/missing.ExportJson: cannot be read"));
  EXPECT_FALSE(mgr->addArmatureFileData("res/anim/bad.ExportJson", "{\"version\": 1}"));
  // The refused document must not be listed as loaded, while the file from the setup stays.
  EXPECT_EQ(mgr->getLoadedFiles(), std::vector<std::string>{"res/anim/fx.ExportJson"});

  // Removing the file forgets its armatures; a live armature keeps playing from its own copy.
  mgr->removeArmatureFileInfo("res/anim/fx.ExportJson");
  EXPECT_EQ(Armature::create("fx"), nullptr);
  a->getAnimation()->play("burst");
  h.runFrames(6);
  EXPECT_TRUE(a->getAnimation()->isComplete());
}

}  // namespace
}  // namespace engine
