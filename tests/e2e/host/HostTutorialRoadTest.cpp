// The tutorial played by a brand-new player as a zyn script against zyn's own zyn-server, on a fresh
// world: every step shows in its order and is played by a touch at its spotlight's centre (or
// anywhere, for a step any touch closes) that reaches a control, and the server keeps the newbie
// stage each step raised, so that a later login resumes where the road left off.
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

class HostTutorialRoad : public ::testing::Test {
 protected:
  void TearDown() override { zyntest::expectCleanLog(data()); }
  std::string data() const { return folders.writable() + "data"; }
  tests::TempFolders folders;
};

TEST_F(HostTutorialRoad, ANewPlayerPlaysTheTutorialByTouchesAtItsSpotlights) {
  const std::string user = "tutorial-player";
  zyntest::ProgramRun run = zyntest::runZyn({"--fast", "--user", user, "--port", std::to_string(zyntest::freePort()),
                                             "--data", data(), "--script", sourceDir() + "/tests/e2e/host/tutorial.zyn"},
                                            600);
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

  // Steps 0 to 47 showed one after another, each played at its spotlight's centre (a step whose
  // spotlight lies off the window by a touch anywhere), and each touch reached a control, not the
  // overlay that swallows a touch beside the spotlight.
  const std::vector<PlayedStep> steps = playedSteps(out);
  ASSERT_GE(steps.size(), 48u) << out;
  for (size_t i = 0; i < steps.size(); ++i) {
    const PlayedStep& s = steps[i];
    SCOPED_TRACE("step " + std::to_string(s.step));
    if (i < 48) {
      EXPECT_EQ(s.step, static_cast<int>(i));
    }
    if (s.command == "> quit") continue;  // the road ends on it
    if (s.spot.empty()) {
      EXPECT_EQ(s.command, "> tap screen");
      continue;
    }
    int x = 0, y = 0;
    ASSERT_EQ(std::sscanf(s.spot.c_str(), "(%d, %d)", &x, &y), 2) << s.spot;
    EXPECT_EQ(s.command, "> touch " + std::to_string(x) + " " + std::to_string(y));
    EXPECT_TRUE(startsWith(s.touched, "touched Button \"") || startsWith(s.touched, "touched ImageView \"")) << s.touched;
  }
  // The stage's gift: the reveal's cover took the touch that starts it.
  EXPECT_NE(out.find("touched ChuangGuanGift"), std::string::npos) << out;
  // The first robbery brought the level-up that step 37 closes.
  EXPECT_NE(out.find("\"You reached level 2!\""), std::string::npos) << out;

  // The server kept what the steps did: the newbie stage each checkpoint raised (13, where a login
  // resumes at step 47), the two stages cleared and the level the robbery brought.
  zyn_server::LocalServer::Options options;
  options.dbPath = data() + "/world.db";
  zyn_server::LocalServer server(options);
  ASSERT_TRUE(server.start()) << server.lastError();
  zyn_server::Player p;
  server.world()->write([&](zyn_server::Transaction& tx) { ASSERT_TRUE(tx.loadByUser(user, p)); });
  EXPECT_EQ(p.profile.newbie_step(), 13);
  EXPECT_EQ(p.profile.task_type(), 3);
  EXPECT_EQ(p.profile.level(), 2);
  server.stop();
}

}  // namespace
