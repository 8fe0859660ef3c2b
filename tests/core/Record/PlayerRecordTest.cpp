/*
 * Exercises the player's record through its whole life: filled by login and sync replies, changed
 * by rewards and presents, and torn down at logout. Rewards go in as game::Gift messages, whose
 * identifier decides which list or counter changes, and the results are read back from the record,
 * the DataContainer and the published keys. Heroes hold plain pointers to pieces that the record
 * keeps, so several tests check that removals and hero changes leave no slot pointing at a deleted
 * piece. The record, the message centre, the client and the channel SDK are shared by the whole
 * process, so tests that replace or fill them also reset them.
 */
#include "RecordFixture.h"
#include "core/Common/GameReset.h"
#include "core/Net/Client.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/Consumable.h"
#include "core/Record/Defence.h"
#include "core/Record/Ghost.h"
#include "core/Record/Helper.h"
#include "core/Record/Hero.h"
#include "core/Record/Horse.h"
#include "core/Record/Ornament.h"
#include "core/Record/Skill.h"
#include "core/Record/Weapon.h"
#include "device/sdk/ScriptedChannelSdk.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"
#include "protobuf/login.pb.h"

namespace records_test {
namespace {

// Leaves the identifier field unset when no id is given, so stackable rewards and currencies look
// different from pieces that carry a unique id.
game::Gift gift(int type, int num = 1, int level = 1, const std::string& id = std::string()) {
  game::Gift g;
  g.set_gift_type(type);
  g.set_num(num);
  g.set_level(level);
  if (!id.empty()) g.set_id(id);
  return g;
}

class PlayerRecordTest : public RecordTest {
 protected:
  // Fetched anew on each call because some tests destroy the record halfway; a stored pointer
  // would dangle after that.
  PlayerRecord* rec() { return PlayerRecord::GetSingletonPtr(); }
  DataContainer* box() { return DataContainer::getInstance(); }

  // Reads keys until 0, which marks the end of the queue. Draining does not empty it: the next
  // drain starts again with the same keys until clearTest is called.
  std::vector<int> drainQueue() {
    std::vector<int> keys;
    for (int k = box()->getTestId(); k != 0; k = box()->getTestId()) keys.push_back(k);
    return keys;
  }

