/*
 * Exercises the container that holds a player's session state: saved sound and chat switches,
 * deferred keys, stage progress, fight results, the battle report, mail, relations and renown.
 * Tests reach the singleton through box() and compare what a setter stored with what the getters
 * return, often after a purge or with a copy taken earlier. The sound switches also act on the
 * audio engine, so some tests watch the music itself. Teardown resets the singletons, drops
 * unsaved settings and ends audio, because all three are shared by the whole process.
 */
#include "RecordFixture.h"
#include "core/Common/GameReset.h"
#include "core/Common/PlayMusicMgr.h"
#include "core/Net/MessageKeys.h"
#include "engine/audio/AudioEngine.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"

namespace records_test {
namespace {

class DataContainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogToStderr(false);
    // Drops settings left in memory by an earlier test, so the defaults are really tested. The
    // temporary folders already exist here, since members are built before SetUp runs.
    engine::SettingsStore::discardUnflushed();
  }
  void TearDown() override {
    // The reset comes before the discard, so a setting touched during the reset is dropped too.
    GameReset::resetAll();
    engine::SettingsStore::discardUnflushed();
    engine::AudioEngine::end();
  }
  // Fetches the instance on each call, so code after a purge works with a new container.
  DataContainer* box() { return DataContainer::getInstance(); }
  tests::TempFolders folders_;
};

TEST_F(DataContainerTest, SwitchesDefaultOnAndSurviveARestart) {
  EXPECT_TRUE(box()->getIsMusicBg());
  EXPECT_TRUE(box()->getIsEffect());
  EXPECT_TRUE(box()->getisMessEffect());

  box()->setIsMusicBg(false);
  box()->setIsEffect(false);
  box()->SetisMessEffect(true);
  // A restart without an explicit flush: the values are already on disk.
  DataContainer::purge();
  engine::SettingsStore::discardUnflushed();

  EXPECT_FALSE(box()->getIsMusicBg());
  EXPECT_FALSE(box()->getIsEffect());
  EXPECT_TRUE(box()->getisMessEffect());
  // True is also the default, so reading the chat switch back proves nothing by itself. The stored
  // key shows that the value was written.
  EXPECT_TRUE(engine::SettingsStore::instance().hasKey("ksetchat"));
}

