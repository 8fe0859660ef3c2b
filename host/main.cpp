// zyn: the game on the desktop, in the terminal. See host/HostLoop.h for what it prints and
// host/Commands.h for the commands it takes.
#include <signal.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#include "host/HostLoop.h"
#include "host/HostOptions.h"

namespace {

// Points at the loop only while main() runs it; the handler ignores a signal while it is null.
host::HostLoop* g_loop = nullptr;

void onSignal(int signal) {
  if (g_loop) g_loop->requestQuit(signal);
}

std::string executablePath() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  // readlink() adds no terminator, so the length comes from its return value; a failure gives an
  // empty path.
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  host::HostOptions options;
  std::string error;
  if (!host::parseHostOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "zyn: %s\n%s(zyn --help lists the options)\n", error.c_str(), host::hostUsage().c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s\n%s", host::hostHelp().c_str(), host::commandHelp().c_str());
    return 0;
  }
  host::resolveHostDefaults(options, executablePath());

  // With SIGPIPE ignored, writing to a closed pipe or socket returns an error instead of ending
  // the process.
  signal(SIGPIPE, SIG_IGN);
  host::HostLoop loop(options, stdout);
  // Set before the handlers are installed, so that a signal during setUp() already reaches the
  // loop.
  g_loop = &loop;
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);

  int status;
  if (!loop.setUp(error)) {
    std::fprintf(stderr, "zyn: %s\n", error.c_str());
    // An interrupted setup exits the way a shell reports a signal: SIGINT (2) gives 130.
    status = loop.interruptedBy() ? 128 + loop.interruptedBy() : 2;
  } else {
    status = loop.run();
  }
  g_loop = nullptr;
  return status;
}
