// zyn itself, run with --script as a user would: it starts its own zyn-server (or uses the one
// given with --server), brings the game from the update screen through the login screen, follows the
// background and foreground, prints the screens, and stops the server it started. The test waits
// for the program with a bound and kills it when the bound passes.
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/TempFolders.h"
#include "tools/server/ContentHost.h"
#include "tools/server/LocalServer.h"

namespace {

struct ProgramRun {
  int status = -1;  // exit status, -1 when killed at the bound
  std::string output;
};

ProgramRun runZyn(const std::vector<std::string>& args, double boundSeconds = 120) {
  ProgramRun run;
  int fds[2];
  if (pipe(fds) != 0) return run;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    close(fds[0]);
    close(fds[1]);
    int devnull = open("/dev/null", O_RDONLY);
    dup2(devnull, 0);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(ZYN_HOST_BIN));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(ZYN_HOST_BIN, argv.data());
    _exit(127);
  }
  close(fds[1]);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(boundSeconds);
  bool killed = false;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      kill(pid, SIGKILL);
      killed = true;
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char buf[4096];
    ssize_t n = read(fds[0], buf, sizeof(buf));
    if (n <= 0) break;
    run.output.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = !killed && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool portAccepts(int port) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0;
  close(s);
  return ok;
}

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
      "tap btn_enterGame\n"
      "screen SC_CreateRole 30\n"
      "echo done\n"
      "quit\n"
      "echo after quit\n");
  ProgramRun run = runZyn({"--script", path, "--data", data(), "--timeout", "30"});
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string& out = run.output;

  std::smatch m;
  ASSERT_TRUE(std::regex_search(out, m, std::regex("zyn: started zyn-server at http://127\\.0\\.0\\.1:([0-9]+)\n"))) << out;
  const int port = std::stoi(m[1]);
  // Each command is echoed, the screen printed with its buttons, and the run ends at quit.
  EXPECT_NE(out.find("> screen SC_Login 60\n"), std::string::npos) << out;
  EXPECT_TRUE(std::regex_search(out, std::regex("> show\nscreen SC_Login state 9\n(  .*\n)*  buttons: [^\n]*btn_enterGame"))) << out;
  EXPECT_NE(out.find("zyn: the game is in the background\n"), std::string::npos);
  EXPECT_NE(out.find("zyn: the game is in the foreground\n"), std::string::npos);
  EXPECT_NE(out.find("done\n> quit\nzyn: shutting down\nzyn: stopped zyn-server\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("after quit"), std::string::npos);
  EXPECT_EQ(out.find("error:"), std::string::npos);
  // The server it started is gone with it.
  EXPECT_FALSE(portAccepts(port));

  // The game wrote into the data folder; the device identifier is the user's alone.
  struct stat st {};
  ASSERT_EQ(stat((data() + "/device-id").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_NE(tests::TempFolders::readFile(data() + "/zyn.log").find("new appdelegate ..."), std::string::npos);
}

TEST_F(HostRun, AFailedStepStopsTheScriptWithTheScreenAndStatusOne) {
  zyn_server::LocalServer server;
  ASSERT_TRUE(server.start());
  const std::string path = script(
      "screen 9 60\n"
      "until \"Nobody is here\" 0.5\n"
      "echo not reached\n");
  ProgramRun run = runZyn({"--server", server.baseUrl(), "--script", path, "--data", data()});
  EXPECT_EQ(run.status, 1) << run.output;
  const std::string& out = run.output;
  EXPECT_NE(out.find("zyn: using the server at " + server.baseUrl() + "\n"), std::string::npos) << out;
  EXPECT_NE(out.find("error: " + path + ":2: \"Nobody is here\" was not shown in time; the screen:\nscreen SC_Login state 9\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("not reached"), std::string::npos);
  EXPECT_EQ(out.find("started zyn-server"), std::string::npos);
  // The game asked this server for its update.
  EXPECT_GE(server.content()->served("ver_1.0.2"), 1);
  server.stop();
}

}  // namespace

// The README's new-player road (tests/e2e/host/new-player.zyn) on a fresh data folder: video, naming,
// the opening story with both fights, the first hero, the main city and tutorial step 0, by taps.
TEST_F(HostRun, ANewPlayerPlaysTheOpeningToTheFirstTutorialStep) {
  const char* src = std::getenv("ZYN_SOURCE_DIR");
  ASSERT_NE(src, nullptr);
  ProgramRun run = runZyn({"--script", std::string(src) + "/tests/e2e/host/new-player.zyn", "--data", data(),
                           "--timeout", "60"},
                          400);
  // Only a refused naming (the story never began) is the server's missing piece; any later stop fails.
  if (run.status != 0 && run.output.find("The server does not know this request.") != std::string::npos &&
      run.output.find("pop-up StoryLayer") == std::string::npos)
    GTEST_SKIP() << "zyn-server does not answer the naming of a new player yet";
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("video "), std::string::npos);
  EXPECT_NE(run.output.find("screen FightScene"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("screen SC_Main state 1"), std::string::npos) << run.output;
  // The last screen shows the tutorial's first step over the main city.
  EXPECT_NE(run.output.rfind("pop-up GuideLayer"), std::string::npos) << run.output;
  EXPECT_GT(run.output.rfind("pop-up GuideLayer"), run.output.rfind("screen SC_Main state 1")) << run.output;
  EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
}
