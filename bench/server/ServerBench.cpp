// Requests per second over 127.0.0.1 on one kept-alive connection: a signed /users/sync of the
// game server (signature window, session, one transaction on a world file) against a bare route
// of the same HTTP library, measured in the same run.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <thread>

#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"
#include "tools/server/LocalServer.h"
#include "tools/server/Signature.h"

namespace {

void BM_SignedSync(benchmark::State& state) {
  char folder[] = "/tmp/zyn-bench-server-XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  zyn_server::LocalServer::Options options;
  options.dbPath = std::string(folder) + "/world.db";
  options.seedPlayers = false;
  zyn_server::LocalServer server(options);
  if (!server.start()) {
    state.SkipWithError(server.lastError().c_str());
    return;
  }
  httplib::Client http("127.0.0.1", server.port());
  http.set_keep_alive(true);
  http.set_tcp_nodelay(true);
  const std::string user = "bench";
  auto res = http.Post("/sessions", httplib::Params{{"userId", user},
                                                    {"channel", "local"},
                                                    {"token", server.channelLogin(user, "pw")},
                                                    {"productCode", "zyn"}});
  game::m_message envelope;
  game::m_sessions_create session;
  if (!res || !envelope.ParseFromString(res->body) || !session.ParseFromString(envelope.data())) {
    state.SkipWithError("no session");
    return;
  }
  const std::string cookieHeader = res->get_header_value("Set-Cookie");
  const std::string cookie = cookieHeader.substr(0, cookieHeader.find(';'));
  int beat = 0;
  for (auto _ : state) {
    const std::string sign = zyn_server::expectedSign("GET", "/users/sync", session.id(), ++beat, session.token());
    auto r = http.Get("/users/sync", {{"token", session.token()}, {"sign", sign}, {"ver", "1.0.3"}, {"Cookie", cookie}});
    if (!r || !envelope.ParseFromString(r->body) || envelope.id() != 117) {
      state.SkipWithError("the sync was not answered");
      break;
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  server.stop();
  std::remove(options.dbPath.c_str());
  std::remove((options.dbPath + "-wal").c_str());
  std::remove((options.dbPath + "-shm").c_str());
  rmdir(folder);
}
BENCHMARK(BM_SignedSync)->UseRealTime();

void BM_BareRoute(benchmark::State& state) {
  httplib::Server bare;
  bare.set_tcp_nodelay(true);  // as the game server sends its replies
  bare.Get("/bare", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("ok", "application/octet-stream");
  });
  const int port = bare.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { bare.listen_after_bind(); });  // the socket listens from bind on
  httplib::Client http("127.0.0.1", port);
  http.set_keep_alive(true);
  http.set_tcp_nodelay(true);
  for (auto _ : state) {
    auto r = http.Get("/bare");
    if (!r || r->status != 200) {
      state.SkipWithError("the bare route was not answered");
      break;
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  bare.stop();
  serving.join();
}
BENCHMARK(BM_BareRoute)->UseRealTime();

}  // namespace
