/*
 * Matches each HTTP request to a registered route, checks its signature if the route asks for one,
 * runs the handler and sends back its reply. Registration goes through add(), which fills the
 * route list and the literal lookup that match() reads. handle() keeps a fixed order: path and
 * form are decoded, the route is found, the form and then the session are checked, and only then
 * does the handler run, normally inside a world transaction. The reply waits in local variables
 * until that has returned, so a failure sends an error envelope instead.
 */
#include "tools/server/Router.h"

#include <httplib.h>

#include <cstdio>
#include <stdexcept>

#include "src/core/Net/RequestForms.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/Sessions.h"
#include "tools/server/Signature.h"
#include "tools/server/Renown.h"
#include "tools/server/TaskProgress.h"
#include "tools/server/Tutorial.h"
#include "tools/server/World.h"

namespace zyn_server {

namespace {

std::vector<std::string> split(const std::string& path) {
  std::vector<std::string> out;
  size_t start = 1;
  if (path.empty() || path[0] != '/') return out;
  // With "<=" a trailing slash yields an empty last segment: "/a/" gives "a" and "", and "/" alone
  // gives one empty segment. An empty result therefore means the path had no leading slash.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    out.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// The failed request's reply id travels in the inner message; the envelope around it has id 9999
// whatever went wrong.
std::string errorEnvelope(int replyId, int code, const std::string& reason) {
  game::m_error error;
  error.set_id(replyId);
  error.set_error_code(code);
  error.set_reason(reason);
  game::m_message envelope;
  envelope.set_id(9999);
  envelope.set_data(error.SerializeAsString());
  return envelope.SerializeAsString();
}

// Error envelopes also go out through here with HTTP status 200, so a client has to read the body
// to see a failure.
void sendBytes(httplib::Response& res, const std::string& bytes) {
  res.status = 200;
  res.set_content(bytes, "application/octet-stream");
}

}  // namespace

std::string Router::sessionCookie(const std::string& header) {
  // Cookies are "name=value" pairs separated by ";" and blanks: the pair named "_session_id"
  // exactly (not one whose name only ends so).
  const std::string key = "_session_id=";
  size_t start = 0;
  while (start < header.size()) {
    size_t end = header.find(';', start);
    if (end == std::string::npos) end = header.size();
    size_t a = start;
    while (a < end && (header[a] == ' ' || header[a] == '\t')) ++a;
    // For "a=1; _session_id=xy" the second pair starts at 5 once the blank is skipped; the key is
    // 12 long, so the value is the 2 characters from 17 up to the end at 19.
    if (header.compare(a, key.size(), key) == 0 && a + key.size() <= end)
      return header.substr(a + key.size(), end - a - key.size());
    start = end + 1;
  }
  return std::string();
}

bool Router::decodePath(const std::string& rawPath, std::vector<std::string>& segments) {
  segments = split(rawPath);
  bool ok = !segments.empty();
  for (std::string& s : segments) {
    std::string decoded;
    // After the first broken escape nothing more is decoded and the remaining segments become
    // empty, so the segments are of use only when the result is true.
    ok = ok && Form::decode(s, decoded);
    s = decoded;
  }
  return ok;
}

Router::Route& Router::add(const std::string& method, const std::string& path, int replyId, bool isSigned,
                           Handler handler) {
  if (method != "GET" && method != "POST" && method != "PUT" && method != "DELETE")
    throw std::invalid_argument("unknown method " + method);
  auto route = std::make_unique<Route>();
  route->method = method;
  route->path = path;
  route->segments = split(path);
  route->replyId = replyId;
  route->isSigned = isSigned;
  route->handler = std::move(handler);
  if (path.find('*') == std::string::npos) {
    // The map holds a plain pointer to a Route owned by routes_. It stays valid as that vector
    // grows, because only the unique_ptr moves and not the Route; the reference returned below
    // holds for the same reason. Only paths without "*" are checked for duplicates.
    if (!literal_.emplace(method + " " + path, route.get()).second)
      throw std::invalid_argument("two routes for " + method + " " + path);
  }
  routes_.push_back(std::move(route));
  return *routes_.back();
}

void Router::game(const std::string& method, const std::string& path, int replyId, Handler handler) {
  add(method, path, replyId, true, std::move(handler));
}

void Router::account(const std::string& method, const std::string& path, int replyId, Handler handler) {
  add(method, path, replyId, false, std::move(handler));
}

void Router::accountOutside(const std::string& method, const std::string& path, int replyId, Handler handler) {
  add(method, path, replyId, false, std::move(handler)).outside = true;
}

void Router::schema(const std::string& sql) { world_.addSchema(sql); }

void Router::opening(std::function<void(Transaction&)> step) { world_.addOpening(std::move(step)); }

void Router::setAddresses(std::string gameUrl, PushServer* push, std::string pushUrl) {
  gameUrl_ = std::move(gameUrl);
  push_ = push;
  pushUrl_ = std::move(pushUrl);
}

const Router::Route* Router::match(const std::string& method, const std::vector<std::string>& segments,
                                   std::vector<std::string>& args) const {
  std::string joined;
  for (const std::string& s : segments) joined += "/" + s;
  auto it = literal_.find(method + " " + joined);
  if (it != literal_.end()) return it->second;
  // Literal routes have had their chance by now, so an exact path wins over a pattern. Among
  // patterns that fit, the one registered first is taken.
  for (const auto& r : routes_) {
    if (r->method != method || r->segments.size() != segments.size()) continue;
    std::vector<std::string> found;
    bool ok = true;
    for (size_t i = 0; i < segments.size() && ok; ++i) {
      if (r->segments[i] == "*")
        found.push_back(segments[i]);
      else
        ok = r->segments[i] == segments[i];
    }
    // Only a route with at least one "*" can match here, and args is written only on success; a
    // literal match leaves it as it was.
    if (ok && !found.empty()) {
      args = std::move(found);
      return r.get();
    }
  }
  return nullptr;
}

bool Router::serves(const std::string& rawPath) const {
  const std::vector<std::string> segments = split(rawPath);
  std::vector<std::string> args;
  for (const char* m : {"GET", "POST", "PUT", "DELETE"}) {
    if (match(m, segments, args)) return true;
  }
  return false;
}

std::shared_ptr<Sessions::Session> Router::signedSession(const httplib::Request& req, const std::string& rawPath,
                                                         const char*& why) {
  const std::string token = req.get_header_value("token");
  const std::string sign = req.get_header_value("sign");
  why = nullptr;
  std::shared_ptr<Sessions::Session> session = sessions_.byToken(token);
  if (token.empty() || sign.empty() || !req.has_header("ver"))
    why = "not signed";
  else if (!session)
    why = "unknown token";
  else if (!sameSecret(sessionCookie(req.get_header_value("Cookie")), session->cookie))
    why = "wrong session cookie";
  else {
    // accept() works on the session's window, which concurrent requests with the same token share,
    // hence the lock. It comes last, so a request with a missing header or a wrong cookie does not
    // use up a counter.
    std::lock_guard<std::mutex> lock(session->mutex);
    if (!session->window.accept(req.method, rawPath, session->playerId, session->token, sign)) why = "bad sign";
  }
  if (!why) return session;
  ++rejected_;
  return nullptr;
}

void Router::handle(const httplib::Request& req, httplib::Response& res) {
  const std::string& target = req.target.empty() ? req.path : req.target;
  const size_t q = target.find('?');
  const std::string rawPath = target.substr(0, q);
  const std::string query = q == std::string::npos ? std::string() : target.substr(q + 1);

  // Segments are matched decoded; the signature covers the path as sent.
  std::vector<std::string> segments;
  const bool pathOk = decodePath(rawPath, segments);
  Form form;
  std::string formError;
  const bool formOk = form.parse(req.method == "GET" ? query : req.body, formError);

  std::string method = req.method;
  if (method == "POST" && formOk) {
    // The override changes only the method used for routing; signedSession() still checks the
    // signature against req.method, the POST that was sent.
    const std::string& override = form.field(reqfield::kMethodOverride);
    if (override == "put") method = "PUT";
    if (override == "delete") method = "DELETE";
  }
  std::vector<std::string> args;
  const Route* route = pathOk ? match(method, segments, args) : nullptr;
  if (!route) {
    std::fprintf(stderr, "zyn-server: not served: %s %s\n", method.c_str(), rawPath.c_str());
    sendBytes(res, errorEnvelope(0, error_code::kNotServed, "not served: " + method + " " + rawPath));
    return;
  }
  // Checked after the route is known, so that the error can carry its reply id, and before the
  // session, so that an unreadable form uses up no signature counter.
  if (!formOk) {
    std::fprintf(stderr, "zyn-server: refused %s %s: %s\n", method.c_str(), rawPath.c_str(), formError.c_str());
    sendBytes(res, errorEnvelope(route->replyId, error_code::kBadForm, formError));
    return;
  }

  std::shared_ptr<Sessions::Session> session;
  if (route->isSigned) {
    const char* why = nullptr;
    session = signedSession(req, rawPath, why);
    if (!session) {
      std::fprintf(stderr, "zyn-server: refused %s %s (%s)\n", method.c_str(), rawPath.c_str(), why);
      sendBytes(res, errorEnvelope(route->replyId, error_code::kSessionOver, why));
      return;
    }
  }

  std::string body, contentType;
  std::vector<std::pair<std::string, std::string>> headers;
  // May run only once per request, since it moves args into the call. The transaction is null only
  // for an outside route, which has no session, so the load below never meets a null one.
  auto run = [&](Transaction* tx) {
    Player player;
    if (session && !tx->load(session->playerId, player))
      throw Call::Refusal{error_code::kSessionOver, "the session's player is gone"};
    Call call(*this, req, form, std::move(args), route->replyId, tx, session ? &player : nullptr,
              session ? session->token : std::string());
    route->handler(call);
    if (!call.replied()) throw std::logic_error("the handler sent no reply");
    if (session) {
      // These follow the handler and precede save(), so their changes to the player are stored
      // with the handler's own. They get the path as registered, with "*" in place of the actual
      // segment.
      Tutorial::afterRequest(player, route->method, route->path);
      TaskProgress::afterRequest(player, world_.clock().today(), route->method, route->path);
      Renown::afterRequest(player, route->method, route->path);
      tx->save(player);
    }
    body = call.body();
    contentType = call.contentType();
    headers = call.headers();
  };
  try {
    if (route->outside && !session)
      run(nullptr);
    else
      world_.write([&](Transaction& tx) { run(&tx); });
  } catch (const Call::Refusal& r) {
    std::fprintf(stderr, "zyn-server: refused %s %s (%d %s)\n", method.c_str(), rawPath.c_str(), r.code,
                 r.reason.c_str());
    sendBytes(res, errorEnvelope(route->replyId, r.code, r.reason));
    return;
  } catch (const std::exception& e) {
    // The exception's text goes to the log only; the client gets a fixed reason, unlike a Refusal,
    // whose code and reason are passed on.
    std::fprintf(stderr, "zyn-server: failed %s %s: %s\n", method.c_str(), rawPath.c_str(), e.what());
    sendBytes(res, errorEnvelope(route->replyId, error_code::kServerFault, "server fault"));
    return;
  }
  for (const auto& h : headers) res.set_header(h.first.c_str(), h.second);
  res.status = 200;
  res.set_content(body, contentType.c_str());
}

}  // namespace zyn_server
