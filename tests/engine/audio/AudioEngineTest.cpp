/*
 * Checks the bookkeeping of the audio engine: the state of the music, the list of effects, the
 * volumes, the preloaded files and the log of calls. Small placeholder files in a sandbox stand
 * for the sounds, since the tests look at states and not at what is heard. All tests go through
 * the shared instance, which is ended after each of them so that the next starts with stopped
 * music and no effects.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include "../storage/StorageSandbox.h"
#include "engine/base/Log.h"

using engine::AudioEngine;
using State = engine::AudioEngine::State;

namespace {

struct AudioTest : ::testing::Test {
  storage_test::Sandbox box;
  // The fixture is built anew for each test, so this picks up the instance again after the
  // previous one was ended.
  AudioEngine& audio = AudioEngine::instance();
  void SetUp() override {
    storage_test::writeFile(box.root + "res/music/back.mp3", "m");
    storage_test::writeFile(box.root + "res/music/battle1.mp3", "m");
    storage_test::writeFile(box.root + "res/music/testButton.mp3", "e");
  }
  void TearDown() override { AudioEngine::end(); }
};

TEST_F(AudioTest, MusicStatesFollowPlayPauseResumeStop) {
  EXPECT_EQ(audio.musicState(), State::Stopped);
  // Resume acts on paused music; from the stopped state it changes nothing.
  audio.resumeBackgroundMusic();  // nothing to resume
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());

  audio.playBackgroundMusic("res/music/back.mp3", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(audio.currentMusic(), "res/music/back.mp3");
  EXPECT_TRUE(audio.musicLooped());

  audio.pauseBackgroundMusic();
  EXPECT_EQ(audio.musicState(), State::Paused);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.resumeBackgroundMusic();
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());

  // A stopped music is not brought back by resume.
  audio.stopBackgroundMusic(true);
  audio.resumeBackgroundMusic();
  EXPECT_EQ(audio.musicState(), State::Stopped);
  EXPECT_EQ(audio.preloaded().count("res/music/back.mp3"), 0u);

  // Starting other music replaces both the current path and the loop flag, which was true for the
  // earlier one.
  audio.playBackgroundMusic("res/music/battle1.mp3", false);
  EXPECT_EQ(audio.currentMusic(), "res/music/battle1.mp3");
  EXPECT_FALSE(audio.musicLooped());

  audio.setBackgroundMusicVolume(0.3f);
  EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.3f);
  audio.setEffectsVolume(2.0f);  // clamped
  EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
}

TEST_F(AudioTest, EffectsGetIdsAndObeyStopAndResume) {
  unsigned a = audio.playEffect("res/music/testButton.mp3");
  unsigned b = audio.playEffect("res/music/testButton.mp3", true);
  // 0 is the value returned for a sound that could not be played, so a real id must differ from
  // it. The same file played twice gives two separate effects.
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  ASSERT_EQ(audio.effects().size(), 2u);
  EXPECT_TRUE(audio.effects()[1].loop);

  audio.pauseAllEffects();
  // Resuming one id leaves the other effect paused.
  audio.resumeEffect(a);
  EXPECT_EQ(audio.effect(a)->state, State::Playing);
  EXPECT_EQ(audio.effect(b)->state, State::Paused);
  audio.resumeAllEffects();
  EXPECT_EQ(audio.effect(b)->state, State::Playing);
  audio.stopAllEffects();
  audio.resumeAllEffects();  // stopped effects stay stopped
  // A stopped effect can still be looked up by its id, so its state stays readable.
  EXPECT_EQ(audio.effect(a)->state, State::Stopped);
  EXPECT_EQ(audio.effect(b)->state, State::Stopped);

  // The call log keeps the order and the arguments.
  ASSERT_GE(audio.calls().size(), 2u);
  EXPECT_EQ(audio.calls()[0].op, "playEffect");
  EXPECT_EQ(audio.calls()[1].id, b);
  EXPECT_TRUE(audio.calls()[1].loop);
}

TEST_F(AudioTest, MissingFilesLogOnceAndPlayNothing) {
  std::vector<std::string> lines;
  int id = engine::addLogListener([&](const std::string& l) { lines.push_back(l); });
  // Two requests for skill_7 and one for none.mp3 make three calls but two log lines, because a
  // missing path is reported the first time and not again.
  audio.preloadEffect("res/music/skill_7.mp3");
  EXPECT_EQ(audio.playEffect("res/music/skill_7.mp3"), 0u);
  audio.playBackgroundMusic("res/music/none.mp3", true);
  // The listener writes to a local vector, so it must be removed before the test ends.
  engine::removeLogListener(id);

  EXPECT_TRUE(audio.effects().empty());
  EXPECT_EQ(audio.musicState(), State::Stopped);
  EXPECT_TRUE(audio.preloaded().empty());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "can not find sound file res/music/skill_7.mp3");
  EXPECT_EQ(lines[1], "can not find sound file res/music/none.mp3");
}

}  // namespace
