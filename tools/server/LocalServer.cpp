#include "tools/server/LocalServer.h"

#include <httplib.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"
#include "protobuf/login.pb.h"
#include "tools/server/ContentHost.h"
#include "tools/server/PushServer.h"
#include "tools/server/Signature.h"
#include "tools/server/World.h"

#ifndef ZYN_SERVER_DATA_DIR
#define ZYN_SERVER_DATA_DIR "res-src"
#endif
#ifndef ZYN_SERVER_CONTENT_DIR
#define ZYN_SERVER_CONTENT_DIR "content"
#endif

namespace zyn_server {

namespace {

// Error codes of the error reply (shown by the client as the text "AA_<code>").
constexpr int kErrNotSigned = 401;
constexpr int kErrBadSign = 402;
constexpr int kErrBadSession = 403;
constexpr int kErrNotServed = 404;
constexpr int kErrBadForm = 422;

void sendEnvelope(httplib::Response& res, int id, const google::protobuf::MessageLite& reply) {
  game::m_message envelope;
  envelope.set_id(id);
  envelope.set_data(reply.SerializeAsString());
  res.status = 200;
  res.set_content(envelope.SerializeAsString(), "application/octet-stream");
}

void sendError(httplib::Response& res, int replyId, int code, const std::string& reason) {
  game::m_error error;
  error.set_id(replyId);
  error.set_error_code(code);
  error.set_reason(reason);
  sendEnvelope(res, 9999, error);
}

std::string rawPath(const httplib::Request& req) {
  const std::string& target = req.target.empty() ? req.path : req.target;
  return target.substr(0, target.find('?'));
}

template <class Reply>
void fillPlayerState(Reply& r, const Player& p) {
  r.set_id(p.id);
  r.set_name(p.name);
  r.set_newbie_step(0);
  r.set_level(p.level);
  r.set_exp(p.exp);
  r.set_silver(p.silver);
  r.set_gold(p.gold);
  r.set_strength(p.strength);
  r.set_combat(p.combat);
  r.set_vip(p.vip);
  r.set_renown(0);
  r.set_task_type(0);
  r.set_rank(0);
  r.set_token(p.token);
}

}  // namespace

struct LocalServer::Impl {
  Impl(SeedTables tables, std::string contentDir) : world(std::move(tables)), content(std::move(contentDir)) {}

  httplib::Server http;
  std::thread thread;
  mutable std::mutex mutex;  // guards world
  World world;
  std::atomic<int> rejected{0};
  std::atomic<bool> running{false};
  std::string gameUrl;
  std::string pushUrl;
  ContentHost content;

  // The signed player of a game-server request, or null after answering with an error reply.
  Player* signedPlayer(const httplib::Request& req, httplib::Response& res, int replyId) {
    const std::string token = req.get_header_value("token");
    const std::string sign = req.get_header_value("sign");
    Player* p = world.byToken(token);
    if (token.empty() || sign.empty() || !req.has_header("ver")) return reject(res, replyId, kErrNotSigned, "not signed");
    if (!p) return reject(res, replyId, kErrNotSigned, "unknown token");
    const std::string cookie = req.get_header_value("Cookie");
    if (cookie != "_session_id=" + p->sessionId) return reject(res, replyId, kErrBadSession, "session cookie");
    const std::string path = rawPath(req);
    // Requests may arrive out of order: accept the first unused counter near the floor that matches.
    const int limit = p->usedBeats.empty() && p->beatFloor == 0 ? 100000 : p->beatFloor + 256;
    for (int beat = p->beatFloor + 1; beat <= limit; ++beat) {
      if (p->usedBeats.count(beat)) continue;
      if (expectedSign(req.method, path, p->id, beat, p->token) != sign) continue;
      p->usedBeats.insert(beat);
      while (p->usedBeats.count(p->beatFloor + 1)) p->usedBeats.erase(++p->beatFloor);
      return p;
    }
    return reject(res, replyId, kErrBadSign, "bad sign");
  }

  Player* reject(httplib::Response& res, int replyId, int code, const char* reason) {
    ++rejected;
    std::fprintf(stderr, "zyn-server: refused request (%s)\n", reason);
    sendError(res, replyId, code, reason);
    return nullptr;
  }

