// The screens' roads played by taps as zyn scripts against its own zyn-server, each on a fresh world:
// a returning player (seeded mid-game) goes from the main city through one screen's road and back,
// and the game's log names no missing file and no text its format left unfilled.
#include <gtest/gtest.h>


#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "tests/e2e/host/ZynRun.h"
#include "tests/support/TempFolders.h"

namespace {

std::string sourceDir() {
  const char* dir = std::getenv("ZYN_SOURCE_DIR");
  return dir ? dir : ".";
}

class HostScreenRoads : public ::testing::Test {
 protected:
  // On a port of its own, or on `port` (a second run on the same world meets the server the game
  // remembers at its address).
  zyntest::ProgramRun play(const std::string& script, const std::vector<std::string>& extra = {},
                           const std::string& user = "seed-midgame", int port = 0) {
    if (port == 0) port = zyntest::freePort();
    EXPECT_GT(port, 0);
    std::vector<std::string> args = {"--fast", "--user", user, "--port", std::to_string(port), "--data",
                                     folders.writable() + "data", "--script", sourceDir() + "/tests/e2e/host/" + script};
    args.insert(args.end(), extra.begin(), extra.end());
    return zyntest::runZyn(args, 400);
  }
  // The server's clock at the given second of today (UTC), for --clock.
  static std::string todayAt(int secondOfDay) {
    return std::to_string(static_cast<long long>(std::time(nullptr)) / 86400 * 86400 + secondOfDay);
  }
  // Every road's log names no missing file and no unfilled text.
  void TearDown() override { zyntest::expectCleanLog(folders.writable() + "data"); }
  tests::TempFolders folders;
};

TEST_F(HostScreenRoads, TheCampaignRoad) {
  // The seeded player has two strength points left: one fight, a sweep of one, then a refill.
  zyntest::ProgramRun run = play("campaign.zyn", {}, "seed-weary");
  ASSERT_EQ(run.status, 0) << run.output;
  // The stage was fought to the end of its battle, the result panel and a gift were seen, the sweep
  // listed its fights, the fight refused for lack of strength opened the purchase, which bought a
  // refill, and the road came back to the main city.
  EXPECT_NE(run.output.find("screen FightScene state 4"), std::string::npos);
  EXPECT_NE(run.output.find("pop-up FightResult"), std::string::npos);
  EXPECT_NE(run.output.find("pop-up ChuangGuanGift"), std::string::npos);
  EXPECT_NE(run.output.find("\"Experience gained\""), std::string::npos);
  const size_t purchase = run.output.find("pop-up BuyTiZhanlayer");
  EXPECT_NE(purchase, std::string::npos);
  const size_t bought = run.output.find("tapped shurBtn", purchase);
  ASSERT_NE(bought, std::string::npos);
  EXPECT_NE(run.output.find("\"10/30\"", bought), std::string::npos);  // ten points on the info board
  EXPECT_NE(run.output.rfind("screen SC_Main state 1"), std::string::npos);
}

TEST_F(HostScreenRoads, TheLineUpRoad) {
  zyntest::ProgramRun run = play("lineup.zyn");
  ASSERT_EQ(run.status, 0) << run.output;
  // The order was confirmed, the slot picker put a weapon on, a piece was sold for silver and the altar
  // took a hero.
  EXPECT_NE(run.output.find("screen SC_LineUp state 20"), std::string::npos);
  EXPECT_NE(run.output.find("screen SC_UpdateItem state 10"), std::string::npos);
  EXPECT_NE(run.output.find("screen SC_Zhuangbei state 11"), std::string::npos);
  EXPECT_NE(run.output.find("\"You received "), std::string::npos);
  EXPECT_NE(run.output.find("\"1 /100\""), std::string::npos);
  // A row's caption beside its stars reads as such, not as a level beside the piece's value.
  EXPECT_NE(run.output.find("\"Stars\""), std::string::npos);
  EXPECT_EQ(run.output.find("\"Level\" \":\""), std::string::npos);
  EXPECT_NE(run.output.rfind("screen SC_Main state 1"), std::string::npos);
}

TEST_F(HostScreenRoads, TheHeroesRoad) {
  zyntest::ProgramRun run = play("heroes.zyn");
  ASSERT_EQ(run.status, 0) << run.output;
  // A skill was fed from its item card; in hero management a hero was passed on, a re-roll kept and a
  // hero awakened to its second stage; the collection book opened on its heroes and a hero's and a
  // piece's card were seen; and the road came back to the main city through the menu bar.
  EXPECT_NE(run.output.find("screen SC_Skill state 30"), std::string::npos);
  EXPECT_NE(run.output.find("tapped warning_msg_sure"), std::string::npos);
  EXPECT_NE(run.output.find("screen SC_ChuanGong state 29"), std::string::npos);
  EXPECT_NE(run.output.find("tapped bt_chuangong"), std::string::npos);
  EXPECT_NE(run.output.find("screen SC_DianhuaResult state 24"), std::string::npos);
  EXPECT_NE(run.output.find("screen SC_Juexing state 25"), std::string::npos);
  EXPECT_NE(run.output.find("\"Stage: 2\""), std::string::npos);
  EXPECT_NE(run.output.find("screen sc_handbook state 31"), std::string::npos);
  EXPECT_NE(run.output.find("tapped equip_2001"), std::string::npos);
  EXPECT_NE(run.output.find("\"Bamboo Staff\""), std::string::npos);
  EXPECT_NE(run.output.rfind("screen SC_Main state 1"), std::string::npos);
}

TEST_F(HostScreenRoads, TheMarketAndSocialRoad) {
  zyntest::ProgramRun run = play("market-social.zyn");
  ASSERT_EQ(run.status, 0) << run.output;
  // A hero was recruited, the chat showed the posted line, the mail's gift pack was opened into its
  // reward card, the search found the seeded apprentice, the renown screen showed a track's detail,
  // and the road came back to the main city.
  EXPECT_NE(run.output.find("pop-up ZhaomuResultLayer"), std::string::npos);
  EXPECT_NE(run.output.find("screen SC_BaoGuo state 19"), std::string::npos);
  EXPECT_NE(run.output.find("\"Veteran:\" \"Hello from the road\""), std::string::npos);
  EXPECT_NE(run.output.find("\"A gift for you (Spring Festival). Contents: "), std::string::npos);
  EXPECT_NE(run.output.find("\"Bamboo Staff\" \"Count\" \"1\""), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\"Apprentice\""), std::string::npos);
  EXPECT_NE(run.output.find("screen SCWeiwang state 27"), std::string::npos);
  EXPECT_NE(run.output.find("pop-up WeiwangInfoLayer"), std::string::npos);
  EXPECT_NE(run.output.find("pop-up WeiwangListLayer"), std::string::npos);
  EXPECT_NE(run.output.rfind("screen SC_Main state 1"), std::string::npos);
}

