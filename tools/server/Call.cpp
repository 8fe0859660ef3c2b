/*
 * Reads typed values from a request's form and path and builds the bytes of its reply. A reader
 * that meets a bad value leaves through refuse, which throws, so a handler that carries on holds a
 * usable value. reply wraps a message in the game's envelope, while replyRaw takes the body as it
 * is.
 */
#include "tools/server/Call.h"

#include <httplib.h>

#include <stdexcept>

#include "protobuf/common.pb.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/Router.h"
#include "tools/server/World.h"

namespace zyn_server {

int Call::integer(const std::string& name) {
  int v = 0;
  if (!form_.integer(name, v)) refuse(error_code::kBadForm, "\"" + name + "\" must be an integer");
  return v;
}

int Call::integerOr(const std::string& name, int fallback) {
  if (!form_.has(name)) return fallback;
  return integer(name);
}

const std::string& Call::text(const std::string& name) {
  const std::string& v = form_.field(name);
  if (v.empty()) refuse(error_code::kBadForm, "\"" + name + "\" is required");
  return v;
}

const std::string& Call::arg(size_t index) const {
  static const std::string kEmpty;
  // An index past the end gives the empty string, which intArg then refuses.
  return index < args_.size() ? args_[index] : kEmpty;
}

int Call::intArg(size_t index) {
  const std::string& a = arg(index);
  char* end = nullptr;
  const long v = std::strtol(a.c_str(), &end, 10);
  // *end catches trailing text such as "12x". The range is symmetric, so -2147483648 is refused
  // too.
  if (a.empty() || *end != '\0' || v < -2147483647L || v > 2147483647L)
    refuse(error_code::kBadForm, "the path segment \"" + a + "\" must be an integer");
  return static_cast<int>(v);
}

std::string Call::header(const std::string& name) const { return request_.get_header_value(name.c_str()); }

Player& Call::me() {
  if (!player_) refuse(error_code::kSessionOver, "no signed player");
  return *player_;
}

Transaction& Call::tx() {
  // Not a Refusal: a handler that asks for a transaction it was not given is not answered as a
  // refused request.
  if (!tx_) throw std::logic_error("this request runs outside a transaction");
  return *tx_;
}

World& Call::world() { return router_.world(); }

const StaticTables& Call::tables() const { return router_.world().tables(); }

int64_t Call::now() const { return router_.world().clock().now(); }

void Call::reply(int id, const google::protobuf::MessageLite& message) {
  game::m_message envelope;
  envelope.set_id(id);
  envelope.set_data(message.SerializePartialAsString());
  // The gifts are copied now, so present() has to be called before reply() to have an effect.
  for (const game::Gift& g : presents_) *envelope.add_presents() = g;
  body_ = envelope.SerializePartialAsString();
  replied_ = true;
}

void Call::replyRaw(const std::string& contentType, std::string body) {
  contentType_ = contentType;
  body_ = std::move(body);
  replied_ = true;
}

void Call::refuse(int code, const std::string& reason) { throw Refusal{code, reason}; }

}  // namespace zyn_server
