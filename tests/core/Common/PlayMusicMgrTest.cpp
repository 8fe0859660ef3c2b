/*
 * Checks how the music manager turns type numbers and file ids into calls on the audio engine. The
 * switches for music and effects live in DataContainer, and the manager consults them when asked
 * to play, so the tests flip them there and then read the engine's state. With a switch off, a
 * sound picked by type is still preloaded but not started. The manager also remembers the current
 * music type, which RePlayMusic uses.
 */
#include "core/Common/GameReset.h"
#include "core/Common/PlayMusicMgr.h"

#include <gtest/gtest.h>

#include "core/Net/DataContainer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/TempFolders.h"

namespace {

using State = engine::AudioEngine::State;

class PlayMusicMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogToStderr(false);
    engine::SettingsStore::discardUnflushed();
    // Skill and text sounds are looked up on disk, so these files decide which ids can play: 1025
    // and 7 exist, while 1052 and 8 do not.
    for (const char* f : {"back.mp3", "battle1.mp3", "testButton.mp3", "smith.mp3", "skill_1025.mp3", "text_7.mp3"})
      folders_.writeResource(std::string("res/music/") + f, "x");
  }
  void TearDown() override {
    GameReset::resetAll();
    engine::SettingsStore::discardUnflushed();
    // Ends the engine so that music, effects and preloaded files from one test are not seen by the
    // next, which may expect an empty list of effects.
    engine::AudioEngine::end();
  }
  PlayMusicMgr* mgr() { return PlayMusicMgr::GetSingletonPtr(); }
  engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }
  DataContainer* box() { return DataContainer::getInstance(); }
  tests::TempFolders folders_;
};

TEST_F(PlayMusicMgrTest, ConstructorAppliesVolumesAndTheTableNamesFiveFiles) {
  // Creating the manager is what sets the volumes, so this call has to come before the checks.
  mgr();
  EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.3f);
  EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.0f);
  EXPECT_EQ(PlayMusicMgr::MusicPath(0), "res/music/back.mp3");
  EXPECT_EQ(PlayMusicMgr::MusicPath(2), "res/music/battle1.mp3");
  EXPECT_EQ(PlayMusicMgr::MusicPath(4), "res/music/smith.mp3");
  // The table holds indexes 0 to 4. One past the end gives an empty path instead of reading beyond
  // it.
  EXPECT_EQ(PlayMusicMgr::MusicPath(5), "");
}

TEST_F(PlayMusicMgrTest, MusicFollowsTheSwitch) {
  mgr()->PlayMusicByType(0);
  EXPECT_EQ(audio().currentMusic(), "res/music/back.mp3");
  EXPECT_TRUE(audio().musicLooped());
  EXPECT_EQ(audio().musicState(), State::Playing);

  box()->setIsMusicBg(false);
  // With the switch off, the new type is recorded, the old music stops and the new file is
  // preloaded, but nothing starts.
  mgr()->PlayMusicByType(1);
  EXPECT_EQ(PlayMusicMgr::GetCurrentMusicType(), 1u);
  EXPECT_EQ(audio().musicState(), State::Stopped);
  EXPECT_TRUE(audio().preloaded().count("res/music/battle1.mp3"));

  // Replay starts the recorded type 1 although the switch is still off: it does not consult the
  // switch.
  mgr()->RePlayMusic();
  EXPECT_EQ(audio().currentMusic(), "res/music/battle1.mp3");
  EXPECT_TRUE(audio().musicLooped());
  EXPECT_EQ(audio().musicState(), State::Playing);
}

TEST_F(PlayMusicMgrTest, OnceDoesNotRecordTheTypeAndDoesNotLoop) {
  mgr()->PlayMusicByType(0);
  mgr()->PlayMusicByTypeForOnce(1);
  // The type stays 0, so a later replay would return to back.mp3 and not to the piece played once.
  EXPECT_EQ(PlayMusicMgr::GetCurrentMusicType(), 0u);
  EXPECT_EQ(audio().currentMusic(), "res/music/battle1.mp3");
  EXPECT_FALSE(audio().musicLooped());
}

TEST_F(PlayMusicMgrTest, TypesAboveFourPlayNothing) {
  mgr()->PlayMusicByType(0);
  // An unknown type still stops the running music. It is recorded as well, so the replay below
  // finds no file and stays silent.
  mgr()->PlayMusicByType(7);
  EXPECT_EQ(audio().musicState(), State::Stopped);
  mgr()->RePlayMusic();
  EXPECT_NE(audio().musicState(), State::Playing);
  // Zero is the id for "no effect started", which is why real effects must have a nonzero id.
  EXPECT_EQ(mgr()->PlayEffectByType(9), 0u);
}

TEST_F(PlayMusicMgrTest, EffectsFollowTheSwitch) {
  unsigned id = mgr()->PlayEffectByType(3, false);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(audio().effect(id)->file, "res/music/testButton.mp3");
  // Passing 0 stops the effect just started, even though its own id is not 0.
  mgr()->StopEffect(0);
  EXPECT_EQ(audio().effect(id)->state, State::Stopped);

  box()->setIsEffect(false);
  // Forgets the playEffect call made above, so the loop below judges just the calls made with
  // effects off.
  audio().clearCalls();
  EXPECT_EQ(mgr()->PlayEffectByType(4, false), 0u);
  EXPECT_TRUE(audio().preloaded().count("res/music/smith.mp3"));
  for (const auto& call : audio().calls()) EXPECT_NE(call.op, "playEffect");
}

TEST_F(PlayMusicMgrTest, SkillSoundsPlayOnlyWhenTheFileExistsAndEffectsAreOn) {
  mgr()->PlaySkillEffect(1052);  // no file
  mgr()->PlaySkillTextEffect(8);
  EXPECT_TRUE(audio().effects().empty());
  mgr()->PlaySkillEffect(1025);
  mgr()->PlaySkillTextEffect(7);
  ASSERT_EQ(audio().effects().size(), 2u);
  EXPECT_EQ(audio().effects()[0].file, "res/music/skill_1025.mp3");
  EXPECT_FALSE(audio().effects()[0].loop);
  EXPECT_EQ(audio().effects()[1].file, "res/music/text_7.mp3");

  box()->setIsEffect(false);
  mgr()->PlaySkillEffect(1025);
  // The file exists and played before, so an unchanged count of 2 is due to the switch.
  EXPECT_EQ(audio().effects().size(), 2u);
}

}  // namespace