TEST_F(HostScreenRoads, TheEventsRoad) {
  // The server's clock five minutes into the crusade's open hour (20:00 UTC).
  zyntest::ProgramRun run = play("events.zyn", {"--clock", todayAt(20 * 3600 + 300)});
  ASSERT_EQ(run.status, 0) << run.output;
  // Two arena fights, three siege rounds and their bonus, two attacks on the boss (the second paid), a
  // robbery won from the apprentice and the skill it completed, each fight watched to its end, and
  // back in the main city.
  EXPECT_NE(run.output.find("screen SC_Rank state 6"), std::string::npos);
  EXPECT_NE(run.output.find("screen SC_Weijiao state 26"), std::string::npos);
  EXPECT_NE(run.output.find("tapped btn_chose_1"), std::string::npos);
  EXPECT_NE(run.output.find("pop-up ZhengTaoOverLayer"), std::string::npos);
  EXPECT_NE(run.output.find("\"Damage dealt: "), std::string::npos);
  EXPECT_NE(run.output.find("\"Iron Monk\""), std::string::npos);  // the boss's side in the built battle
  EXPECT_NE(run.output.find("screen sc_fight_pskill state 33"), std::string::npos);
  EXPECT_NE(run.output.find("\"Owned: 4\""), std::string::npos);  // the robbed fragment completed the group
  EXPECT_NE(run.output.find("\"+ 240\""), std::string::npos);     // the skill made from it
  size_t battles = 0;
  for (const char* end : {"battle: won", "battle: lost"})
    for (size_t at = run.output.find(end); at != std::string::npos; at = run.output.find(end, at + 1)) ++battles;
  EXPECT_GE(battles, 8u);  // every fight ran to its end
  EXPECT_NE(run.output.rfind("screen SC_Main state 1"), std::string::npos);
}

