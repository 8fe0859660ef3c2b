#pragma once
// A player of zyn-server over HTTP only, as the game talks to it: the channel login, the session,
// then requests signed with the session's token over the next counter. The counter may be shared by
// several clients of one session (each request takes the next number).

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"
#include "tools/server/Signature.h"

namespace server_test {

struct Answer {
  bool arrived = false;  // a reply envelope came back
  std::string failure;   // why not, when it did not
  int id = 0;
  std::string data;
  int error() const {
    if (id != 9999) return 0;
    game::m_error e;
    return e.ParseFromString(data) ? e.error_code() : -1;
  }
  template <class M>
  bool as(M& m) const {
    return arrived && m.ParseFromString(data);
  }
};

struct SessionKeys {
  std::string playerId, token, cookie;
  std::shared_ptr<std::atomic<int>> beat = std::make_shared<std::atomic<int>>(0);
};

// A few connections that many clients take turns on, one request at a time. Each request is sent
// on a fresh socket: a kept-alive one that the server closes after its idle second, just as a client
// writes to it, would lose that request in the client.
class Connections {
 public:
  // source: the loopback address the connections come from (empty: the system's choice).
  Connections(int port, size_t count, int timeoutSeconds = 10, const std::string& source = std::string()) {
    for (size_t i = 0; i < count; ++i) {
      auto c = std::make_unique<httplib::Client>("127.0.0.1", port);
      if (!source.empty()) c->set_interface(source);
      c->set_connection_timeout(timeoutSeconds, 0);
      c->set_read_timeout(timeoutSeconds, 0);
      c->set_write_timeout(timeoutSeconds, 0);
      c->set_keep_alive(false);
      c->set_tcp_nodelay(true);
      free_.push_back(c.get());
      all_.push_back(std::move(c));
    }
  }
  template <class F>
  httplib::Result with(F&& f) {
    httplib::Client* c = nullptr;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      ready_.wait(lock, [&] { return !free_.empty(); });
      c = free_.back();
      free_.pop_back();
    }
    httplib::Result res = f(*c);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      free_.push_back(c);
    }
    ready_.notify_one();
    return res;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::vector<std::unique_ptr<httplib::Client>> all_;
  std::vector<httplib::Client*> free_;
};

class SignedClient {
 public:
  explicit SignedClient(Connections& connections) : connections_(connections) {}

  static Answer decode(const httplib::Result& res) {
    Answer a;
    game::m_message env;
    if (!res) a.failure = "transport: " + httplib::to_string(res.error());
    else if (res->status != 200) a.failure = "HTTP " + std::to_string(res->status);
    else if (!env.ParseFromString(res->body)) a.failure = "not an envelope";
    if (!a.failure.empty()) return a;
    a.arrived = true;
    a.id = env.id();
    a.data = env.data();
    return a;
  }

  // The channel login and the session; false (with the reason in `failure`) when either fails.
  bool logIn(const std::string& user, const std::string& password) {
    failure.clear();
    auto channel = connections_.with([&](httplib::Client& c) {
      return c.Post("/channel/login", httplib::Params{{"user_id", user}, {"password", password}});
    });
    if (!channel || channel->status != 200) {
      failure = "channel login: " + (channel ? "HTTP " + std::to_string(channel->status) : httplib::to_string(channel.error()));
      return false;
    }
    const std::string body = channel->body;
    // {"token":"...","user_id":"..."}: the token is hexadecimal, so the next quotes delimit it.
    size_t at = body.find("\"token\"");
    if (at == std::string::npos || (at = body.find('"', body.find(':', at))) == std::string::npos) return false;
    ++at;
    const std::string channelToken = body.substr(at, body.find('"', at) - at);
    const httplib::Params form{{"userId", user},      {"channel", "local"}, {"token", channelToken},
                               {"productCode", "zyn"}, {"udid", "test"},    {"source", "quelmora"}};
    auto res = connections_.with([&](httplib::Client& c) { return c.Post("/sessions", form); });
    const Answer a = decode(res);
    game::m_sessions_create s;
    if (a.id != 104 || !a.as(s)) {
      failure = "session: " + (a.arrived ? "reply " + std::to_string(a.id) + " error " + std::to_string(a.error()) : a.failure);
      return false;
    }
    keys.playerId = s.id();
    keys.token = s.token();
    const std::string cookie = res->get_header_value("Set-Cookie");
    keys.cookie = cookie.substr(0, cookie.find(';'));
    keys.beat->store(0);
    return true;
  }

  Answer get(const std::string& path) { return send("GET", path, {}); }
  Answer post(const std::string& path, const std::vector<std::pair<std::string, std::string>>& fields) {
    return send("POST", path, fields);
  }
  Answer send(const std::string& method, const std::string& path,
              const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [k, v] : fields) body += (body.empty() ? "" : "&") + k + "=" + httplib::detail::encode_query_param(v);
    const std::string sign = zyn_server::expectedSign(method, path, keys.playerId, ++*keys.beat, keys.token);
    httplib::Headers h{{"token", keys.token}, {"sign", sign}, {"ver", "1.0.3"}, {"Cookie", keys.cookie}};
    return decode(connections_.with([&](httplib::Client& c) {
      return method == "GET" ? c.Get(path + (body.empty() ? "" : "?" + body), h)
                             : c.Post(path, h, body, "application/x-www-form-urlencoded");
    }));
  }
  // A post exactly as given (no signing, the body untouched).
  Answer raw(const std::string& path, const std::string& body) {
    return decode(connections_.with(
        [&](httplib::Client& c) { return c.Post(path, body, "application/x-www-form-urlencoded"); }));
  }

  SessionKeys keys;
  std::string failure;

 private:
  Connections& connections_;
};

}  // namespace server_test
