// zyn itself, run as a user would: with --script it starts its own zyn-server on the data folder's
// world file at the port given (or uses the one given with --server), brings the game from the
// update screen through the login screen, prints what changes, and stops the server it started.
// Each run has a bound; a run still going at the bound is killed and fails its test.
#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/host/PortHolder.h"
#include "tests/e2e/host/ZynRun.h"
#include "tests/support/TempFolders.h"
#include "tools/server/ContentHost.h"
#include "tools/server/LocalServer.h"
#include "tools/server/Player.h"
#include "tools/server/World.h"

namespace {

using zyntest::connectTo;
using zyntest::freePort;
using zyntest::ProgramRun;
using zyntest::runZyn;
using Listener = zyntest::PortHolder;

class HostRun : public ::testing::Test {
 protected:
  std::string script(const std::string& text) {
    const std::string path = folders.writable() + "run.zyn";
    tests::TempFolders::writeFile(path, text);
    return path;
  }
  std::string data() const { return folders.writable() + "data"; }
  tests::TempFolders folders;
};

TEST_F(HostRun, ScriptTakesTheGameThroughTheLoginScreenOnItsOwnServer) {
  const int port = freePort();
  ASSERT_GT(port, 0);
  const std::string path = script(
      "# from the update screen to the login screen\n"
      "screen 35 20\n"
      "screen SC_Login 60\n"
      "until btn_enterGame\n"
      "show\n"
      "background\n"
      "wait 0.2\n"
      "foreground\n"
      "settle\n"
      "tap bnt_SelectZone\n"
      "settle\n"
      "tap btn_quxiao\n"
      "settle\n"
      "tap btn_enterGame\n"
      "screen SC_CreateRole 30\n"
      "echo done\n"
      "quit\n"
      "echo after quit\n");
  ProgramRun run = runZyn({"--script", path, "--data", data(), "--port", std::to_string(port), "--fast"});
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string& out = run.output;

  EXPECT_NE(out.find("zyn: started zyn-server at http://127.0.0.1:" + std::to_string(port) + " on " + data() +
                     "/world.db\n"),
            std::string::npos)
      << out;
  // Each command is echoed, the screen printed with its buttons, and the run ends at quit.
  EXPECT_NE(out.find("> screen SC_Login 60\n"), std::string::npos) << out;
  EXPECT_TRUE(std::regex_search(out, std::regex("> show\nscreen SC_Login state 9\n(  .*\n)*  buttons: [^\n]*btn_enterGame"))) << out;
  EXPECT_NE(out.find("zyn: the game is in the background\n"), std::string::npos);
  EXPECT_NE(out.find("zyn: the game is in the foreground\n"), std::string::npos);
  // The server list opens and closes inside the login screen: each change is printed as it holds
  // still, with only the lines that changed, and each tap says what it touched.
  EXPECT_TRUE(std::regex_search(out, std::regex("> tap bnt_SelectZone\ntapped bnt_SelectZone\n> settle\n"
                                                "screen SC_Login state 9 changed\n  texts: [^\n]*\"All servers\"[^\n]*\n"
                                                "  buttons: server_[^\n]* btn_quxiao\n")))
      << out;
  EXPECT_TRUE(std::regex_search(out, std::regex("> tap btn_quxiao\ntapped btn_quxiao\n> settle\n"
                                                "screen SC_Login state 9 changed\n(  .*\n)*"
                                                "  buttons: bnt_SelectZone btn_change btn_enterGame\n")))
      << out;
  EXPECT_NE(out.find("done\n> quit\nzyn: shutting down\nzyn: stopped zyn-server\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("after quit"), std::string::npos);
  EXPECT_EQ(out.find("error:"), std::string::npos);
  // Nothing of the game's own reaches the terminal (the device identifier line is in the log).
  EXPECT_EQ(out.find("guid:"), std::string::npos);
  EXPECT_NE(tests::TempFolders::readFile(data() + "/zyn.log").find("guid: "), std::string::npos);
  // The server it started is gone with it, and its world stays in the data folder.
  EXPECT_FALSE(connectTo(port));
  struct stat st {};
  EXPECT_EQ(stat((data() + "/world.db").c_str(), &st), 0);

  // The game wrote into the data folder; the device identifier is the user's alone.
  ASSERT_EQ(stat((data() + "/device-id").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_NE(tests::TempFolders::readFile(data() + "/zyn.log").find("new appdelegate ..."), std::string::npos);
}

// A wait that is met as it starts (the tap before it already brought the list) still prints what
// it waited for before the next command takes it away.
TEST_F(HostRun, AWaitMetAtOnceStillShowsTheScreen) {
  const std::string path = script(
      "screen SC_Login 60\n"
      "settle\n"
      "tap bnt_SelectZone\n"
      "until btn_quxiao 10\n"
      "tap btn_quxiao\n"
      "settle\n"
      "quit\n");
  ProgramRun run = runZyn({"--script", path, "--data", data(), "--port", std::to_string(freePort()), "--fast"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(std::regex_search(run.output, std::regex("> until btn_quxiao 10\nscreen SC_Login state 9 changed\n"
                                                       "(  .*\n)*  buttons: server_[^\n]* btn_quxiao\n> tap btn_quxiao\n")))
      << run.output;
}

// A server in front of a zyn-server that holds back its answers to one path for a while of real time:
// with --fast, thousands of frames pass before they come.
class SlowServer {
 public:
  SlowServer(const std::string& target, std::string slowPath, std::chrono::milliseconds delay)
      : target_(target), slowPath_(std::move(slowPath)), delay_(delay) {
    auto forward = [this](const httplib::Request& req, httplib::Response& res) {
      if (req.path.rfind(slowPath_, 0) == 0) {
        ++held_;
        std::this_thread::sleep_for(delay_);
      }
      httplib::Client client(target_);
      httplib::Headers headers;
      for (const auto& h : req.headers)
        if (h.first != "Host" && h.first != "Content-Length" && h.first.rfind("REMOTE_", 0) != 0 &&
            h.first.rfind("LOCAL_", 0) != 0)
          headers.emplace(h.first, h.second);
      std::string path = req.path;
      if (!req.params.empty()) path += "?" + httplib::detail::params_to_query_str(req.params);
      const std::string type = req.get_header_value("Content-Type");
      httplib::Result answer = req.method == "POST" ? client.Post(path, headers, req.body, type) : client.Get(path, headers);
      if (!answer) {
        res.status = 502;
        return;
      }
      res.status = answer->status;
      for (const auto& h : answer->headers)
        if (h.first != "Content-Length" && h.first != "Transfer-Encoding") res.set_header(h.first, h.second);
      res.set_content(answer->body, answer->get_header_value("Content-Type"));
    };
    server_.Get(".*", forward);
    server_.Post(".*", forward);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~SlowServer() {
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int held() const { return held_; }

 private:
  std::string target_, slowPath_;
  std::chrono::milliseconds delay_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> held_{0};
};

// With --fast, a tap or a wait begun while the game waits for an answer starts once the answer has
// come: the server list is held back for a second and a half, and the tap right after the login
// screen appeared still opens the list with the server in it (no busy cover in the way); a wait
// likewise ends on the answered screen. A server that never answers fails the tap at the bound.
TEST_F(HostRun, ATapOrAWaitLetsTheAnswerInFlightComeFirst) {
  zyn_server::LocalServer server;
  ASSERT_TRUE(server.start());
  for (const char* step : {"tap bnt_SelectZone\nuntil btn_quxiao 0.1\n", "wait 0.1\nuntil Local 0.1\n"}) {
    SCOPED_TRACE(step);
    SlowServer slow(server.baseUrl(), "/servers", std::chrono::milliseconds(1500));
    const std::string path = script(std::string("screen SC_Login 60\n") + step + "quit\n");
    ProgramRun run = runZyn({"--server", slow.url(), "--script", path, "--data", data(), "--fast"}, 60);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_GE(slow.held(), 1);
    EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
  }
  // An answer that never comes: the tap fails once --timeout has passed, saying what it waited for.
  SlowServer stuck(server.baseUrl(), "/servers", std::chrono::milliseconds(4000));
  const std::string path = script("screen SC_Login 60\ntap bnt_SelectZone\necho not reached\n");
  ProgramRun run = runZyn({"--server", stuck.url(), "--script", path, "--data", data(), "--fast", "--timeout", "1"}, 60);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find(":2: the game was still waiting for the server's answer (or a change of screens) after 1 "
                            "seconds"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("not reached"), std::string::npos);
  server.stop();
}

TEST_F(HostRun, AFailedStepStopsTheScriptWithTheScreenAndStatusOne) {
  zyn_server::LocalServer server;
  ASSERT_TRUE(server.start());
  const std::string path = script(
      "screen SC_DailyReward,9 60\n"
      "? tap btn_none\n"
      "until \"Nobody is here\" 0.5\n"
      "echo not reached\n");
  ProgramRun run = runZyn({"--server", server.baseUrl(), "--script", path, "--data", data()});
  EXPECT_EQ(run.status, 1) << run.output;
  const std::string& out = run.output;
  EXPECT_NE(out.find("zyn: using the server at " + server.baseUrl() + "\n"), std::string::npos) << out;
  // An optional step that fails is reported and the script goes on.
  EXPECT_NE(out.find("> ? tap btn_none\nskipped: " + path + ":2: nothing named or titled \"btn_none\""), std::string::npos)
      << out;
  EXPECT_NE(out.find("error: " + path + ":3: \"Nobody is here\" was not shown in time; the screen:\nscreen SC_Login state 9\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("not reached"), std::string::npos);
  EXPECT_EQ(out.find("started zyn-server"), std::string::npos);
  // The game asked this server for its update.
  EXPECT_GE(server.content()->served("ver_1.0.2"), 1);
  server.stop();
}

TEST_F(HostRun, UntilAndScreenStopAtOnceOnAnErrorPopup) {
  // Nothing listens at the first address: the update fails and the game's box blames the network.
  // Its port is held down for the whole test, or a server of a test running alongside could start
  // there between two runs. The second is a server whose content host answers garbage for the
  // version file: the box says the version file could not be read, not the network. The waits'
  // bounds are far beyond the run's own: only stopping at once passes.
  const zyntest::RefusingPort down;
  ASSERT_GT(down.port(), 0);
  const std::string dead = "http://127.0.0.1:" + std::to_string(down.port());
  std::string garbage;
  for (int i = 0; i < 2000; ++i) garbage += static_cast<char>((i * 29 + 3) % 256);
  tests::TempFolders::writeFile(folders.writable() + "content/ver_1.0.2", garbage);
  zyn_server::LocalServer::Options options;
  options.contentDir = folders.writable() + "content";
  zyn_server::LocalServer garbled(options);
  ASSERT_TRUE(garbled.start());
  struct Case {
    std::string url;
    const char* box;  // the start of the box's text
    const char* notInBox;
  };
  const Case cases[] = {
      {dead, "The update failed\\. Please check your network", "version file"},
      {garbled.baseUrl(), "The update failed: the update server did not send a version file that could be read", "network"},
  };
  for (const Case& c : cases) {
    for (const char* wait : {"until btn_enterGame 600", "screen SC_Login 600"}) {
      SCOPED_TRACE(c.url + " " + wait);
      const std::string path = script(std::string(wait) + "\necho not reached\n");
      ProgramRun run = runZyn({"--server", c.url, "--script", path, "--data", data(), "--fast"}, 60);
      EXPECT_EQ(run.status, 1) << run.output;
      EXPECT_TRUE(std::regex_search(run.output, std::regex(": an error pop-up came instead: \"" + std::string(c.box) +
                                                           "[^\"]*\" \\(the game's server is " + c.url +
                                                           "; its log is [^)]*zyn.log\\); the screen:\nscreen "
                                                           "SCUpdateResource state 35\n(  .*\n)*  pop-up MessageLayer\n")))
          << run.output;
      const size_t box = run.output.find("an error pop-up came instead: \"");
      ASSERT_NE(box, std::string::npos);
      EXPECT_EQ(run.output.substr(box, run.output.find('"', box + 32) - box).find(c.notInBox), std::string::npos);
      EXPECT_EQ(run.output.find("not reached"), std::string::npos);
    }
  }
  EXPECT_GE(garbled.content()->served("ver_1.0.2"), 2);
  garbled.stop();
  // The log names the address the update tried, and what the garbled host sent.
  const std::string log = tests::TempFolders::readFile(data() + "/zyn.log");
  EXPECT_NE(log.find(dead + "/content/"), std::string::npos);
  EXPECT_NE(log.find(garbled.baseUrl() + "/content/ver_1.0.2 holds 2000 bytes that are not a version"), std::string::npos);
}

// A port held down refuses every connection, and no server can be started on it while it is held
// (as a port only found free can be, by whoever asks for it next).
TEST(RefusingPort, RefusesConnectionsAndKeepsServersOffTheWholeTime) {
  const zyntest::RefusingPort down;
  ASSERT_GT(down.port(), 0);
  EXPECT_FALSE(connectTo(down.port()));
  zyn_server::LocalServer::Options options;
  options.port = static_cast<unsigned short>(down.port());
  zyn_server::LocalServer server(options);
  EXPECT_FALSE(server.start());
  EXPECT_FALSE(connectTo(down.port()));
}

TEST_F(HostRun, ASettingsFileThatCannotBeSavedIsReportedOnce) {
  // A folder where the settings file belongs: no save can replace it.
  tests::TempFolders::writeFile(data() + "/settings.txt/keep", "");
  const std::string path = script("screen SC_Login 60\nsettle\ntap btn_enterGame\nsettle\nquit\n");
  ProgramRun run = runZyn({"--script", path, "--data", data(), "--port", std::to_string(freePort()), "--fast"});
  EXPECT_EQ(run.status, 0) << run.output;
  const std::string line = "zyn: the game's settings could not be saved to " + data() +
                           "/settings.txt: the file there could not be read and is not saved over; changed settings are lost at exit (" + data() + "/zyn.log has every failure)\n";
  EXPECT_NE(run.output.find(line), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find(line), run.output.rfind(line)) << run.output;
}

TEST_F(HostRun, RefusesBadOptionsAndATakenPortWithTheReason) {
  const std::string folder = folders.writable();
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--size", "nanxnan"}, "zyn: --size needs WIDTHxHEIGHT in whole points from 1 to 10000, e.g. 640x960\n"},
      {{"--script", folder}, "zyn: --script needs a file of commands; " + folder + " is a folder\n"},
      {{"--data", ""}, "zyn: --data needs a folder, not an empty text\n"},
      {{"--timeout", "soon"}, "zyn: --timeout needs a number of seconds above 0, e.g. 30 or 2.5\n"},
      {{"--port", "65535"}, "zyn: --port needs a port number from 1 to 65534\n"},
      {{"--server", "http://127.0.0.1:1", "--port", "5000"},
       "zyn: --port is for the zyn-server that zyn starts; it does not go with --server\n"},
      {{"--frobnicate"}, "zyn: unknown argument --frobnicate\n"},
      {{"--script", folder + "missing.zyn", "--data", data()}, "zyn: cannot read the script " + folder + "missing.zyn\n"},
  };
  for (const auto& c : cases) {
    ProgramRun run = runZyn(c.first, 30);
    EXPECT_EQ(run.status, 2) << c.second << run.output;
    EXPECT_EQ(run.output.rfind(c.second, 0), 0u) << run.output;
  }

  // Something else listens on the port: zyn says so and starts nothing.
  Listener taken;
  ASSERT_GT(taken.port(), 0);
  ProgramRun run = runZyn({"--port", std::to_string(taken.port()), "--data", data(), "--script", script("quit\n")}, 30);
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_EQ(run.output, "zyn: port " + std::to_string(taken.port()) +
                            " on 127.0.0.1 is taken by another program (another zyn?); stop it, or pass --port N for "
                            "another port or --server URL for a running server\n");
}

TEST_F(HostRun, HelpListsEveryOptionAndEndsWithStatusZero) {
  ProgramRun run = runZyn({"--help"}, 30);
  EXPECT_EQ(run.status, 0) << run.output;
  for (const char* option : {"--server URL", "--port N", "--server-bin PATH", "--clock SECONDS", "--script FILE",
                             "--data DIR", "--res DIR",
                             "--user ID", "--device-id TEXT", "--size WxH", "--timeout SECONDS", "--fast", "--verbose",
                             "--help"})
    EXPECT_NE(run.output.find("\n  " + std::string(option) + " "), std::string::npos) << option << "\n" << run.output;
  // And the commands with their quoting rules.
  EXPECT_NE(run.output.find("\n  tap NAME [N|TEXT] "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\"double quotes\""), std::string::npos) << run.output;
}

TEST_F(HostRun, InterruptEndsWithStatus130AndStopsTheServer) {
  const int port = freePort();
  const std::string path = script("wait 600\n");
  bool sent = false;
  ProgramRun run = runZyn({"--script", path, "--data", data(), "--port", std::to_string(port)}, 60,
                          [&](const std::string& out, pid_t pid) {
                            if (!sent && out.find("> wait 600\n") != std::string::npos) {
                              kill(pid, SIGINT);
                              sent = true;
                            }
                          });
  EXPECT_EQ(run.status, 130) << run.output;
  EXPECT_NE(run.output.find("zyn: interrupted\nzyn: shutting down\nzyn: stopped zyn-server\n"), std::string::npos)
      << run.output;
  EXPECT_FALSE(connectTo(port));
}

// The README's new-player road (tests/e2e/host/new-player.zyn) on a fresh data folder: video, naming,
// the opening story with both fights, the first hero, the main city and tutorial step 0, by taps. It
// plays fast: each tap and wait comes once the server has answered what the game asked.
TEST_F(HostRun, ANewPlayerPlaysTheOpeningToTheFirstTutorialStep) {
  const char* src = std::getenv("ZYN_SOURCE_DIR");
  ASSERT_NE(src, nullptr);
  ProgramRun run = runZyn({"--fast", "--script", std::string(src) + "/tests/e2e/host/new-player.zyn", "--data",
                           data(), "--timeout", "60", "--port", std::to_string(freePort())},
                          400);
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string& out = run.output;
  EXPECT_EQ(out.find("error:"), std::string::npos) << out;
  // Role creation came straight after the login, and nothing else did before the main city.
  const size_t login = out.find("tapped btn_enterGame");
  ASSERT_NE(login, std::string::npos) << out;
  const size_t created = out.find("screen SC_CreateRole state 28", login);
  ASSERT_NE(created, std::string::npos) << out;
  const size_t city = out.find("screen SC_Main state 1", created);
  ASSERT_NE(city, std::string::npos) << out;
  EXPECT_EQ(out.find("\nscreen SC_DailyReward"), std::string::npos) << out;
  EXPECT_EQ(out.find("\nscreen SC_Main"), city - 1) << out;
  // The video, the name, both fights and the first hero, in the story's order.
  size_t at = login;
  for (const char* seen : {"video ", "tapped btn_create", "pop-up TalkLayer", "screen FightScene",
                           "battle: won", "screen FightScene", "battle: won", "tapped btn_ok", "screen SC_Main state 1"}) {
    const size_t found = out.find(seen, at);
    ASSERT_NE(found, std::string::npos) << seen << " after " << at << "\n" << out;
    at = found + 1;
  }
  // Every line of the opening was read by a tap on the dialogue box, which the screen lists.
  EXPECT_NE(out.find("    buttons: talk_box\n"), std::string::npos) << out;
  // The last screen shows the tutorial's first step over the main city, with the chosen name.
  EXPECT_NE(out.rfind("pop-up GuideLayer"), std::string::npos) << out;
  EXPECT_GT(out.rfind("pop-up GuideLayer"), out.rfind("screen SC_Main state 1")) << out;
  EXPECT_NE(out.find("\"Drifter\"", city), std::string::npos) << out;
  zyntest::expectCleanLog(data());
}

// A settle after a tap holds until what the tap started is over: the award's reply, the picked
// card's turn and the others' turn, which change nothing a script reads until the close button
// shows at their end (three game seconds, far longer than a quarter of a second of stillness); and
// on a new screen, until the shared bars take taps (half a second after they are put on it; a tap
// before then does nothing). Run at the real pace, without --fast, so that no amount of spare real
// time covers either.
TEST_F(HostRun, ASettleWaitsForTheReplyTheAnimationsAndTheBarsATapStarted) {
  const std::string path = script(
      "screen SC_Login 60\n"
      "settle\n"
      "tap btn_enterGame\n"
      "screen SC_DailyReward 60\n"
      "settle\n"
      "tap select0\n"
      "settle\n"
      "tap CloseButton\n"
      "screen SC_Main 60\n"
      "until btn_close 60\n"
      "tap btn_close\n"
      "settle\n"
      "tap btn_close\n"
      "settle\n"
      "tap bt_buzheng\n"
      "screen SC_ZhenRong 60\n"
      "settle\n"
      "tap bt_mainPage\n"
      "screen SC_Main 60\n"
      "quit\n");
  ProgramRun run = runZyn({"--script", path, "--data", data(), "--port", std::to_string(freePort()), "--user",
                           "seed-midgame"},
                          300);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("tapped CloseButton"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
}

// A returning player (the server's seeded player one stage short of the first chapter's end and one
// point of experience short of a level) plays the main city's screens and dialogs by taps
// (tests/e2e/host/hub-dialogs.zyn), against the zyn-server that zyn starts.
TEST_F(HostRun, AReturningPlayerOpensAndClosesTheHubDialogsByTaps) {
  const char* src = std::getenv("ZYN_SOURCE_DIR");
  ASSERT_NE(src, nullptr);
  const int port = freePort();
  ASSERT_GT(port, 0);
  ProgramRun run = runZyn({"--fast", "--script", std::string(src) + "/tests/e2e/host/hub-dialogs.zyn", "--data",
                           data(), "--port", std::to_string(port), "--user", "seed-rising", "--timeout", "60"},
                          400);
  ASSERT_EQ(run.status, 0) << run.output;
  // Each screen and pop-up of the road came, in the road's order.
  size_t at = 0;
  for (const char* seen :
       {"screen SC_DailyReward state 0", "screen SC_Main state 1", "pop-up DailyActivity", "pop-up CRechargeLayer",
        "\"Silver\" \"Count\" \"5000\"", "pop-up HeroInfoLayer", "pop-up ItemDetailLayer", "screen SC_FuLi state 12",
        "\"Welfare Hall\"", "tapped btn_fuli_passes", "\"Welfare passes held: 1.", "tapped btn_fuli_share",
        "screen SC_SheZhi state 15", "\"Gold\" \"Count\" \"50\"", "pop-up HelpLayer", "pop-up KeFuLayer",
        "tapped tijaoBtn", "pop-up TalkLayer", "pop-up PlayerUpgradeLayer", "pop-up PresentLayer",
        "tapped close_btn in pop-up PresentLayer"}) {
    const size_t found = run.output.find(seen, at);
    ASSERT_NE(found, std::string::npos) << seen << " after " << at << "\n" << run.output;
    at = found;
  }
  EXPECT_NE(run.output.rfind("screen SC_Main state 1"), std::string::npos);
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
  zyntest::expectCleanLog(data());
}

}  // namespace
