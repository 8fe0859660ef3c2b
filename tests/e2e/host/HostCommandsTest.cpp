// The host's command lines and its own command line.
#include <gtest/gtest.h>
#include <unistd.h>

#include "host/Commands.h"
#include "host/HostOptions.h"
#include "host/ServerProcess.h"

namespace {

using K = host::Command::Kind;

// Each row holds a line and what host::parseCommand must make of it. A number goes into seconds
// only where the command takes a time: "hold btn_go 0.8" gives one word and 0.8, while "touch 273
// 50" keeps both numbers as words and leaves seconds at 0.
TEST(HostCommands, ParsesWordsQuotesAndSeconds) {
  struct Case {
    const char* line;
    K kind;
    // The words after the command word, with quotes and backslashes already undone. An empty
    // quoted word still counts: type password "" gives two words, the second one empty.
    std::vector<std::string> args;
    double seconds;
  };
  // Blank lines and comments succeed as K::None instead of failing, and a lone quote inside a
  // comment is not an unclosed quote. A tab separates words and a carriage return at the end is
  // dropped, so "screen 9\t45\r" gives "9" and 45. A list joined by commas stays one word.
  const Case cases[] = {
      {"", K::None, {}, 0},
      {"   # a comment", K::None, {}, 0},
      {"# the player's \"name", K::None, {}, 0},
      {"show", K::Show, {}, 0},
      {"tap btn_login", K::Tap, {"btn_login"}, 0},
      {"tap btn_get \"Daily login\"", K::Tap, {"btn_get", "Daily login"}, 0},
      {"type account \"li \\\"bai\\\" \\\\ 7\"", K::Type, {"account", "li \"bai\" \\ 7"}, 0},
      {"type password \"\"", K::Type, {"password", ""}, 0},
      {"wait 1.5", K::Wait, {}, 1.5},
      {"hold btn_go 0.8", K::Hold, {"btn_go"}, 0.8},
      {"drag junji_house -300 0", K::Drag, {"junji_house", "-300", "0"}, 0},
      {"touch 273 50", K::Touch, {"273", "50"}, 0},
      {"tap screen", K::Tap, {"screen"}, 0},
      {"until \"Enter game\" 20", K::Until, {"Enter game"}, 20},
      {"until Loading", K::Until, {"Loading"}, 0},
      {"screen 9\t45\r", K::Screen, {"9"}, 45},
      {"settle 3", K::Settle, {}, 3},
      {"step 0", K::Step, {"0"}, 0},
      {"step 36 240", K::Step, {"36"}, 240},
      {"echo one  two", K::Echo, {"one", "two"}, 0},
      {"quit", K::Quit, {}, 0},
      {"? tap CloseButton", K::Tap, {"CloseButton"}, 0},
      {"screen SC_DailyReward,SC_Main 60", K::Screen, {"SC_DailyReward,SC_Main"}, 60},
  };
  // Each line gets a new Command, so nothing set by one row can satisfy the checks of the next.
  for (const Case& c : cases) {
    host::Command cmd;
    std::string error;
    // A refused line ends the test here, because the fields compared below mean nothing without a
    // successful parse. Those checks are EXPECTs, so one wrong field does not hide the others.
    ASSERT_TRUE(host::parseCommand(c.line, cmd, error)) << c.line << ": " << error;
    EXPECT_EQ(cmd.kind, c.kind) << c.line;
    EXPECT_EQ(cmd.args, c.args) << c.line;
    EXPECT_DOUBLE_EQ(cmd.seconds, c.seconds) << c.line;
    // The expected flag comes from the line itself, so the table needs no column for it. For the
    // empty line, c.line[0] is the terminating null and the flag must be false.
    EXPECT_EQ(cmd.optional, c.line[0] == '?') << c.line;
  }
}

// A refused line must also say why. Too few words and too many both answer with the usage ("tap"
// and "tap a b c"), and a leading "?" does not excuse an unknown command: optional concerns the
// running of a step, not its spelling.
TEST(HostCommands, RefusesBadLinesWithTheReason) {
  const std::pair<const char*, const char*> cases[] = {
      {"dance", "unknown command \"dance\""},
      {"tap", "usage: tap NAME"},
      {"tap a b c", "usage: tap NAME [N|TEXT]"},
      {"wait soon", "\"soon\" is not a number of seconds"},
      {"wait -1", "is not a number of seconds"},
      {"until Loading 1e9", "is not a number of seconds"},
      {"type account \"open", "unclosed quote"},
      {"drag city left 0", "\"left\" is not a move in points"},
      {"drag city -300", "usage: drag NAME DX DY"},
      {"touch 273", "usage: touch X Y"},
      {"touch campaign 50", "\"campaign\" is not a point of the window"},
      {"step", "usage: step N [SECONDS]"},
      {"step 88", "\"88\" is not a tutorial step (0 to 87)"},
      {"step five", "\"five\" is not a tutorial step"},
      {"?", "? needs a command after it"},
      {"? dance", "unknown command \"dance\""},
  };
  for (const auto& c : cases) {
    host::Command cmd;
    std::string error;
    EXPECT_FALSE(host::parseCommand(c.first, cmd, error)) << c.first;
    // The expected text is only a part of the message, so the wording around it can change without
    // breaking the row.
    EXPECT_NE(error.find(c.second), std::string::npos) << c.first << ": " << error;
  }
}

TEST(HostOptions, ReadsTheCommandLineAndRefusesBadValues) {
  const char* good[] = {"zyn", "--server", "http://127.0.0.1:8080/", "--script", "a.txt", "--size", "720x1280",
                        "--timeout", "2.5", "--user", "u-1", "--verbose", "--fast"};
  host::HostOptions o;
  std::string error;
  // The count includes the program name, as argc does. It has to be changed together with the
  // array, or the last arguments go unread.
  ASSERT_TRUE(host::parseHostOptions(13, good, o, error)) << error;
  // The slash at the end of the address is dropped, so a path that begins with a slash can be
  // appended without doubling it.
  EXPECT_EQ(o.serverUrl, "http://127.0.0.1:8080");
  EXPECT_EQ(o.scriptFile, "a.txt");
  EXPECT_EQ(o.width, 720);
  EXPECT_EQ(o.height, 1280);
  EXPECT_EQ(o.untilTimeout, 2.5);
  EXPECT_EQ(o.userId, "u-1");
  EXPECT_TRUE(o.verbose);
  EXPECT_TRUE(o.fast);
  // No --port was given, so the default stays. It could not be added to this command line, since
  // --port together with --server is refused below.
  EXPECT_EQ(o.port, host::kDefaultServerPort);

  const char* own[] = {"zyn", "--port", "5100", "--server-bin", "/opt/zyn-server", "--clock", "1800000000"};
  // A second object keeps the first one's values apart: o.clock, checked after this parse, must
  // still be -1, the value that stands when --clock is not given.
  host::HostOptions p;
  ASSERT_TRUE(host::parseHostOptions(7, own, p, error)) << error;
  EXPECT_EQ(p.port, 5100);
  EXPECT_EQ(p.serverBinary, "/opt/zyn-server");
  EXPECT_EQ(p.clock, 1800000000LL);
  EXPECT_EQ(o.clock, -1);

  // Some rows look like numbers to a lenient parser: the C library reads "nan", "inf" and "1e3" as
  // numbers, and nan makes every ordering test false, so a plain "not above 0" check would let it
  // through. "0x960" is a width of 0, below the smallest size.
  const std::vector<std::pair<std::vector<const char*>, const char*>> bad = {
      {{"zyn", "--server", "127.0.0.1:8080"}, "--server needs an http:// or https:// address"},
      {{"zyn", "--size", "640"}, "--size needs WIDTHxHEIGHT"},
      {{"zyn", "--size", "0x960"}, "--size needs WIDTHxHEIGHT"},
      {{"zyn", "--size", "nanxnan"}, "--size needs WIDTHxHEIGHT"},
      {{"zyn", "--size", "1e3x960"}, "--size needs WIDTHxHEIGHT"},
      {{"zyn", "--timeout", "0"}, "--timeout needs a number of seconds above 0"},
      {{"zyn", "--timeout", "nan"}, "--timeout needs a number of seconds above 0"},
      {{"zyn", "--timeout", "inf"}, "--timeout needs a number of seconds above 0"},
      {{"zyn", "--port", "0"}, "--port needs a port number"},
      {{"zyn", "--port", "80x"}, "--port needs a port number"},
      {{"zyn", "--script"}, "--script needs a value"},
      {{"zyn", "--script", "/tmp"}, "--script needs a file of commands; /tmp is a folder"},
      {{"zyn", "--data", ""}, "--data needs a folder, not an empty text"},
      {{"zyn", "--res", ""}, "--res needs a folder, not an empty text"},
      {{"zyn", "--user", ""}, "--user needs an id, not an empty text"},
      {{"zyn", "--colour", "red"}, "unknown argument --colour"},
      {{"zyn", "--server", "http://127.0.0.1:1", "--port", "5100"}, "--port is for the zyn-server that zyn starts"},
      {{"zyn", "--server", "http://127.0.0.1:1", "--clock", "5100"}, "--clock is for the zyn-server that zyn starts"},
      {{"zyn", "--clock", "tomorrow"}, "--clock needs whole seconds since 1970"},
      {{"zyn", "--clock", "-5"}, "--clock needs whole seconds since 1970"},
  };
  for (const auto& c : bad) {
    host::HostOptions x;
    // The vector has no null pointer after its last argument, so the parser must go by the count
    // alone. The row that ends in --script would otherwise be read past its end while looking for
    // the value.
    EXPECT_FALSE(host::parseHostOptions(static_cast<int>(c.first.size()), c.first.data(), x, error)) << c.second;
    EXPECT_NE(error.find(c.second), std::string::npos) << error;
  }
}

TEST(HostOptions, RelativeFoldersBecomeAbsoluteAgainstTheCurrentFolder) {
  const char* argv[] = {"zyn", "--data", "./play-data/", "--res", "build-res"};
  host::HostOptions o;
  std::string error;
  ASSERT_TRUE(host::parseHostOptions(5, argv, o, error)) << error;
  // Parsing comes first, then this call makes the folders absolute. "./play-data/" loses both its
  // leading "./" and its trailing slash, giving the current folder plus "/play-data".
  host::resolveHostDefaults(o, "");
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(o.dataDir, std::string(cwd) + "/play-data");
  EXPECT_EQ(o.resourceRoot, std::string(cwd) + "/build-res");
}

TEST(HostServerProcess, ReadsTheServersAnnouncementAndRefusesAMissingBinary) {
  std::string url, push;
  EXPECT_TRUE(host::ServerProcess::parseAnnouncement("zyn-server http://127.0.0.1:4100 ws://127.0.0.1:4101/", url, push));
  EXPECT_EQ(url, "http://127.0.0.1:4100");
  EXPECT_EQ(push, "ws://127.0.0.1:4101/");
  EXPECT_FALSE(host::ServerProcess::parseAnnouncement("listening on 4100", url, push));
  EXPECT_FALSE(host::ServerProcess::parseAnnouncement("zyn-server 127.0.0.1:4100 ws://x/", url, push));

  host::ServerProcess server;
  std::string error;
  EXPECT_FALSE(server.start("/nonexistent/zyn-server", {}, "", 1, error));
  EXPECT_NE(error.find("no zyn-server at"), std::string::npos);
  // A failed start must leave nothing running, and the same object is then used for another start.
  EXPECT_FALSE(server.running());
  // A program that ends without announcing anything.
  EXPECT_FALSE(server.start("/bin/true", {}, "", 5, error));
  // /bin/true does start, then exits with success and prints nothing. Its good exit status must
  // not pass for a started server.
  EXPECT_NE(error.find("ended before announcing"), std::string::npos) << error;
  EXPECT_FALSE(server.running());
}

}  // namespace
