#include "tools/server/LocalServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "tools/server/BoundedPool.h"
#include "tools/server/ChannelAccounts.h"
#include "tools/server/ContentHost.h"
#include "tools/server/PushServer.h"
#include "tools/server/Router.h"
#include "tools/server/Sessions.h"
#include "tools/server/World.h"
#include "tools/server/families/Families.h"

#ifndef ZYN_SERVER_DATA_DIR
#define ZYN_SERVER_DATA_DIR "res-src"
#endif
#ifndef ZYN_SERVER_CONTENT_DIR
#define ZYN_SERVER_CONTENT_DIR "content"
#endif

namespace zyn_server {

namespace {
constexpr size_t kWorkers = 96;
constexpr size_t kQueuedConnections = 512;
}  // namespace

struct LocalServer::Impl {
  Impl(StaticTables tables, std::string contentDir)
      : world(std::move(tables)), router(world, sessions), content(std::move(contentDir)) {}

  World world;
  Sessions sessions;
  Router router;
  ContentHost content;
  httplib::Server http;
  std::thread thread;
  std::atomic<bool> running{false};
  std::atomic<bool> listenEnded{false};
};

LocalServer::LocalServer(const Options& options) : options_(options) {}

LocalServer::~LocalServer() { stop(); }

bool LocalServer::start() {
  if (impl_) return impl_->running;
  StaticTables tables;
  if (!tables.load(options_.resSrcDir.empty() ? ZYN_SERVER_DATA_DIR : options_.resSrcDir, error_)) {
    std::fprintf(stderr, "zyn-server: %s\n", error_.c_str());
    return false;
  }
  auto impl = std::make_unique<Impl>(std::move(tables),
                                     options_.contentDir.empty() ? ZYN_SERVER_CONTENT_DIR : options_.contentDir);
  addAllFamilies(impl->router);
  impl->world.setSeeded(options_.seedPlayers);
  if (!impl->world.open(options_.dbPath, error_)) {
    std::fprintf(stderr, "zyn-server: %s\n", error_.c_str());
    return false;
  }
  if (!ChannelAccounts::ensureRecoverySecret(options_.dbPath, error_)) {
    std::fprintf(stderr, "zyn-server: %s\n", error_.c_str());
    return false;
  }
  try {
    Sessions& sessions = impl->sessions;
    push_ = std::make_unique<PushServer>(options_.pushPort, [&sessions](const std::string& path) {
      const std::string prefix = "/s/";
      return path.compare(0, prefix.size(), prefix) == 0 ? sessions.playerOfPushTicket(path.substr(prefix.size()))
                                                         : std::string();
    });
  } catch (const std::exception& e) {
    error_ = std::string("push channel: ") + e.what();
    std::fprintf(stderr, "zyn-server: %s\n", error_.c_str());
    return false;
  }
  httplib::Server& http = impl->http;
  // The port is this server's alone: no SO_REUSEPORT, so a second server cannot share it.
  http.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // A bounded pool, and time-outs short enough that stalled clients give their worker back within
  // a second (and shutdown waits no longer).
  http.new_task_queue = [] { return new BoundedPool(kWorkers, kQueuedConnections); };
  http.set_keep_alive_timeout(1);
  // Replies go out at once: a reply written in two parts would otherwise wait for the client's
  // delayed acknowledgement.
  http.set_tcp_nodelay(true);
  http.set_payload_max_length(size_t{1} << 16);  // a form is a few hundred bytes
  http.set_read_timeout(1, 0);
  http.set_write_timeout(1, 0);
  Router& router = impl->router;
  impl->content.addRoutes(http);
  auto handle = [&router](const httplib::Request& req, httplib::Response& res) { router.handle(req, res); };
  http.Get(".*", handle);
  http.Post(".*", handle);
  const int port = options_.port ? (http.bind_to_port("127.0.0.1", options_.port) ? options_.port : -1)
                                 : http.bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    error_ = "cannot bind 127.0.0.1:" + std::to_string(options_.port) + " (is another server running there?)";
    std::fprintf(stderr, "zyn-server: %s\n", error_.c_str());
    push_.reset();
    return false;
  }
  port_ = static_cast<unsigned short>(port);
  impl->router.setAddresses(baseUrl(), push_.get(), push_->url());
  impl->running = true;
  impl_ = std::move(impl);
  impl_->thread = std::thread([impl = impl_.get()] {
    impl->http.listen_after_bind();
    impl->listenEnded = true;
  });
  // Serving before start() returns: a stop() that came before the listening loop had begun would
  // find nothing to stop, and the loop would then wait for connections for ever.
  while (!impl_->http.is_running() && !impl_->listenEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void LocalServer::stop() {
  if (!impl_) return;
  if (impl_->running.exchange(false)) {
    impl_->http.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
  }
  push_.reset();
}

bool LocalServer::running() const { return impl_ && impl_->running; }

std::string LocalServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

ContentHost* LocalServer::content() const { return impl_ ? &impl_->content : nullptr; }

World* LocalServer::world() const { return impl_ ? &impl_->world : nullptr; }

Clock* LocalServer::clock() const { return impl_ ? &impl_->world.clock() : nullptr; }

int LocalServer::rejectedRequests() const { return impl_ ? impl_->router.rejected() : 0; }

int LocalServer::notify(const std::string& playerId, const std::vector<int>& types) {
  return push_ ? push_->notify(playerId, types) : 0;
}

std::string LocalServer::playerIdOf(const std::string& userId) const {
  if (!impl_) return std::string();
  std::string id;
  impl_->world.write([&](Transaction& tx) {
    Player p;
    if (tx.loadByUser(userId, p)) id = p.id;
  });
  return id;
}

std::string LocalServer::channelLogin(const std::string& userId, const std::string& password) {
  if (!impl_) return std::string();
  std::string token, error;
  token = ChannelAccounts::login(impl_->world, userId, password, error);
  return token;
}

}  // namespace zyn_server
