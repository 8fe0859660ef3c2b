// zyn-server: serves the account host, the game server and the push channel on 127.0.0.1 until it
// is interrupted. The first line on standard output names the addresses:
//   zyn-server http://127.0.0.1:<port> ws://127.0.0.1:<push port>/
#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/server/Clock.h"
#include "tools/server/LocalServer.h"
#include "tools/server/PushServer.h"

namespace {

// The same text goes to standard output for --help and to standard error after a complaint. Its
// exit statuses are a promise kept by the returns below (0, 1 and 2), so change both together.
const char kUsage[] =
    "usage: zyn-server [--port N] [--push-port N] [--db FILE] [--clock SECONDS] [--data RES_SRC_DIR]\n"
    "                  [--content CONTENT_DIR] [--payment-key FILE] [--help]\n"
    "\n"
    "  --port N          the HTTP port on 127.0.0.1 (0-65535; 0 or none: a free port)\n"
    "  --push-port N     the push channel's port (default: a free port)\n"
    "  --db FILE         the world file (SQLite; created when missing; default: a world in memory)\n"
    "  --clock SECONDS   start the server's clock at this time (seconds since 1970, UTC)\n"
    "  --data DIR        the res-src folder whose tables the server reads\n"
    "  --content DIR     the folder the content host serves under /content/\n"
    "  --payment-key FILE  the key the payment provider signs its payment notices with (made,\n"
    "                    readable by its owner only, when missing; default: a key in memory)\n"
    "  --help            print this text and exit\n"
    "\n"
    "The first line on standard output is \"zyn-server <http address> <push address>\", followed\n"
    "by \"(a new world in FILE)\" when the --db file did not exist.\n"
    "Exit status: 0 after SIGINT or SIGTERM, 1 when the server cannot start (port taken, world\n"
    "file unreadable), 2 for a wrong option.\n";

// Hands back the exit status for a wrong option, so that main can print and leave in one step with
// "return usage(...)".
int usage(const std::string& problem) {
  std::fprintf(stderr, "zyn-server: %s\n%s", problem.c_str(), kUsage);
  return 2;
}

// Accepts a whole decimal number only: "80x" stops at the x and is refused. A number too large for
// long comes back from strtol as its limit and fails the range test. On failure out keeps its
// value.
[[nodiscard]] bool parsePort(const char* text, unsigned short& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  // The test for empty text is needed because strtol stops at once on "", where *end is also the
  // terminator, and would pass as port 0.
  if (!*text || *end != '\0' || v < 0 || v > 65535) return false;
  out = static_cast<unsigned short>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  zyn_server::LocalServer::Options options;
  // -1 stands for no --clock given, since 0 is itself an accepted time.
  long long clockStart = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // Names are checked before the value is looked for, so an unknown option in last place is
    // reported as unknown and not as lacking a value. The chain below therefore needs no final
    // else.
    if (arg != "--port" && arg != "--push-port" && arg != "--db" && arg != "--data" && arg != "--content" &&
        arg != "--clock" && arg != "--payment-key")
      return usage("unknown option " + arg);
    // Whatever follows an option is taken as its value, even when it begins with dashes.
    if (i + 1 >= argc) return usage(arg + " needs a value");
    const char* value = argv[++i];
    if (arg == "--port") {
      if (!parsePort(value, options.port)) return usage("--port needs a port number from 0 to 65535");
    } else if (arg == "--push-port") {
      if (!parsePort(value, options.pushPort)) return usage("--push-port needs a port number from 0 to 65535");
    } else if (arg == "--db") {
      options.dbPath = value;
      if (options.dbPath.empty()) return usage("--db needs a file name");
    } else if (arg == "--data") {
      options.resSrcDir = value;
    } else if (arg == "--payment-key") {
      options.paymentKeyFile = value;
      if (options.paymentKeyFile.empty()) return usage("--payment-key needs a file name");
    } else if (arg == "--content") {
      options.contentDir = value;
    } else if (arg == "--clock") {
      char* end = nullptr;
      clockStart = std::strtoll(value, &end, 10);
      if (!*value || *end != '\0' || clockStart < 0) return usage("--clock needs seconds since 1970");
    }
  }
  // The serving threads inherit the blocked signals; the main thread waits for them.
  sigset_t stopSignals;
  // Blocking has to come before the server starts: a thread created earlier would keep the signals
  // open, and their default action would end the process without server.stop(). A signal that
  // arrives during the start stays pending until sigwait takes it.
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Room for as many connections as the system lets this process have.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    // The soft limit rises to the hard one but not past 65536, and never drops: 1024 with a hard
    // limit of 4096 becomes 4096, while 100000 under a higher hard limit stays.
    files.rlim_cur = std::max<rlim_t>(files.rlim_cur, std::min<rlim_t>(files.rlim_max, 65536));
    setrlimit(RLIMIT_NOFILE, &files);
  }
  zyn_server::LocalServer server(options);
  if (!server.start()) return 1;
  if (clockStart >= 0) server.clock()->set(clockStart);
  const std::string fresh = server.newWorld() ? " (a new world in " + options.dbPath + ")" : std::string();
  std::printf("zyn-server %s %s%s\n", server.baseUrl().c_str(), server.push()->url().c_str(), fresh.c_str());
  // Standard output to a pipe is buffered, and main is about to block, so without the flush a
  // program waiting for the address line would not see it.
  std::fflush(stdout);
  int received = 0;
  // Both signals end the wait alike; which one came is not looked at.
  sigwait(&stopSignals, &received);
  server.stop();
  return 0;
}
