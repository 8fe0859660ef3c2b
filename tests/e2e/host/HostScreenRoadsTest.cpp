// The screens' roads played by taps as zyn scripts against its own zyn-server, each on a fresh world:
// a returning player (seeded mid-game) goes from the main city through one screen's road and back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/host/ZynRun.h"
#include "tests/support/TempFolders.h"

namespace {

std::string sourceDir() {
  const char* dir = std::getenv("ZYN_SOURCE_DIR");
  return dir ? dir : ".";
}

class HostScreenRoads : public ::testing::Test {
 protected:
  zyntest::ProgramRun play(const std::string& script) {
    const int port = zyntest::freePort();
    EXPECT_GT(port, 0);
    return zyntest::runZyn({"--fast", "--user", "seed-midgame", "--port", std::to_string(port), "--data",
                            folders.writable() + "data", "--script", sourceDir() + "/tests/e2e/host/" + script},
                           400);
  }
  tests::TempFolders folders;
};

TEST_F(HostScreenRoads, TheCampaignRoad) {
  zyntest::ProgramRun run = play("campaign.zyn");
  ASSERT_EQ(run.status, 0) << run.output;
  // The stage was fought to the end of its battle, the result panel and a gift were seen, the sweep
  // listed its fights, and the road came back to the main city.
  EXPECT_NE(run.output.find("screen FightScene state 4"), std::string::npos);
  EXPECT_NE(run.output.find("pop-up FightResult"), std::string::npos);
  EXPECT_NE(run.output.find("pop-up ChuangGuanGift"), std::string::npos);
  EXPECT_NE(run.output.find("\"Experience gained\""), std::string::npos);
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
  EXPECT_NE(run.output.rfind("screen SC_Main state 1"), std::string::npos);
}

TEST_F(HostScreenRoads, TheHeroesRoad) {
  zyntest::ProgramRun run = play("heroes.zyn");
  ASSERT_EQ(run.status, 0) << run.output;
  // A skill was fed from its item card, the collection book opened on its heroes, a hero's and a
  // piece's card were seen, and the road came back to the main city through the menu bar.
  EXPECT_NE(run.output.find("screen SC_Skill state 30"), std::string::npos);
  EXPECT_NE(run.output.find("tapped warning_msg_sure"), std::string::npos);
  EXPECT_NE(run.output.find("screen sc_handbook state 31"), std::string::npos);
  EXPECT_NE(run.output.find("tapped equip_2001"), std::string::npos);
  EXPECT_NE(run.output.find("pop-up ItemDetailLayer"), std::string::npos);
  EXPECT_NE(run.output.find("\"Bamboo Staff\""), std::string::npos);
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

}  // namespace
