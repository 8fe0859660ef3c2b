// zyn-server: serves the account host, the game server and the push channel on 127.0.0.1 until it
// is interrupted. The first line on standard output names the addresses:
//   zyn-server http://127.0.0.1:<port> ws://127.0.0.1:<push port>/
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/server/LocalServer.h"
#include "tools/server/PushServer.h"

namespace {
int usage() {
  std::fprintf(stderr, "usage: zyn-server [--port N] [--push-port N] [--data RES_SRC_DIR] [--content CONTENT_DIR]\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  zyn_server::LocalServer::Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return usage();
    if (arg == "--port")
      options.port = static_cast<unsigned short>(std::atoi(argv[++i]));
    else if (arg == "--push-port")
      options.pushPort = static_cast<unsigned short>(std::atoi(argv[++i]));
    else if (arg == "--data")
      options.resSrcDir = argv[++i];
    else if (arg == "--content")
      options.contentDir = argv[++i];
    else
      return usage();
  }
  // The serving threads inherit the blocked signals; the main thread waits for them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  zyn_server::LocalServer server(options);
  if (!server.start()) return 1;
  std::printf("zyn-server %s %s\n", server.baseUrl().c_str(), server.push()->url().c_str());
  std::fflush(stdout);
  int received = 0;
  sigwait(&stopSignals, &received);
  server.stop();
  return 0;
}
