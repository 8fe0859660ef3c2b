// The tutorial played by a brand-new player as a zyn script against zyn's own zyn-server, on a fresh
// world: every step shows in its order and is played by a touch at its spotlight's centre (or
// anywhere, for a step any touch closes) that reaches a control, the server keeps the newbie stage
// the steps raised, and a login after the road starts past the tutorial.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/host/ZynRun.h"
#include "tests/support/TempFolders.h"
#include "tools/server/LocalServer.h"
#include "tools/server/Player.h"
#include "tools/server/Transaction.h"
#include "tools/server/World.h"

namespace {

std::string sourceDir() {
  const char* dir = std::getenv("ZYN_SOURCE_DIR");
  return dir ? dir : ".";
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// One shown step as zyn said it: its number, and the command that played it with what that touched.
struct PlayedStep {
  int step = -1;
  std::string spot;     // "(X, Y)", or empty for a spotlight off the window
  std::string command;  // the first command after it that acts ("> touch X Y", "> tap screen", ...)
  std::string touched;  // zyn's answer to it ("touched Button \"bt_close\"")
};

std::vector<PlayedStep> playedSteps(const std::string& output) {
  static const char* const kWaits[] = {"> settle", "> show", "> step ", "> screen ", "> until ", "> wait "};
  const std::vector<std::string> lines = linesOf(output);
  std::vector<PlayedStep> steps;
  for (size_t i = 0; i < lines.size(); ++i) {
    int n = -1;
    if (std::sscanf(lines[i].c_str(), "tutorial step %d shows", &n) != 1) continue;
    PlayedStep s;
    s.step = n;
    const size_t at = lines[i].find("its spotlight at ");
    if (at != std::string::npos) s.spot = lines[i].substr(at + 17);
    for (size_t j = i + 1; j < lines.size() && s.command.empty(); ++j) {
      if (!startsWith(lines[j], "> ")) continue;
      bool waits = false;
      for (const char* w : kWaits) waits = waits || startsWith(lines[j], w);
      if (waits) continue;
      s.command = lines[j];
      for (size_t k = j + 1; k < lines.size() && !startsWith(lines[k], "> "); ++k)
        if (startsWith(lines[k], "touched ")) s.touched = lines[k];
    }
    steps.push_back(s);
  }
  return steps;
}

// The steps from..to.
std::vector<int> steps(int from, int to) {
  std::vector<int> out;
  for (int n = from; n <= to; ++n) out.push_back(n);
  return out;
}
// What follows step 62 (the souls' recruit, two heroes in the line-up and now one in the reserve):
// the second-hero steps 75-84, then, with the activities' claims at level 5, the altar's and the
// arena's 66-74.
const std::vector<int> kAfterTheSouls = [] {
  std::vector<int> out = steps(75, 84);
  for (int n : steps(66, 74)) out.push_back(n);
  return out;
}();

// The steps a run showed are `order`, each played at its spotlight's centre (a step whose spotlight
// lies off the window by a touch anywhere) and reaching a control, not the overlay that swallows a
// touch beside the spotlight; a step the run ends on is not played.
void expectPlayedInOrder(const std::string& out, const std::vector<int>& order) {
  const std::vector<PlayedStep> played = playedSteps(out);
  std::vector<int> shown;
  for (const PlayedStep& s : played) shown.push_back(s.step);
  EXPECT_EQ(shown, order) << out;
  for (const PlayedStep& s : played) {
    SCOPED_TRACE("step " + std::to_string(s.step));
    if (s.command == "> quit") continue;  // the run ends on it
    if (s.spot.empty()) {
      EXPECT_EQ(s.command, "> tap screen");
      continue;
    }
    int x = 0, y = 0;
    ASSERT_EQ(std::sscanf(s.spot.c_str(), "(%d, %d)", &x, &y), 2) << s.spot;
    EXPECT_EQ(s.command, "> touch " + std::to_string(x) + " " + std::to_string(y));
    EXPECT_TRUE(startsWith(s.touched, "touched Button \"") || startsWith(s.touched, "touched ImageView \"")) << s.touched;
  }
}

class HostTutorialRoad : public ::testing::Test {
 protected:
  void TearDown() override { zyntest::expectCleanLog(data()); }
  std::string data() const { return folders.writable() + "data"; }
  // One zyn run of a script of tests/e2e/host as that user, on this test's data folder and port (a
  // later run meets the world and the server address an earlier one left).
  zyntest::ProgramRun play(const std::string& user, const std::string& script) {
    return zyntest::runZyn({"--fast", "--user", user, "--port", port, "--data", data(), "--script",
                            sourceDir() + "/tests/e2e/host/" + script},
                           600);
  }
  // A login past the tutorial: no step, and the notice board opens by itself.
  void expectPastTheTutorial(const std::string& user) {
    const zyntest::ProgramRun run = play(user, "past-tutorial.zyn");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("tutorial step"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("pop-up GuideLayer"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("pop-up GongGaoLayer"), std::string::npos) << run.output;
  }
  tests::TempFolders folders;
  const std::string port = std::to_string(zyntest::freePort());
};

TEST_F(HostTutorialRoad, ANewPlayerPlaysTheTutorialByTouchesAtItsSpotlights) {
  const std::string user = "tutorial-player";
  const zyntest::ProgramRun run = play(user, "tutorial.zyn");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string& out = run.output;
  EXPECT_EQ(out.find("error:"), std::string::npos) << out;

  // Role creation and the opening story's two fights came first.
  size_t at = 0;
  for (const char* seen : {"screen SC_CreateRole state 28", "tapped btn_create", "battle: won", "battle: won",
                           "tapped btn_ok", "screen SC_Main state 1", "tutorial step 0 shows"}) {
    at = out.find(seen, at);
    ASSERT_NE(at, std::string::npos) << seen << "\n" << out;
  }

  // Every step showed in the order the game brings them: 0 to 62, then (the souls' recruit leaving
  // two heroes in the line-up and one in the reserve) 75 to 84, then (the claims' level 5) 66 to 74;
  // each was played at its spotlight's centre (a step whose spotlight lies off the window by a
  // touch anywhere), and each touch reached a control, not the overlay that swallows a touch beside
  // the spotlight.
  std::vector<int> order = steps(0, 62);
  for (int n : kAfterTheSouls) order.push_back(n);
  expectPlayedInOrder(out, order);
  // The stage's gift: the reveal's cover took the touch that starts it.
  EXPECT_NE(out.find("touched ChuangGuanGift"), std::string::npos) << out;
  // The first robbery brought the level-up that step 37 closes.
  EXPECT_NE(out.find("\"You reached level 2!\""), std::string::npos) << out;

  // The claims in the activities raised a level each, the last to level 5.
  const size_t five = out.find("\"You reached level 5!\"");
  ASSERT_NE(five, std::string::npos) << out;
  EXPECT_LT(out.find("\"You reached level 4!\""), five);
  EXPECT_LT(five, out.find("tutorial step 66 shows"));

  // The server kept what the steps did: the tutorial over (the arena's ladder ends it), the two
  // stages cleared and the level the claims brought.
  zyn_server::LocalServer::Options options;
  options.dbPath = data() + "/world.db";
  zyn_server::LocalServer server(options);
  ASSERT_TRUE(server.start()) << server.lastError();
  zyn_server::Player p;
  server.world()->write([&](zyn_server::Transaction& tx) { ASSERT_TRUE(tx.loadByUser(user, p)); });
  EXPECT_EQ(p.profile.newbie_step(), 16);
  EXPECT_EQ(p.profile.task_type(), 3);
  EXPECT_EQ(p.profile.level(), 5);
  server.stop();

  expectPastTheTutorial(user);
}

TEST_F(HostTutorialRoad, TheSecondHalfFromALoginAtItsFirstStep) {
  // A new account at newbie stage 13 (seed-pupil) resumes at step 47 and plays on to the end.
  const zyntest::ProgramRun run = play("seed-pupil", "tutorial-second-half.zyn");
  ASSERT_EQ(run.status, 0) << run.output;
  std::vector<int> order = steps(47, 62);
  for (int n : kAfterTheSouls) order.push_back(n);
  expectPlayedInOrder(run.output, order);
  expectPastTheTutorial("seed-pupil");
}

TEST_F(HostTutorialRoad, LeftAtThreeStagesItResumesWhereTheStoredStagePutsIt) {
  // Quit at newbie stage 12 (step 33 forced over the current step 44, twice), 13 (step 47) and 14
  // (step 53); the last run plays on to the end.
  std::vector<int> last = steps(53, 62);
  for (int n : kAfterTheSouls) last.push_back(n);
  std::vector<int> second = {33};
  for (int n : steps(44, 49)) second.push_back(n);
  const struct {
    const char* script;
    std::vector<int> order;
  } runs[] = {
      {"tutorial-resume-1.zyn", {33}},
      {"tutorial-resume-2.zyn", second},
      {"tutorial-resume-3.zyn", steps(47, 55)},
      {"tutorial-resume-4.zyn", last},
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(r.script);
    const zyntest::ProgramRun run = play("seed-robber", r.script);
    ASSERT_EQ(run.status, 0) << run.output;
    expectPlayedInOrder(run.output, r.order);
  }
  expectPastTheTutorial("seed-robber");
}

}  // namespace