  // A signed GET answered from the player's state.
  template <class F>
  void game(const char* path, const char* method, int replyId, F answer) {
    auto handler = [this, replyId, answer](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex);
      if (Player* p = signedPlayer(req, res, replyId)) answer(*p, req, res);
    };
    if (std::string(method) == "GET")
      http.Get(path, handler);
    else
      http.Post(path, handler);
  }

  void routes() {
    // ---- account host ----
    http.Get("/servers", [this](const httplib::Request&, httplib::Response& res) {
      game::m_servers r;
      r.set_version("1.0.3");
      game::m_server* s = r.add_servers();
      s->set_id("1");
      s->set_url(gameUrl);
      s->set_power(1);
      s->set_name("Local");
      sendEnvelope(res, 101, r);
    });
    http.Post("/accounts", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex);
      game::m_accounts r;
      const std::string pw = req.get_param_value("password");
      bool ok = pw == req.get_param_value("password_confirmation") &&
                world.registerAccount(req.get_param_value("email"), pw);
      r.set_ok(ok ? 1 : 0);
      sendEnvelope(res, 102, r);
    });
    http.Post("/accounts/verify", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex);
      game::m_account_verify r;
      r.set_ok(world.verifyAccount(req.get_param_value("email"), req.get_param_value("password")) ? 1 : 0);
      sendEnvelope(res, 100, r);
    });
    http.Post("/accounts/change_password", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex);
      game::m_change_password r;
      const std::string pw = req.get_param_value("password");
      bool ok = pw == req.get_param_value("password_confirmation") &&
                world.changePassword(req.get_param_value("email"), req.get_param_value("old_password"), pw);
      r.set_ok(ok ? 1 : 0);
      sendEnvelope(res, 103, r);
    });
    http.Get("/alerts", [](const httplib::Request&, httplib::Response& res) {
      game::m_alerts_index r;
      game::Alert* a = r.add_alerts();
      a->set_title("Welcome");
      a->set_content("The local server is running.");
      a->set_type(1);
      sendEnvelope(res, 1701, r);
    });
    http.Get("/notices", [](const httplib::Request& req, httplib::Response& res) {
      game::m_notices_index r;
      int last = std::atoi(req.get_param_value("last_id").c_str());
      if (last < 1) {
        game::Notice* n = r.add_notices();
        n->set_id(1);
        n->set_type(1);
        n->set_name("Local");
      }
      sendEnvelope(res, 1702, r);
    });
    http.Get("/chats", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex);
      game::m_chats_index r;
      for (const game::Chat& c : world.chatsAfter(std::atoi(req.get_param_value("last_id").c_str())))
        *r.add_chats() = c;
      sendEnvelope(res, 1703, r);
    });

    // ---- game server: the session ----
    http.Post("/sessions", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex);
      const std::string userId = req.get_param_value("userId");
      if (userId.empty() || req.get_param_value("token").empty()) {
        sendError(res, 104, kErrBadForm, "userId and token are required");
        return;
      }
      Player& p = world.signIn(userId);
      game::m_sessions_create r;
      fillPlayerState(r, p);
      res.set_header("Set-Cookie", "_session_id=" + p.sessionId + "; path=/; HttpOnly");
      sendEnvelope(res, 104, r);
    });

    // ---- game server: the lists of the login road ----
    game("/cards", "GET", 109, [](Player& p, const httplib::Request&, httplib::Response& res) {
      sendEnvelope(res, 109, p.cards);
    });
    game("/card_ghosts", "GET", 110, [](Player& p, const httplib::Request&, httplib::Response& res) {
      sendEnvelope(res, 110, p.ghosts);
    });
    game("/equips", "GET", 111, [](Player& p, const httplib::Request&, httplib::Response& res) {
      sendEnvelope(res, 111, p.equips);
    });
    game("/skills", "GET", 112, [](Player& p, const httplib::Request&, httplib::Response& res) {
      sendEnvelope(res, 112, p.skills);
    });
    game("/props", "GET", 701, [](Player& p, const httplib::Request&, httplib::Response& res) {
      sendEnvelope(res, 701, p.props);
    });
    game("/fragments", "GET", 801, [](Player& p, const httplib::Request&, httplib::Response& res) {
      sendEnvelope(res, 801, p.fragments);
    });
    game("/packages", "GET", 1603, [this](Player&, const httplib::Request&, httplib::Response& res) {
      sendEnvelope(res, 1603, world.packages());
    });
    game("/stores", "GET", 1602, [this](Player&, const httplib::Request&, httplib::Response& res) {
      sendEnvelope(res, 1602, world.stores());
    });
    game("/renowns", "GET", 206, [](Player& p, const httplib::Request&, httplib::Response& res) {
      sendEnvelope(res, 206, p.renowns);
    });
    game("/users/sync", "GET", 117, [](Player& p, const httplib::Request&, httplib::Response& res) {
      game::m_users_sync r;
      fillPlayerState(r, p);
      sendEnvelope(res, 117, r);
    });
    game("/tasks", "GET", 602, [](Player&, const httplib::Request&, httplib::Response& res) {
      game::m_tasks_index r;
      r.set_seconds(0);
      sendEnvelope(res, 602, r);
    });
    game("/users/websocket", "GET", 121, [this](Player&, const httplib::Request&, httplib::Response& res) {
      game::m_users_websocket r;
      r.set_url(pushUrl);
      sendEnvelope(res, 121, r);
    });
    game("/chats", "POST", 1704, [this](Player& p, const httplib::Request& req, httplib::Response& res) {
      game::m_chats_create r;
      const std::string text = req.get_param_value("text");
      r.set_ok(text.empty() ? 0 : 1);
      if (!text.empty()) world.addChat(p.name.empty() ? p.id : p.name, text);
      sendEnvelope(res, 1704, r);
    });

    // ---- content host of the resource update ----
    content.addRoutes(http);

    // Anything else is answered with an error reply rather than a transport failure.
    auto notServed = [](const httplib::Request& req, httplib::Response& res) {
      sendError(res, 0, kErrNotServed, "not served: " + req.path);
    };
    http.Get(".*", notServed);
    http.Post(".*", notServed);
  }
};

