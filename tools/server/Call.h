#pragma once
// One request being answered: its form, the path's variable segments, the signed player (game
// requests), the open transaction and the reply. A handler reads the form, changes the player or
// the world through the transaction and calls reply() once; refuse() answers with an error reply
// and undoes every change the handler made.

#include <google/protobuf/message_lite.h>

#include <cstdint>
#include <string>
#include <vector>

#include "protobuf/common.pb.h"
#include "tools/server/Form.h"
#include "tools/server/Player.h"

namespace httplib {
struct Request;
}

namespace zyn_server {

class Router;
class StaticTables;
class Transaction;
class World;

class Call {
 public:
  // Thrown by refuse(); the router answers with the error reply and rolls the transaction back.
  struct Refusal {
    int code;
    std::string reason;
  };

  // tx is null for a request that works on the world outside a transaction of its own
  // (Router::accountOutside).
  Call(Router& router, const httplib::Request& request, const Form& form, std::vector<std::string> args, int replyId,
       Transaction* tx, Player* player, std::string token)
      : router_(router),
        request_(request),
        form_(form),
        args_(std::move(args)),
        replyId_(replyId),
        tx_(tx),
        player_(player),
        token_(std::move(token)) {}

  // ---- the request ----
  const Form& form() const { return form_; }
  const std::string& field(const std::string& name) const { return form_.field(name); }
  bool has(const std::string& name) const { return form_.has(name); }
  // A decimal integer field; refuses the request (kBadForm) when it is absent or not an integer.
  int integer(const std::string& name);
  // A decimal integer field, or the fallback when absent; refuses a present field that is not one.
  int integerOr(const std::string& name, int fallback);
  // A text field that must be present and not empty.
  const std::string& text(const std::string& name);
  const std::vector<std::string>& list(const std::string& name) const { return form_.list(name); }
  // The path's "*" segments, percent-decoded, in order.
  const std::string& arg(size_t index) const;
  // An "*" segment as a decimal integer; refuses the request when it is not one.
  int intArg(size_t index);
  std::string header(const std::string& name) const;
  const httplib::Request& request() const { return request_; }

  // ---- who is asking ----
  bool hasPlayer() const { return player_ != nullptr; }
  // The signed player of a game request (its changes are written when the handler returns).
  Player& me();
  // The token of the session (game requests; the session reply sets it).
  const std::string& token() const { return token_; }
  void setToken(std::string token) { token_ = std::move(token); }

  // ---- the world ----
  Transaction& tx();
  World& world();
  const StaticTables& tables() const;
  int64_t now() const;
  Router& router() { return router_; }

  // ---- the answer ----
  void reply(const google::protobuf::MessageLite& message) { reply(replyId_, message); }
  void reply(int id, const google::protobuf::MessageLite& message);
  // A reward the client applies with the reply (the envelope's presents).
  void present(const game::Gift& gift) { presents_.push_back(gift); }
  // A reply outside the game's envelope (the channel's own requests): the body as it stands.
  void replyRaw(const std::string& contentType, std::string body);
  [[noreturn]] void refuse(int code, const std::string& reason);
  void setHeader(const std::string& name, const std::string& value) { headers_.emplace_back(name, value); }

  int replyId() const { return replyId_; }
  bool replied() const { return replied_; }
  // The envelope bytes of the reply.
  const std::string& body() const { return body_; }
  const std::string& contentType() const { return contentType_; }
  const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }

 private:
  Router& router_;
  const httplib::Request& request_;
  const Form& form_;
  std::vector<std::string> args_;
  int replyId_;
  Transaction* tx_;
  Player* player_;
  std::string token_;
  std::vector<game::Gift> presents_;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::string body_;
  std::string contentType_ = "application/octet-stream";
  bool replied_ = false;
};

}  // namespace zyn_server