TEST_F(HostScreenRoads, TheHeroManagementRoad) {
  zyntest::ProgramRun run = play("hero-management.zyn");
  ASSERT_EQ(run.status, 0) << run.output;
  // A reserve hero was passed on through the slot picker, a re-roll was kept (its five charms spent),
  // the hero given up came back from its souls, another one was awakened, and the road came back to
  // the main city.
  EXPECT_NE(run.output.find("screen SC_ChuanGong state 29"), std::string::npos);
  EXPECT_NE(run.output.find("screen SC_UpdateItem state 10"), std::string::npos);
  EXPECT_NE(run.output.find("screen SC_DianhuaResult state 24"), std::string::npos);
  EXPECT_NE(run.output.find("\"Re-roll charms: 0\""), std::string::npos);
  EXPECT_NE(run.output.find("tapped btn_zhaomu"), std::string::npos);
  EXPECT_NE(run.output.find("screen SC_Juexing state 25"), std::string::npos);
  EXPECT_NE(run.output.find("more souls to awaken"), std::string::npos);
  EXPECT_NE(run.output.rfind("screen SC_Main state 1"), std::string::npos);
}

TEST_F(HostScreenRoads, TheSiegeExchangeAndASecondDay) {
  // A run stopped at its bonus offers: one is exchanged for the run's stars.
  const int port = zyntest::freePort();
  zyntest::ProgramRun run = play("siege-exchange.zyn", {}, "seed-besieger", port);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("screen SC_DailyReward state 0"), std::string::npos);
  const size_t siege = run.output.find("screen SC_Weijiao state 26");
  ASSERT_NE(siege, std::string::npos);
  const size_t chosen = run.output.find("tapped btn_chose_1", siege);
  ASSERT_NE(chosen, std::string::npos);
  EXPECT_NE(run.output.find("\"Stars to spend: 6 of 9\"", chosen), std::string::npos);  // the first offer cost 3
  EXPECT_NE(run.output.rfind("screen SC_Main state 1"), std::string::npos);

  // The next day on the same world, the server's clock a day on: the day's first login reward again,
  // two cards of it for a second day in a row.
  const long long tomorrow = static_cast<long long>(std::time(nullptr)) + 86400;
  run = play("second-day.zyn", {"--clock", std::to_string(tomorrow)}, "seed-besieger", port);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("screen SC_DailyReward state 0"), std::string::npos);
  EXPECT_NE(run.output.find("tapped select1"), std::string::npos);
  EXPECT_NE(run.output.rfind("screen SC_Main state 1"), std::string::npos);
}

TEST_F(HostScreenRoads, TheFullBagRoad) {
  zyntest::ProgramRun run = play("full-bag.zyn", {}, "seed-hoarder");
  ASSERT_EQ(run.status, 0) << run.output;
  // The bag lists the full stacks; a treasure box was opened into what it held.
  EXPECT_NE(run.output.find("screen SC_BaoGuo state 19"), std::string::npos);
  EXPECT_NE(run.output.find("\"Count:99\""), std::string::npos);
  const size_t opened = run.output.find("tapped bag_use");
  ASSERT_NE(opened, std::string::npos);
  EXPECT_NE(run.output.find("\"You received:\" \"Silver\"", opened), std::string::npos);
  const size_t closed = run.output.find("tapped btn_ok", opened);
  ASSERT_NE(closed, std::string::npos);
  EXPECT_NE(run.output.find("\"200100\"", closed), std::string::npos) << run.output;  // its 100 silver on the board
  EXPECT_NE(run.output.rfind("screen SC_Main state 1"), std::string::npos);
}

}  // namespace