LocalServer::LocalServer(const Options& options) : options_(options) {}

LocalServer::~LocalServer() { stop(); }

bool LocalServer::start() {
  if (impl_) return impl_->running;
  SeedTables tables;
  if (!tables.load(options_.resSrcDir.empty() ? ZYN_SERVER_DATA_DIR : options_.resSrcDir)) {
    std::fprintf(stderr, "zyn-server: cannot read the sample tables\n");
    return false;
  }
  impl_ = std::make_unique<Impl>(std::move(tables),
                                 options_.contentDir.empty() ? ZYN_SERVER_CONTENT_DIR : options_.contentDir);
  try {
    push_ = std::make_unique<PushServer>(options_.pushPort);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zyn-server: push channel: %s\n", e.what());
    impl_.reset();
    return false;
  }
  impl_->routes();
  impl_->http.set_keep_alive_timeout(1);
  int port = options_.port ? (impl_->http.bind_to_port("127.0.0.1", options_.port) ? options_.port : -1)
                           : impl_->http.bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    std::fprintf(stderr, "zyn-server: cannot bind 127.0.0.1:%u\n", options_.port);
    push_.reset();
    impl_.reset();
    return false;
  }
  port_ = static_cast<unsigned short>(port);
  impl_->gameUrl = baseUrl();
  impl_->pushUrl = push_->url();
  impl_->running = true;
  impl_->thread = std::thread([impl = impl_.get()] { impl->http.listen_after_bind(); });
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

int LocalServer::rejectedRequests() const { return impl_ ? impl_->rejected.load() : 0; }

int LocalServer::notify(const std::string& playerId, const std::vector<int>& types) {
  return push_ ? push_->notify(playerId, types) : 0;
}

std::string LocalServer::playerIdOf(const std::string& userId) const {
  if (!impl_) return std::string();
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->world.idOfUser(userId);
}

}  // namespace zyn_server
