#pragma once
// The request table of zyn-server. Each request family (families/*.cpp) registers its paths here
// with one call per request:
//
//   router.game("POST", "/users/set_name", 108, [](Call& call) { ... call.reply(r); });
//   router.account("GET", "/servers", 101, handler);
//
// Methods are "GET" and "POST", plus "PUT" and "DELETE" for the posts whose form carries
// "_method" = "put" / "delete". A "*" path segment matches any one segment (Call::arg).
// game() requests are signed: the router checks the token, the session cookie and the signature
// before the handler runs, and the handler works on the session's player inside one transaction
// of the world. account() requests are unsigned (the account host, and the session request
// itself); they get a transaction but no player.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/server/Call.h"
#include "tools/server/LoginGuard.h"
#include "tools/server/Sessions.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace zyn_server {

class World;
class PushServer;
class Transaction;

class Router {
 public:
  using Handler = std::function<void(Call&)>;

  Router(World& world, Sessions& sessions) : world_(world), sessions_(sessions) {}

  void game(const std::string& method, const std::string& path, int replyId, Handler handler);
  void account(const std::string& method, const std::string& path, int replyId, Handler handler);
  // An unsigned request whose handler is not run inside a transaction: it does slow work (password
  // hashing) first and then writes the world itself (call.world().write), so that other requests
  // do not wait for that work.
  void accountOutside(const std::string& method, const std::string& path, int replyId, Handler handler);
  // A family's own tables, created when the world opens ("CREATE TABLE IF NOT EXISTS ...").
  void schema(const std::string& sql);
  // Work done once the world is open, in its first transaction (seeding what the world lacks).
  void opening(std::function<void(Transaction&)> step);

  // Answers one HTTP request with the reply of its route, or an error reply.
  void handle(const httplib::Request& request, httplib::Response& response);
  // True when some route has this path (any method).
  bool serves(const std::string& rawPath) const;

  World& world() { return world_; }
  Sessions& sessions() { return sessions_; }
  PushServer* push() const { return push_; }
  // The game server's address ("http://127.0.0.1:<port>") and the push channel's ("ws://...").
  const std::string& gameUrl() const { return gameUrl_; }
  const std::string& pushUrl() const { return pushUrl_; }
  void setAddresses(std::string gameUrl, PushServer* push, std::string pushUrl);

  int rejected() const { return rejected_; }

  // The key the payment provider proves its notices with (never sent to a client).
  void setPaymentKey(std::string key) { paymentKey_ = std::move(key); }
  const std::string& paymentKey() const { return paymentKey_; }
  // The caps on trial logins and failed channel logins.
  LoginGuard& guard() { return guard_; }

  // The value of the "_session_id" cookie in a Cookie header; empty when there is none.
  static std::string sessionCookie(const std::string& header);
  // The segments of a request path as sent ("/equips/e%2012" -> "equips", "e 12"), each
  // percent-decoded; false when the path does not begin with "/" or holds a broken escape.
  [[nodiscard]] static bool decodePath(const std::string& rawPath, std::vector<std::string>& segments);

  // The session of a signed request: the token, the session cookie and the signature over the
  // path as sent (the next counter of the session's window, used up by this call). Null, with the
  // reason, when any of them is wrong.
  std::shared_ptr<Sessions::Session> signedSession(const httplib::Request& request, const std::string& rawPath,
                                                   const char*& why);

 private:
  struct Route {
    std::string method;    // "GET", "POST", "PUT", "DELETE"
    std::string path;      // as registered ("/equips/*")
    std::vector<std::string> segments;
    int replyId = 0;
    bool isSigned = false;
    bool outside = false;  // runs outside a transaction
    Handler handler;
  };
  Route& add(const std::string& method, const std::string& path, int replyId, bool isSigned, Handler handler);
  const Route* match(const std::string& method, const std::vector<std::string>& segments,
                     std::vector<std::string>& args) const;

  World& world_;
  Sessions& sessions_;
  PushServer* push_ = nullptr;
  std::string gameUrl_, pushUrl_;
  std::string paymentKey_;
  LoginGuard guard_;
  std::vector<std::unique_ptr<Route>> routes_;
  std::unordered_map<std::string, const Route*> literal_;  // "METHOD /path" of routes without "*"
  std::atomic<int> rejected_{0};
};

}  // namespace zyn_server
