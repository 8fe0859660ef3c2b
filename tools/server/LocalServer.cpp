/*
 * Puts the whole server together in one process and owns its lifetime. start() loads the tables,
 * settles the payment key, opens the world, brings up the push channel and last binds and starts
 * the HTTP front; a step that fails leaves impl_ null and the reason in error_, so start() can be
 * called again. Requests then go from the front's workers to the content host or the router, both
 * held in one Impl. stop() ends the HTTP side before the push channel and keeps impl_, after which
 * start() returns false.
 */
#include "tools/server/LocalServer.h"

#include <fcntl.h>
#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "tools/server/Form.h"
#include "tools/server/HttpFront.h"
#include "tools/server/Signature.h"
#include "tools/server/ChannelAccounts.h"
#include "tools/server/ContentHost.h"
#include "tools/server/PushServer.h"
#include "tools/server/Router.h"
#include "tools/server/Sessions.h"
#include "tools/server/World.h"
#include "tools/server/families/Families.h"

#ifndef ZYN_SERVER_DATA_DIR
// Without a definition from the build, the folder is relative to the working directory, so it
// depends on where the server is started.
#define ZYN_SERVER_DATA_DIR "res-src"
#endif
#ifndef ZYN_SERVER_CONTENT_DIR
#define ZYN_SERVER_CONTENT_DIR "content"
#endif

namespace zyn_server {

namespace {

// The payment provider's key: 64 hexadecimal digits, read from the file or made into it.
bool paymentKeyFrom(const std::string& file, std::string& key, std::string& error) {
  // Exactly 64 lowercase digits pass; an uppercase digit or a trailing carriage return makes the
  // key count as damaged.
  auto sound = [](const std::string& k) {
    return k.size() == 64 && k.find_first_not_of("0123456789abcdef") == std::string::npos;
  };
  if (file.empty()) {
    key = randomHex() + randomHex();
    return true;
  }
  std::ifstream in(file);
  if (in) {
    std::getline(in, key);
    if (sound(key)) return true;
    // A damaged key proves nothing: a new one takes its place (notices under the old are refused).
    std::fprintf(stderr, "zyn-server: the payment key file %s does not hold a key; a new key is made\n", file.c_str());
  }
  key = randomHex() + randomHex();
  // The key is written to a side file, synced and only then renamed over the real name, so a
  // failed write leaves the old file as it was.
  const std::string part = file + ".part";
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const std::string line = key + "\n";
  const bool written = fd >= 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) &&
                       ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  if (!written || ::rename(part.c_str(), file.c_str()) != 0) {
    ::unlink(part.c_str());
    error = "cannot write the payment key file " + file + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

// Members are destroyed in reverse order: http goes before the router, content host, sessions and
// world that its handler reaches, and the router before the world and sessions it was built on.
struct LocalServer::Impl {
  Impl(StaticTables tables, std::string contentDir)
      : world(std::move(tables)), router(world, sessions), content(std::move(contentDir)) {}

  World world;
  Sessions sessions;
  Router router;
  ContentHost content;
  std::unique_ptr<HttpFront> http;
  std::atomic<bool> running{false};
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
  if (!paymentKeyFrom(options_.paymentKeyFile, paymentKey_, error_)) {
    std::fprintf(stderr, "zyn-server: %s\n", error_.c_str());
    return false;
  }
  auto impl = std::make_unique<Impl>(std::move(tables),
                                     options_.contentDir.empty() ? ZYN_SERVER_CONTENT_DIR : options_.contentDir);
  addAllFamilies(impl->router);
  impl->router.setPaymentKey(paymentKey_);
  impl->world.setSeeded(options_.seedPlayers);
  // Must run before the world is opened, since opening may create the file. Only ENOENT counts as
  // new; a path that fails for another reason, or an empty one, does not.
  struct stat before {};
  newWorld_ = !options_.dbPath.empty() && ::stat(options_.dbPath.c_str(), &before) != 0 && errno == ENOENT;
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
    // The callback keeps a reference into Impl, so push_ must be gone before that Impl is. It
    // turns "/s/abc" into a lookup of the ticket "abc"; any other path names no player.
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
  // Bounds not set here, such as the write deadline and the worker count, keep the defaults of
  // HttpFront::Limits.
  HttpFront::Limits limits;
  limits.requestDeadline = std::chrono::milliseconds(options_.requestDeadlineMs);
  limits.idleTimeout = std::chrono::milliseconds(options_.idleMs);
  limits.perAddress = options_.connectionsPerAddress;
  limits.maxConnections = options_.maxConnections;
  // The handler outlives this scope, while impl is moved into impl_ below. The move hands over the
  // pointer and leaves the object where it is, so raw stays valid.
  Impl* raw = impl.get();
  impl->http = std::make_unique<HttpFront>(limits, [raw](const httplib::Request& req, httplib::Response& res) {
    const std::string prefix = ContentHost::kPrefix;
    if (req.method == "GET" && req.path.compare(0, prefix.size(), prefix) == 0) {
      std::string name;
      // A name that does not decode becomes empty, and the content host still writes the reply.
      // Requests under the prefix with a method other than GET go to the router.
      if (!Form::decode(req.path.substr(prefix.size()), name)) name.clear();
      raw->content.answer(name, res);
      return;
    }
    raw->router.handle(req, res);
  });
  std::string why;
  if (!impl->http->bind(options_.port, why)) {
    error_ = "cannot bind 127.0.0.1:" + std::to_string(options_.port) + " (is another server running there?)";
    std::fprintf(stderr, "zyn-server: %s\n", error_.c_str());
    // The local Impl dies on this return, and the push server's callback refers to its sessions,
    // so the push server has to go first.
    push_.reset();
    return false;
  }
  port_ = impl->http->port();
  // baseUrl() reads port_, so the port is stored first; with port 0 in the options it is known
  // only after bind. The router gets its addresses before the front starts and workers call it.
  impl->router.setAddresses(baseUrl(), push_.get(), push_->url());
  impl->running = true;
  impl_ = std::move(impl);
  // Serving before start() returns: the socket listens from bind on.
  impl_->http->start();
  return true;
}

void LocalServer::stop() {
  if (!impl_) return;
  // exchange() lets only one caller stop the front, so a second stop(), or the destructor after
  // it, skips this. The router holds a plain pointer to the push server, so requests under way
  // must finish before push_ is reset.
  if (impl_->running.exchange(false)) impl_->http->stop();
  push_.reset();
}

HttpFront* LocalServer::front() const { return impl_ ? impl_->http.get() : nullptr; }

bool LocalServer::running() const { return impl_ && impl_->running; }

std::string LocalServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

ContentHost* LocalServer::content() const { return impl_ ? &impl_->content : nullptr; }

World* LocalServer::world() const { return impl_ ? &impl_->world : nullptr; }

Clock* LocalServer::clock() const { return impl_ ? &impl_->world.clock() : nullptr; }

int LocalServer::rejectedRequests() const { return impl_ ? impl_->router.rejected() : 0; }

int LocalServer::notify(const std::string& playerId, const std::vector<int>& types) {
  // Before start() and after stop() there is no push channel, and the result is 0.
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
  // The reason for a refusal stays in the local error; the caller sees only an empty token.
  token = ChannelAccounts::login(impl_->world, userId, password, error);
  return token;
}

}  // namespace zyn_server