  // Builds a hero on the heap and hands it to the record, so tests must not delete it. Line-up
  // positions start at 1, since 0 means the reserve; the position also decides the place numbers
  // of worn pieces.
  Hero* lineUpHero(int id, int position, int level = 1) {
    auto* h = new Hero();
    h->SetID(id);
    h->SetLevel(level);
    h->SetPosition(position);
    h->SetOrderable(position);
    rec()->AddHero(h);
    return h;
  }
};

TEST_F(PlayerRecordTest, FreshRecordAndGuardedCounters) {
  PlayerRecord* r = rec();
  EXPECT_EQ(r->getLevel(), 1);
  EXPECT_EQ(r->getBeat(), 1);
  // Reading the beat advances it, so two reads in a row give 1 and then 2.
  EXPECT_EQ(r->getBeat(), 2);
  r->setGoldNum(-5);
  // A negative amount is stored as zero.
  EXPECT_EQ(r->getGoldNum(), 0);
  EXPECT_EQ(r->getRenowns(), nullptr);
  r->CountRenown();  // no list yet: the total stays
  EXPECT_EQ(r->getRenown(), 0);
}

// The three reply types share no base used here but have the same setter names, so one template
// fills them all with identical values and a single check can serve them.
template <class Msg>
Msg sessionReply() {
  Msg m;
  m.set_id("u-42");
  m.set_name("Lin");
  m.set_newbie_step(16);
  m.set_level(7);
  m.set_exp(900);
  m.set_silver(300);
  m.set_gold(25);
  m.set_strength(28);
  m.set_combat(11);
  m.set_vip(2);
  m.set_renown(80);
  m.set_task_type(0);
  m.set_rank(5);
  m.set_remain_award(1);
  m.set_strength_seconds(600);
  m.set_combat_seconds(700);
  m.set_attack_exp(1);
  m.set_defense_exp(2);
  m.set_force_exp(3);
  m.set_blood_exp(4);
  m.set_token("tok");
  m.set_invite_code("INV");
  m.set_be_invited_code("BY");
  m.set_wid("wb");
  m.set_vip_days(9);
  return m;
}

TEST_F(PlayerRecordTest, SessionRepliesFillTheRecord) {
  // Some values are changed on the way in: newbie step 16 reads back as 17 and task type 0 as 1.
  // The getter names also mislead: strength (28) comes out of getFightPowerNum and combat (11) out
  // of getPowerNUm.
  auto check = [](PlayerRecord* r) {
    EXPECT_EQ(r->getID(), "u-42");
    EXPECT_EQ(r->getName(), "Lin");
    EXPECT_EQ(r->getNewbie(), 17);
    EXPECT_EQ(r->getLevel(), 7);
    EXPECT_EQ(r->getExperienceNum(), 900);
    EXPECT_EQ(r->getCoinNum(), 300);
    EXPECT_EQ(r->getGoldNum(), 25);
    EXPECT_EQ(r->getFightPowerNum(), 28);
    EXPECT_EQ(r->getPowerNUm(), 11);
    EXPECT_EQ(r->getVipLevel(), 2);
    EXPECT_EQ(r->getRenown(), 80);
    EXPECT_EQ(r->getTaskType(), 1);
    EXPECT_EQ(r->getAward(), 1);
    EXPECT_EQ(r->getStrength_seconds(), 600);
    EXPECT_EQ(r->getCombat_seconds(), 700);
    // Packs the four altar values into one number, 1*1000 + 2*100 + 3*10 + 4 = 1234, so swapping
    // any two of them changes the result.
    EXPECT_EQ(r->getAttackExp() * 1000 + r->getDefenseExp() * 100 + r->getForceExp() * 10 + r->getHpExp(),
              1234);
    EXPECT_EQ(r->getToken(), "tok");
    EXPECT_EQ(r->getInvite_code(), "INV");
    EXPECT_EQ(r->getBe_invited_code(), "BY");
    EXPECT_EQ(r->getWeibo(), "wb");
  };
  rec()->setSessionData(sessionReply<game::m_sessions_create>());
  check(rec());
  EXPECT_EQ(rec()->getVip_days(), 9);

  // Starts from an empty record; otherwise the values of the first reply would satisfy the check
  // even if the second reply filled nothing.
  PlayerRecord::destroyInstance();
  rec()->setSessionData(sessionReply<game::m_trails_create>());
  check(rec());
  EXPECT_EQ(rec()->getVip_days(), 9);

  // A re-sync leaves the VIP days; other values follow the server (newbie 5 stays 5).
  auto sync = sessionReply<game::m_users_sync>();
  sync.set_vip_days(1);
  sync.set_newbie_step(5);
  sync.set_task_type(305);
  rec()->setSessionData(sync);
  EXPECT_EQ(rec()->getVip_days(), 9);
  EXPECT_EQ(rec()->getNewbie(), 5);
  EXPECT_EQ(rec()->getTaskType(), 305);
}

// Every reward range: what addToRecord changes, and which keys it publishes.
TEST_F(PlayerRecordTest, RewardsByIdentifierRange) {
  // One row per kind of reward. The check gets the record after the reward was added, and keys
  // lists the published keys in order; an empty list demands that neither watched key was sent.
  struct Case {
    const char* what;
    game::Gift g;
    std::function<void(PlayerRecord*)> check;
    std::vector<int> keys;
  };
  const std::vector<Case> cases = {
      {"new soul stack",
       gift(2, 5, 1, "soul-a"),
       [](PlayerRecord* r) {
         // A failed ASSERT leaves only this lambda, so the key comparison and the remaining rows
         // still run.
         ASSERT_NE(r->GetGhostByType(2), nullptr);
         EXPECT_EQ(r->GetGhostByType(2)->getCount(), 5);
         EXPECT_EQ(r->GetGhostByType(2)->getUniqueId(), "soul-a");
       },
       {}},
      {"skill with experience of its level",
       gift(1001, 1, 3, "sk-1"),
       [](PlayerRecord* r) {
         ASSERT_EQ(r->GetSkillNum(), 1);
         Skill* s = r->getSkillByUniqueId("sk-1");
         ASSERT_NE(s, nullptr);
         EXPECT_EQ(s->getLevel(), 3);
         EXPECT_EQ(s->getExp(), static_cast<float>(Helper::getExpForSkill(3, 3)));
       },
       {}},
      {"weapon",
       gift(2001, 1, 3, "w-1"),
       [](PlayerRecord* r) {
         ASSERT_NE(r->GetWeaponByUniqueId("w-1"), nullptr);
         // The piece's own value is a whole number, 15, although the hero's sum in the hero tests
         // counts 15.9 for the same weapon at level 3.
         EXPECT_EQ(r->GetWeaponByUniqueId("w-1")->GetDstValue(), 15);
       },
       {}},
      {"armour",
       gift(3001, 1, 2, "d-1"),
       [](PlayerRecord* r) { EXPECT_EQ(r->GetDefenceByUniqueId("d-1")->getLevel(), 2); },
       {}},
      {"horse", gift(4001, 1, 1, "h-1"), [](PlayerRecord* r) { EXPECT_EQ(r->GetHorseNum(), 1); }, {}},
      {"ornament", gift(5001, 1, 1, "o-1"), [](PlayerRecord* r) { EXPECT_EQ(r->GetOrnamentNum(), 1); }, {}},
      {"consumable",
       gift(6001, 4),
       [](PlayerRecord* r) {
         ASSERT_NE(r->getConsumableByType(6001), nullptr);
         EXPECT_EQ(r->getConsumableByType(6001)->getCount(), 4);
         EXPECT_EQ(r->getConsumableByType(6001)->getStar(), 7);
       },
       {}},
      {"silver",
       gift(21001, 40),
       [](PlayerRecord* r) { EXPECT_EQ(r->getCoinNum(), 40); },
       {msgkey::kPlayerChanged}},
      {"gold",
       gift(21002, 9),
       [](PlayerRecord* r) { EXPECT_EQ(r->getGoldNum(), 9); },
       {msgkey::kPlayerChanged}},
      {"strength",
       gift(21003, 3),
       [](PlayerRecord* r) { EXPECT_EQ(r->getFightPowerNum(), 3); },
       {msgkey::kPlayerChanged}},
      {"combat",
       gift(21004, 2),
       [](PlayerRecord* r) { EXPECT_EQ(r->getPowerNUm(), 2); },
       {msgkey::kPlayerChanged}},
      {"experience",
       gift(21005, 10),
       [](PlayerRecord* r) { EXPECT_EQ(r->getExperienceNum(), 10); },
       {msgkey::kPlayerChanged, msgkey::kExpChanged}},
      // Only the envelope's presents apply VIP levels and renown lines (see applyPresents).
      {"vip level", gift(21006, 1, 5), [](PlayerRecord* r) { EXPECT_EQ(r->getVipLevel(), 0); }, {}},
      {"renown line", gift(23001, 50, 2), [](PlayerRecord* r) { EXPECT_EQ(r->getRenowns(), nullptr); }, {}},
      {"picture-only id",
       gift(7001, 3),
       [](PlayerRecord* r) { EXPECT_EQ(r->getConsumableList().size(), 0u); },
       {}},
      {"fragment", gift(9001, 3), [](PlayerRecord* r) { EXPECT_EQ(r->GetSkillNum(), 0); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The order matters: the old record goes first, then the message centre is purged, and only
    // then is the recorder created, so it hears this row's keys and nothing left from the row
    // before. The next rec() call builds the new record.
    PlayerRecord::destroyInstance();
    MessageCenter::purge();
    KeyRecorder keys({msgkey::kPlayerChanged, msgkey::kExpChanged});
    rec()->addToRecord(c.g);
    c.check(rec());
    EXPECT_EQ(keys.keys(), c.keys);
  }
}

TEST_F(PlayerRecordTest, RewardsMergeIntoExistingStacks) {
  rec()->addToRecord(gift(2, 5, 1, "soul-a"));
  // Stacks are matched by type and not by unique id, so 5 + 3 souls end up in one stack of 8.
  rec()->addToRecord(gift(2, 3, 1, "ignored"));
  EXPECT_EQ(rec()->getGhostList().size(), 1u);
  EXPECT_EQ(rec()->GetGhostByType(2)->getCount(), 8);

  rec()->addToRecord(gift(6002, 1));
  rec()->addToRecord(gift(6001, 1));
  auto* more = new Consumable(6001);
  more->setCount(2);
  // The record takes the object over, and after a merge it no longer exists, so more must not be
  // used below this call.
  rec()->addConsumable(more);  // merged and deleted
  ASSERT_EQ(rec()->getConsumableList().size(), 2u);
  EXPECT_EQ(rec()->getConsumableList()[0]->getType(), 6002);  // star 21 before star 7
  EXPECT_EQ(rec()->getConsumableByType(6001)->getCount(), 3);
  // The number is a change, not a new total: 3 - 1 leaves 2, then 2 - 2 leaves 0, and a stack that
  // reaches zero is taken out of the list.
  EXPECT_EQ(rec()->setConsumableNum(6001, -1), 2);
  EXPECT_EQ(rec()->setConsumableNum(6001, -2), 0);
  EXPECT_EQ(rec()->getConsumableByType(6001), nullptr);

  rec()->addGhost(new Ghost("empty", 3, 0));  // refused
  EXPECT_EQ(rec()->GetGhostByType(3), nullptr);
}

TEST_F(PlayerRecordTest, RemovingRewards) {
  PlayerRecord* r = rec();
  r->addToRecord(gift(2, 5, 1, "soul"));
  r->addToRecord(gift(2001, 1, 1, "w-1"));
  r->addToRecord(gift(1002, 1, 1, "sk-1"));
  r->addToRecord(gift(6001, 3));
  r->setCoinNum(50);
  r->setGoldNum(10);

  r->removeFromRecord(gift(2, 2));
  EXPECT_EQ(r->GetGhostByType(2)->getCount(), 3);
  r->removeFromRecord(gift(2, 3));
  EXPECT_EQ(r->GetGhostByType(2), nullptr);
  // Pieces are removed by unique id. The type alone matches the weapon held, but with an unknown
  // id nothing may be removed.
  r->removeFromRecord(gift(2001, 1, 1, "stale"));
  EXPECT_EQ(r->GetWeaponNum(), 1);
  r->removeFromRecord(gift(2001, 1, 1, "w-1"));
  EXPECT_EQ(r->GetWeaponNum(), 0);
  r->removeFromRecord(gift(1002, 1, 1, "sk-1"));
  EXPECT_EQ(r->GetSkillNum(), 0);
  // Taking more than is held, 5 out of 3, drops the stack instead of leaving a negative count.
  r->removeFromRecord(gift(6001, 5));
  EXPECT_EQ(r->getConsumableByType(6001), nullptr);
  r->removeFromRecord(gift(21001, 20));
  EXPECT_EQ(r->getCoinNum(), 30);
  // Gold stops at zero as well: 10 - 25 gives 0.
  r->removeFromRecord(gift(21002, 25));
  EXPECT_EQ(r->getGoldNum(), 0);
}

// The hero's slots point at objects the record deletes, so both ways of removal, one piece by its
// id and all skills at once, have to clear the slot too. The recalculation at the end would read
// freed memory if a slot were left, and it must return to the bare level 1 attack of 40.
TEST_F(PlayerRecordTest, RemovingAWornPieceEmptiesTheHeroSlot) {
  Hero* hero = lineUpHero(1, 1);
  auto* w = new Weapon(2001);
  w->setUniqueId("w");
  auto* s = new Skill(1002);
  s->setUniqueId("s");
  rec()->AddWeapon(w);
  rec()->AddSkill(s);
  hero->SetWeapon(w);
  hero->SetSkill(s, 1, true);
  rec()->removeFromRecord(gift(2001, 1, 1, "w"));
  rec()->RemoveAllSkill();
  EXPECT_EQ(hero->GetWeapon(), nullptr);
  EXPECT_EQ(hero->GetSkill(1), nullptr);
  hero->CalcDestValue();  // must not touch the deleted pieces
  EXPECT_EQ(hero->GetDestAttack(), 40);
}

TEST_F(PlayerRecordTest, PresentsApplyVipGoldAndRenownLines) {
  // The record starts with one renown line of 50 at level 2 and VIP 3, so that the presents below
  // meet both a held and a new line, and a VIP level lower than the current one.
  game::m_renowns_index held;
  auto* base = held.add_renowns();
  base->set_renown_type(23001);
  base->set_level(2);
  base->set_num(50);
  base->set_upgrade_need(0);
  base->set_upgrade_num(0);
  rec()->setRenowns(held);
  rec()->setVipLevel(3);

  game::m_message env;
  *env.add_presents() = gift(21006, 1, 2);  // lower VIP: ignored
  *env.add_presents() = gift(21002, 50);
  *env.add_presents() = gift(23002, 10, 1);     // level 1: appended
  *env.add_presents() = gift(23001, 60, 3);     // held type above level 1: updated in place
  *env.add_presents() = gift(2001, 1, 1, "w");  // left to the typed reply
  // The second argument is the number of the reply that carried the presents. It matters for the
  // gold: with 104 the 50 gold also shows in getDaGold, while with 301 further down that value
  // stays as it was.
  rec()->applyPresents(env.presents(), 104);

  EXPECT_EQ(rec()->getVipLevel(), 3);
  EXPECT_EQ(rec()->getGoldNum(), 50);
  EXPECT_EQ(box()->getUPLevelGold(), 50);
  EXPECT_EQ(box()->getDaGold(), 50);
  EXPECT_TRUE(box()->getRenown());
  EXPECT_EQ(rec()->getRenowns()->renowns_size(), 2);
  EXPECT_EQ(rec()->getRenownByType(23001)->num(), 60);
  EXPECT_EQ(rec()->getRenownByType(23001)->level(), 3);
  EXPECT_EQ(rec()->getRenown(), 66);  // 60 + 60 * 10 / 100
  EXPECT_EQ(rec()->GetWeaponNum(), 0);
  // The two lists run side by side in the order of the presents: entry 0 is the appended 23002,
  // entry 1 the held 23001, with 50 before and 60 after.
  ASSERT_EQ(box()->getRenowData_current().size(), 2u);
  EXPECT_EQ(box()->getRenowData_current()[1].count, 50);  // before-value of the held line
  EXPECT_EQ(box()->getRenowData()[1].count, 60);

  // Another reply: the flag is cleared; a VIP raise applies; gold is not login gold.
  game::m_message next;
  *next.add_presents() = gift(21006, 1, 5);
  *next.add_presents() = gift(21002, 5);
  // Five is above the held VIP 3, so it applies this time. This reply has no renown line, so the
  // lists of the previous one must be gone too.
  rec()->applyPresents(next.presents(), 301);
  EXPECT_FALSE(box()->getRenown());
  EXPECT_EQ(rec()->getVipLevel(), 5);
  EXPECT_EQ(box()->getDaGold(), 50);
  EXPECT_TRUE(box()->getRenowData().empty());
}

// 23001 and 23003 count in full, while 23002, 23010 and 23022 are percentages of the 23001 amount:
// 10% of 50 is 5, 20% is 10, and 3% is 1.5, cut to 1. The total is 73. The percentages do not
// build on each other or on the 7 from 23003.
TEST_F(PlayerRecordTest, CountRenownScalesTheBonusTypes) {
  game::m_renowns_index list;
  for (auto [type, num] :
       {std::pair<int, int>{23001, 50}, {23002, 10}, {23003, 7}, {23010, 20}, {23022, 3}}) {
    auto* r = list.add_renowns();
    r->set_renown_type(type);
    r->set_level(1);
    r->set_num(num);
    r->set_upgrade_need(0);
    r->set_upgrade_num(0);
  }
  rec()->setRenowns(list);
  rec()->CountRenown();
  EXPECT_EQ(rec()->getRenown(), 50 + 5 + 7 + 10 + 1);
}

TEST_F(PlayerRecordTest, LevelUpsOneAtATimeWithQueuedKeys) {
  // The raw pointer is kept for reading the recorded calls, since GameProxy takes over ownership.
  // The SDK that was installed before is held so it can be put back at the end.
  auto* sdk = new device::ScriptedChannelSdk();
  std::unique_ptr<device::ChannelSdk> previous = GameProxy::install(std::unique_ptr<device::ChannelSdk>(sdk));
  PlayerRecord::setRoleReportContext("chan-7", "s1", "First \"Server\"");
  PlayerRecord* r = rec();
  r->setName("Lin");
  r->setLevel(3);
  // Experience is a running total over all levels, not the amount within the current one, so the
  // start of level 3 is everything needed to finish levels 1 and 2.
  r->setExperienceNum(Helper::getAllLeveExpForPlayer(2));  // start of level 3
  r->setPowerNUm(15);
  r->setFightPowerNum(10);
  const int toLevel5 = Helper::getTotalExpForPlayer(3) + Helper::getTotalExpForPlayer(4);

  // The gain is enough for level 5, yet one call raises the level only once, to 4. The next call,
  // with a single point more, finds the second threshold already passed and goes to 5.
  r->addToRecord(gift(21005, toLevel5 + 1));  // crosses two thresholds
  EXPECT_EQ(r->getLevel(), 4);
  EXPECT_TRUE(box()->isPlayerUpLv());
  EXPECT_EQ(r->getPowerNUm(), 15);
  EXPECT_EQ(r->getFightPowerNum(), 30);
  EXPECT_EQ(drainQueue(), (std::vector<int>{184}));

  r->addToRecord(gift(21005, 1));
  EXPECT_EQ(r->getLevel(), 5);
  EXPECT_EQ(drainQueue(), (std::vector<int>{184, 188}));  // the queue keeps what was read
  // Without this the next drain would return 184 and 188 again and hide that the third gain queues
  // nothing.
  box()->clearTest();

  r->addToRecord(gift(21005, 1));
  EXPECT_EQ(r->getLevel(), 5);
  // The flag describes the latest gain only: a gain without a level-up takes it back.
  EXPECT_FALSE(box()->isPlayerUpLv());
  EXPECT_EQ(drainQueue(), std::vector<int>{});
  // The three gains were toLevel5 + 1, 1 and 1, and none of that experience is used up by the
  // level-ups.
  EXPECT_EQ(r->getExperienceNum(), Helper::getAllLeveExpForPlayer(2) + toLevel5 + 3);

  // The channel SDK got one role report per level-up, built before the level changed.
  std::vector<std::string> reports;
  // Other SDK calls may be recorded as well, so only the role reports are picked out; the text is
  // the first argument.
  for (const auto& call : sdk->calls())
    if (call.op == "SetExtRoleData") reports.push_back(call.args.at(0));
  ASSERT_EQ(reports.size(), 2u);
  // The first report still says level 3 although the player is at 4 by then, and the quotes in the
  // zone name have to arrive escaped for the text to stay valid JSON.
  EXPECT_EQ(
      reports[0],
      "{\"_id\":\"levelUp\",\"roleId\":\"chan-7\",\"roleName\":\"Lin\",\"roleLevel\":3,\"zoneId\":\"s1\","
      "\"zoneName\":\"First \\\"Server\\\"\",\"balance\":0,\"vip\":0,\"partyName\":\"A839\"}");
  EXPECT_NE(reports[1].find("\"roleLevel\":4"), std::string::npos);

  // Once a server is chosen on the client, the report names it.
  game::m_server chosen;
  chosen.set_id("s9");
  chosen.set_name("Ninth");
  // The chosen server takes the place of the zone set through setRoleReportContext. The text is
  // built before the client is purged, which keeps the choice from reaching other tests.
  Client::getInstance()->setSelectedServer(&chosen);
  const std::string report = r->GetInfoJson("enterServer");
  Client::purge();
  EXPECT_NE(report.find("\"_id\":\"enterServer\""), std::string::npos);
  EXPECT_NE(report.find("\"zoneId\":\"s9\",\"zoneName\":\"Ninth\""), std::string::npos);

  // Putting the previous SDK back releases the scripted one, so sdk must not be used after this
  // line. The empty context keeps the zone values from later tests.
  GameProxy::install(std::move(previous));
  PlayerRecord::setRoleReportContext("", "", "");
}

// Level 61 has no next threshold to compare with, so even a large gain must leave the level alone.
TEST_F(PlayerRecordTest, NoLevelBeyondTheExperienceTable) {
  rec()->setLevel(61);
  rec()->addPlayerExp(1000);
  EXPECT_EQ(rec()->getLevel(), 61);
}

TEST_F(PlayerRecordTest, HeroExperienceRaisesLevelsAndPotential) {
  rec()->setLevel(1);
  Hero* young = lineUpHero(1, 1, 1);  // star 3: thresholds (exp * 2) / 4 -> 20, 50, 90
  Hero* capped = lineUpHero(2, 2, 3);
  // Unlike the player, a hero can climb several levels in one gain: 55 passes 20 and 50 but not
  // 90, so the young hero goes from level 1 to 3 and gains 30 potential. The capped hero does not
  // even collect the experience.
  rec()->addHeroExp(55);
  EXPECT_EQ(young->GetLevel(), 3);
  EXPECT_EQ(young->GetPotential(), 30);
  EXPECT_EQ(capped->GetExp(), 0);  // level 3 is 3 x the player level
}

// The arguments are identifier, count and level. For a piece the level has to match exactly, and
// asking for a count of zero is answered with false; for stacks and currencies the held amount
// must reach the count.
TEST_F(PlayerRecordTest, HasItemCountsOnlyBagPieces) {
  Hero* hero = lineUpHero(1, 1);
  rec()->addToRecord(gift(2001, 1, 3, "w"));
  EXPECT_TRUE(rec()->hasItem(2001, 1, 3));
  EXPECT_FALSE(rec()->hasItem(2001, 1, 2));
  EXPECT_FALSE(rec()->hasItem(2001, 0, 3));
  // The weapon stays in the record's list but is now worn, so it no longer counts as available.
  hero->SetWeapon(rec()->GetWeaponByUniqueId("w"));
  EXPECT_FALSE(rec()->hasItem(2001, 1, 3));

  rec()->addToRecord(gift(3, 4, 1, "soul"));
  rec()->addToRecord(gift(6001, 2));
  rec()->setCoinNum(10);
  rec()->setGoldNum(5);
  EXPECT_TRUE(rec()->hasItem(3, 4, 1));
  EXPECT_FALSE(rec()->hasItem(3, 5, 1));
  EXPECT_TRUE(rec()->hasItem(6001, 2, 1));
  EXPECT_TRUE(rec()->hasItem(21001, 10, 1));
  EXPECT_FALSE(rec()->hasItem(21002, 6, 1));
  EXPECT_FALSE(rec()->hasItem(21003, 1, 1));

  // A soul identifier answers with the star of its hero: 1 gives 3, the star that hero 1 has in
  // the table.
  for (auto [id, star] : {std::pair<int, int>{1, 3},
                          {1003, 5},
                          {2002, 5},
                          {4001, 4},
                          {6002, 21},
                          {21001, 11},
                          {21002, 16},
                          {21003, 2},
                          {2999, 2}}) {
    EXPECT_EQ(rec()->getStarByType(id), star) << id;
  }
}

// Slot 0 holds a hero's own skill and stays with the hero; the weapon and the learned skills move
// to the incoming one. A hero may not hold the same skill twice, so a learned skill equal to the
// incoming hero's own goes to the bag instead.
TEST_F(PlayerRecordTest, ChangeHeroMovesSkillsAndEquipment) {
  Hero* out = lineUpHero(1, 2);  // own skill 1001
  out->SetSkill(0, 1001);
  auto* w = new Weapon(2001);
  auto* s1 = new Skill(1003);
  auto* s2 = new Skill(1002);  // the incoming hero's own skill identifier
  rec()->AddWeapon(w);
  rec()->AddSkill(s1);
  rec()->AddSkill(s2);
  out->SetWeapon(w);
  out->SetSkill(s1, 1, true);
  out->SetSkill(s2, 2, true);

  auto* in = new Hero();
  in->SetID(2);
  in->SetSkill(0, 1002);
  rec()->AddPackHero(in);

  // There must be an incoming hero; with none the call returns 0 and the line-up stays as it is.
  EXPECT_EQ(rec()->ChangeHero(nullptr, out), 0);
  EXPECT_EQ(rec()->ChangeHero(in, out), 1);
  EXPECT_EQ(in->GetPosition(), 2);
  EXPECT_EQ(out->GetPosition(), 0);
  EXPECT_EQ(in->GetWeapon(), w);
  // Places are numbered four to a position, 4*(position-1) + slot + 1: at position 2 the weapon
  // gets 4 + 0 + 1 = 5 and the skill in slot 1 gets 6.
  EXPECT_EQ(w->getPosition(), 5);
  EXPECT_EQ(in->GetSkill(1), s1);
  EXPECT_EQ(s1->getPosition(), 6);
  EXPECT_EQ(in->GetSkill(2), nullptr);  // the double of its own skill went to the bag
  EXPECT_EQ(s2->getPosition(), 0);
  EXPECT_EQ(out->GetWeapon(), nullptr);
  EXPECT_EQ(out->GetSkill(1), nullptr);
  // The two heroes trade places between the lists: the incoming one takes the line-up entry and
  // the outgoing one lands in the reserve.
  EXPECT_EQ(rec()->GetHero(0), in);
  EXPECT_EQ(rec()->GetPackHero(0), out);

  EXPECT_EQ(rec()->RemoveHero(in), 0);  // line-up heroes are not removed
  EXPECT_EQ(rec()->RemoveHero(out), 1);
  EXPECT_EQ(rec()->GetPackHeroNum(), 0);
}

// The incoming hero must be in the reserve, and the outgoing one, if given, in the line-up. A
// refused change has to leave both lists and the positions untouched, because a half-done swap
// would put one hero in two lists.
TEST_F(PlayerRecordTest, ChangeHeroRefusesHeroesThatAreNotWhereTheChangeExpects) {
  Hero* lined = lineUpHero(1, 1);
  Hero* other = lineUpHero(3, 2);
  auto* reserve = new Hero();
  reserve->SetID(2);
  rec()->AddPackHero(reserve);
  // Lives on the stack, so a record that took it in would later delete an object that never came
  // from new.
  Hero stranger;  // not in the record at all
  struct Case {
    const char* what;
    Hero* incoming;
    Hero* outgoing;
  };
  const Case cases[] = {
      {"a line-up hero coming in", other, lined},
      {"a line-up hero appended", lined, nullptr},
      {"a reserve hero going out", reserve, reserve},
      {"an unknown hero going out", reserve, &stranger},
      {"an unknown hero coming in", &stranger, lined},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rec()->ChangeHero(c.incoming, c.outgoing), 0) << c.what;
    EXPECT_EQ(rec()->GetHeroNum(), 2) << c.what;
    EXPECT_EQ(rec()->GetPackHeroNum(), 1) << c.what;
    EXPECT_EQ(lined->GetPosition(), 1) << c.what;
  }
  // A valid change still works after all the refusals, which shows that they left the record
  // usable.
  EXPECT_EQ(rec()->ChangeHero(reserve, lined), 1);
  EXPECT_EQ(rec()->GetPackHero(0), lined);
}

// A learned skill the outgoing hero built itself moves with its ownership: the incoming hero frees it
// exactly once (AddressSanitizer reports a use after free or a leak otherwise).
TEST_F(PlayerRecordTest, ChangeHeroCarriesASkillTheOutgoingHeroOwns) {
  Hero* out = lineUpHero(1, 1);
  // Given an identifier instead of a Skill object, the hero creates the skill itself; it never
  // enters the record's skill list, so the hero has to free it.
  ASSERT_TRUE(out->SetSkill(3, 1003));
  Skill* built = out->GetSkill(3);
  auto* in = new Hero();
  in->SetID(2);
  rec()->AddPackHero(in);
  ASSERT_EQ(rec()->ChangeHero(in, out), 1);
  EXPECT_EQ(in->GetSkill(3), built);
  EXPECT_EQ(built->getPosition(), 4);  // 4(1-1) + 3 + 1
  // The old slot must be empty; with the pointer left in both heroes, each destructor would free
  // the same skill.
  EXPECT_EQ(out->GetSkill(3), nullptr);
  in->CalcDestValue();                  // reads the moved skill
  EXPECT_EQ(in->GetDestDefence(), 54);  // 50 + 8% of 50 = 54
}

TEST_F(PlayerRecordTest, LogoutLeavesNothingPointingIntoTheRecord) {
  int resets = 0;
  bool recordGoneDuringReset = false;
  // The listener captures local variables by reference, so it has to be removed before the test
  // returns.
  const int hook = GameReset::addListener(GameReset::kLoginEnded, [&] {
    ++resets;
    // Uses peekInstance because GetSingletonPtr would create a new record here. Listeners must
    // already find no record, or they could pick up pointers into one that is being deleted.
    recordGoneDuringReset = PlayerRecord::peekInstance() == nullptr;
  });
  Hero* hero = lineUpHero(1, 1);
  rec()->addToRecord(gift(2001, 1, 1, "w"));
  hero->SetWeapon(rec()->GetWeaponByUniqueId("w"));
  rec()->setAttackExp(250);
  // Not added to the record, so destroying the record does not touch it.
  Hero standalone;  // a screen's copy of a hero outlives the record
  standalone.SetID(1);

  PlayerRecord::destroyInstance();
  EXPECT_EQ(resets, 1);
  EXPECT_TRUE(recordGoneDuringReset);
  EXPECT_EQ(PlayerRecord::peekInstance(), nullptr);
  // With the 250 attack experience still counted, two altar levels would add 3 each and show 46;
  // without a record the bare 40 remains.
  standalone.ConvertToString();  // reads no altar experience from a deleted record
  EXPECT_EQ(standalone.GetHeroDataString().attack, "40");
  PlayerRecord::destroyInstance();  // a second logout deletes nothing
  EXPECT_EQ(resets, 1);

  // Asking for the record after logout builds a new one, which must carry over neither heroes nor
  // altar experience.
  PlayerRecord* fresh = PlayerRecord::GetSingletonPtr();
  EXPECT_EQ(fresh->GetHeroNum(), 0);
  EXPECT_EQ(fresh->getAttackExp(), 0);
  GameReset::removeListener(hook);
}

}  // namespace
}  // namespace records_test
