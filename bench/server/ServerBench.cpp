// Requests per second over 127.0.0.1. On one kept-alive connection: a signed /users/sync and a
// signed /users/beat of the game server (signature window, session, one transaction on a world
// file) against a bare route of the same HTTP library, measured in the same run. And a crowd of
// players at once (200 and 2,000), each on a connection of its own on the login road and then
// twenty game requests, half of them changes: the server's rate under that load.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <memory>
#include <string>
#include <thread>

#include "Crowd.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"
#include "tools/server/Clock.h"
#include "tools/server/LocalServer.h"
#include "tools/server/Signature.h"

namespace {

// A server on a world file of its own in a temporary folder, removed afterwards.
class BenchServer {
 public:
  BenchServer() {
    if (!mkdtemp(folder_)) return;
    options_.dbPath = std::string(folder_) + "/world.db";
    options_.seedPlayers = false;
    server_ = std::make_unique<zyn_server::LocalServer>(options_);
    if (!server_->start()) server_.reset();
    else server_->clock()->set(1767268800 + 12 * 3600);
  }
  ~BenchServer() {
    if (server_) server_->stop();
    server_.reset();
    for (const char* tail : {"", "-wal", "-shm"}) std::remove((options_.dbPath + tail).c_str());
    rmdir(folder_);
  }
  zyn_server::LocalServer* get() const { return server_.get(); }

 private:
  char folder_[64] = "/tmp/zyn-bench-server-XXXXXX";
  zyn_server::LocalServer::Options options_;
  std::unique_ptr<zyn_server::LocalServer> server_;
};

// One signed request, again and again, on one kept-alive connection.
void signedRequests(benchmark::State& state, const std::string& path, int replyId) {
  BenchServer bench;
  zyn_server::LocalServer* server = bench.get();
  if (!server) {
    state.SkipWithError("the server did not start");
    return;
  }
  httplib::Client http("127.0.0.1", server->port());
  http.set_keep_alive(true);
  http.set_tcp_nodelay(true);
  const std::string user = "bench";
  auto res = http.Post("/sessions", httplib::Params{{"userId", user},
                                                    {"channel", "local"},
                                                    {"token", server->channelLogin(user, "pw")},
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
    const std::string sign = zyn_server::expectedSign("GET", path, session.id(), ++beat, session.token());
    auto r = http.Get(path.c_str(), {{"token", session.token()}, {"sign", sign}, {"ver", "1.0.3"}, {"Cookie", cookie}});
    if (!r || !envelope.ParseFromString(r->body) || envelope.id() != replyId) {
      state.SkipWithError("the request was not answered");
      break;
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_SignedSync(benchmark::State& state) { signedRequests(state, "/users/sync", 117); }
BENCHMARK(BM_SignedSync)->UseRealTime();

void BM_SignedBeat(benchmark::State& state) { signedRequests(state, "/users/beat", 115); }
BENCHMARK(BM_SignedBeat)->UseRealTime();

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

// The crowd's k-th game request: a feedback every other one, else the state or the counter.
server_test::Crowd::Request crowdPlan(int i, int k) {
  if (k % 2 == 0)
    return {"POST", "/feedbacks", {{"title", std::to_string(i) + "-" + std::to_string(k)}, {"content", "bench"}}, 3001};
  if (k % 4 == 1) return {"GET", "/users/sync", {}, 117};
  return {"GET", "/users/beat", {}, 115};
}

// Every player at once, once: requests answered per second of the whole run.
void BM_Crowd(benchmark::State& state) {
  const int players = static_cast<int>(state.range(0));
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  if (files.rlim_cur < static_cast<rlim_t>(2 * players + 512)) {
    files.rlim_cur = std::min<rlim_t>(files.rlim_max, static_cast<rlim_t>(2 * players + 512));
    setrlimit(RLIMIT_NOFILE, &files);
  }
  for (auto _ : state) {
    BenchServer bench;
    if (!bench.get()) {
      state.SkipWithError("the server did not start");
      return;
    }
    server_test::Crowd crowd(bench.get()->port(), players, 20, 20, crowdPlan);
    crowd.run(600, 120);
    for (int i = 0; i < players; ++i) {
      if (!crowd.result(i).finished) {
        state.SkipWithError(("a player did not finish: " + crowd.result(i).wrong).c_str());
        return;
      }
    }
    state.SetIterationTime(crowd.seconds());
    state.SetItemsProcessed(state.items_processed() + crowd.requests());
  }
}
BENCHMARK(BM_Crowd)->Arg(200)->Arg(2000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
