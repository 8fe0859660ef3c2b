// zyn plays a battle kept in a file over the login screen, unattended: the battle's lines as it
// plays, `skip` once the skip button is active, and the result panel waiting underneath.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/e2e/host/ZynRun.h"
#include "tests/support/TempFolders.h"
#include "tools/server/LocalServer.h"
#include "protobuf/game.pb.h"

namespace {

// zyn's output (stdout and stderr), run under `timeout` so a hung run cannot hold the suite.
std::string runZynScript(const std::string& args, int& status) {
  const std::string command = "timeout -s KILL 120 " + std::string(ZYN_HOST_BIN) + " " + args + " 2>&1 < /dev/null";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    status = -1;
    return out;
  }
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  status = pclose(pipe);
  return out;
}

// One round: the player's General Zhao and a bandit trade blows; the player wins.
game::Battle shortWin() {
  game::Battle battle;
  battle.set_rank(3);
  game::BattleReport* r = battle.mutable_report();
  r->mutable_attack()->set_name("player");
  r->mutable_attack()->set_renown(10);
  r->mutable_defense()->set_name("Bandits");
  r->mutable_defense()->set_renown(5);
  auto soldier = [](game::BattleTeam* team, int type, int position, int blood) {
    game::BattleSoldier* s = team->add_soldiers();
    s->set_card_type(type);
    s->set_position(position);
    s->set_blood(blood);
    s->set_force(50);
  };
  soldier(r->mutable_attack(), 28, 0, 1500);
  soldier(r->mutable_defense(), 8001, 1, 400);
  game::BattleRound* round = r->add_rounds();
  auto hit = [round](int actor, int skill, int target, int blood, int damage) {
    game::BattleEvent* e = round->add_events();
    e->set_position(actor);
    e->set_skill_type(skill);
    game::BattleFight* f = e->add_fights();
    f->set_position(target);
    f->set_blood(blood);
    f->set_damage(damage);
  };
  hit(0, 0, 1, 400, 150);
  hit(1, 0, 0, 1500, 90);
  hit(0, 1005, 1, 250, 120);
  hit(1, 0, 0, 1410, 80);
  hit(0, 0, 1, 130, 130);
  return battle;
}

TEST(HostBattle, ScriptPlaysAFightSkipsItAndSeesTheResultPanel) {
  tests::TempFolders folders;
  zyn_server::LocalServer server;
  ASSERT_TRUE(server.start());
  const std::string battleFile = folders.writable() + "fight.data";
  tests::TempFolders::writeFile(battleFile, shortWin().SerializeAsString());
  const std::string script = folders.writable() + "battle.zyn";
  tests::TempFolders::writeFile(script,
      "screen 9 60\n"
      "settle\n"
      "fight " + battleFile + "\n"
      "# skip waits for the button: it is not active for the fight's first seconds\n"
      "skip\n"
      "screen SC_Login 10\n"
      "until Replay 10\n"
      "show\n"
      "tap Replay\n"
      "screen FightScene 10\n"
      "screen SC_Login 60\n"
      "tap Close\n"
      "settle\n"
      "quit\n");
  int status = 0;
  const std::string out =
      runZynScript("--server " + server.baseUrl() + " --script " + script + " --data " + folders.writable() + "data", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("battle: round 1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("battle: General Zhao attacks: Bandit -150 (life 250)\n"), std::string::npos) << out;
  EXPECT_NE(out.find("battle: Bandit attacks: General Zhao -90 (life 1410)\n"), std::string::npos) << out;
  EXPECT_NE(out.find("battle: won (result 3)\n"), std::string::npos) << out;
  EXPECT_NE(out.find("battle: Bandit falls\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("error:"), std::string::npos) << out;
  EXPECT_NE(out.find("tapped Skip"), std::string::npos) << out;
  // The battle's lines tell the fight; no screen change is printed per damage number.
  EXPECT_EQ(out.find("screen FightScene state 4 changed"), std::string::npos) << out;
  zyntest::expectCleanLog(folders.writable() + "data");  // every effect the fight plays is shipped
  server.stop();
}

}  // namespace