TEST_F(DataContainerTest, MusicSwitchPausesAndResumesTheMusic) {
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  // The file has to exist under the resource folder, but its content need not be real music for
  // this test.
  folders_.writeResource("res/music/bg.mp3", "x");
  audio.playBackgroundMusic("res/music/bg.mp3", true);
  ASSERT_TRUE(audio.isBackgroundMusicPlaying());
  box()->setIsMusicBg(false);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  box()->setIsMusicBg(true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(DataContainerTest, MusicSwitchedOnStartsTheScreenMusicThatWasHeldBack) {
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  folders_.writeResource("res/music/back.mp3", "x");
  // Here the switch is off before any track is asked for, so there is nothing to resume. Turning
  // it on has to start the track that was requested in the meantime.
  box()->setIsMusicBg(false);
  PlayMusicMgr::GetSingletonPtr()->PlayMusicByType(PlayMusicMgr::MUSIC_BACK);
  ASSERT_FALSE(audio.isBackgroundMusicPlaying());
  box()->setIsMusicBg(true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(DataContainerTest, DeferredKeyQueue) {
  EXPECT_EQ(box()->getTestId(), 0);
  box()->addTest(msgkey::kLevelUp);
  box()->addTest(msgkey::kAltarGuide);
  // Keys come out in the order they were added, and 0 means that nothing is waiting, so 0 itself
  // is no usable key.
  EXPECT_EQ(box()->getTestId(), 184);
  EXPECT_EQ(box()->getTestId(), 188);
  EXPECT_EQ(box()->getTestId(), 0);
  box()->addTest(7);  // queued after everything was read: still delivered
  EXPECT_EQ(box()->getTestId(), 7);
  box()->clearTest();
  box()->addTest(5);
  EXPECT_EQ(box()->getTestId(), 5);
  EXPECT_EQ(box()->getTestId(), 0);
}

TEST_F(DataContainerTest, StageRanksAndCounters) {
  // A stage with the full rank of 3 is not stored; the list holds stages that can still be
  // improved.
  box()->addTask(201, 3);
  EXPECT_TRUE(box()->getTask().empty());
  box()->addTask(201, 2);
  // A worse result does not lower the stored rank, so it stays 2, and the unknown stage 999 is
  // ignored. The first rank of 3 is still open until 201 reaches it.
  box()->cliectChangeTask(201, 1);
  EXPECT_EQ(box()->getTask()[0].rank, 2);
  box()->cliectChangeTask(999, 1);
  EXPECT_TRUE(box()->isFirstThreeStart(201));
  box()->cliectChangeTask(201, 3);
  EXPECT_FALSE(box()->isFirstThreeStart(201));

  box()->addTaskCounter(201, 3);
  // The last argument picks the direction: 0 subtracts and 1 adds. The counter goes 3 - 2 = 1,
  // then 1 + 1 = 2, then 2 - 2 = 0, at which point the entry is removed.
  box()->changeTaskCounter(201, 2, 0);
  EXPECT_EQ(box()->getTaskCounterByType(201), 1);
  box()->changeTaskCounter(201, 1, 1);
  box()->changeTaskCounter(201, 2, 0);
  EXPECT_TRUE(box()->getTaskCounter().empty());
  EXPECT_EQ(box()->getTaskCounterByType(201), 1);  // no counter reads 1
  // Adding to a stage without a counter creates one with just the added amount, 4, not 1 + 4. The
  // unknown direction 7 then leaves it alone.
  box()->changeTaskCounter(202, 4, 1);
  EXPECT_EQ(box()->getTaskCounterByType(202), 4);
  box()->changeTaskCounter(202, 4, 7);
  EXPECT_EQ(box()->getTaskCounterByType(202), 4);

  box()->addTaskDrink(2, 1);
  box()->addTaskDrink(2, 2);
  // Both entries have type 2, but one call removes just the first of them, leaving the one with
  // num 2.
  box()->removeTaskDrink(2);
  ASSERT_EQ(box()->getTaskDrink().size(), 1u);
  EXPECT_EQ(box()->getTaskDrink()[0].num, 2);
  box()->clearTaskAll();
  EXPECT_TRUE(box()->getTaskDrink().empty());
}

TEST_F(DataContainerTest, FightResultsKeepGiftsOnlyForAWin) {
  game::m_tasks_create won;
  won.mutable_battle()->set_rank(2);
  for (int i = 0; i < 2; ++i) {
    game::Gift* g = won.add_gifts();
    g->set_gift_type(2001 + i);
    g->set_id("g" + std::to_string(i));
  }
  box()->setFightResultData(won);
  EXPECT_EQ(box()->getFightResultData().result, 2);
  EXPECT_EQ(box()->getFightResultData().giftNum, 2);
  ASSERT_EQ(box()->getGiftData().size(), 2u);
  EXPECT_EQ(box()->getGiftData()[1].uniqueId, "g1");
  // The message sets no level, and the stored gift reads as level 1.
  EXPECT_EQ(box()->getGiftData()[1].level, 1);

  // The copy still carries both gifts and differs only in its rank of 0, so it is the rank that
  // decides whether gifts are kept.
  game::m_tasks_create lost = won;
  lost.mutable_battle()->set_rank(0);
  box()->setFightResultData(lost);
  EXPECT_EQ(box()->getFightResultData().result, 0);
  EXPECT_EQ(box()->getFightResultData().giftNum, 0) << "no count left over from the won fight";
  EXPECT_TRUE(box()->getGiftData().empty());

  game::m_tasks_create noBattle;
  box()->setFightResultData(noBattle);
  EXPECT_EQ(box()->getFightResultData().result, 0);
}

TEST_F(DataContainerTest, BattleReportIsOwned) {
  // The container takes over the report, so the caller must not delete it. Setting another report,
  // or null, gives up the one before.
  box()->setBattleReport(new game::BattleReport(), 2);
  box()->setBattleReport(new game::BattleReport(), 3);  // the first is freed (leak check)
  EXPECT_EQ(box()->getBattleReportRank(), 3);
  box()->setBattleReport(nullptr, 0);
  EXPECT_EQ(box()->getBattleReport(), nullptr);
  box()->setBattleReport(new game::BattleReport(), 1);  // freed with the container
}

TEST_F(DataContainerTest, MailRelationsAndCopies) {
  game::m_messages_index mail;
  for (int i = 1; i <= 2; ++i) {
    game::Message* m = mail.add_messages();
    m->set_id(i);
    m->set_sender_id("s");
    m->set_content("hello");
    m->set_message_type(1);
    m->set_gift_type(0);
    m->set_open(0);
    m->set_timestamp(100 + i);
  }
  box()->addMessageData(mail);
  // The first argument is the message's identifier, not its position: 2 is the second entry, at
  // index 1.
  box()->changeMessOpen(2, 1);
  std::vector<MessagesData> copy = box()->getMessageData();
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy[1].open, 1);
  EXPECT_EQ(copy[1].timestamp, 102);
  copy[0].content = "changed";
  EXPECT_EQ(box()->getMessageData()[0].content, "hello");  // copies do not reach back
  // A copy starts with its own single reference and does not inherit the count of its source.
  EXPECT_EQ(copy[0].getReferenceCount(), 1u);

  game::m_relations_index rel;
  for (const char* name : {"a", "b"}) {
    game::Relation* r = rel.add_users();
    r->set_id(name);
    r->set_name(name);
    r->set_level(3);
  }
  game::Relation* e = rel.add_enemies();
  e->set_id("x");
  e->set_name("x");
  e->set_level(9);
  e->set_type(2);
  box()->addRelationsUser(rel);
  // Index 5 is out of range and ignored. Index 0 removes "a", so "b" moves to the front, and the
  // enemies are untouched.
  box()->RemoverelationsDatabyindex(5);
  box()->RemoverelationsDatabyindex(0);
  relationsData snapshot = box()->getRelationsUser();
  ASSERT_EQ(snapshot.users.size(), 1u);
  EXPECT_EQ(snapshot.users[0].name, "b");
  EXPECT_EQ(snapshot.enemies[0].type, 2);

  game::m_relations_search found;
  *found.add_users() = rel.users(0);
  box()->addAllFriead(found);
  EXPECT_EQ(box()->getAllFriead().size(), 1u);

  box()->setRenownData(23001, "r", 60, 3);
  box()->setRenownDataCurrent(23001, "r", 50, 2);
  Gift before = box()->getRenowData_current()[0];
  Gift assigned;
  // Assignment is tested apart from copy construction, as it too must leave the reference count
  // alone. The 50 shows that the current value is kept separately from the 60.
  assigned = before;
  EXPECT_EQ(assigned.count, 50);
  EXPECT_EQ(assigned.getReferenceCount(), 1u);
  box()->clearRenownData();
  EXPECT_TRUE(box()->getRenowData().empty());
  EXPECT_EQ(before.uniqueId, "r");
}

}  // namespace
}  // namespace records_test
