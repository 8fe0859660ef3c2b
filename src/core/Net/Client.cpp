/*
 * Sends the game's requests over HTTP and turns the replies into game state. Game-server calls go
 * through send(), calls to the account host through sendLogin(); both bind a Pending record to the
 * request's callback, so that onReply() judges a reply by the request it answers and not by
 * whatever was sent last. A usable reply is decoded, checked against the route table and handed to
 * applyMessage(). Lost and unusable replies are logged and, for game-server requests, published as
 * kNetFailure. The rest keeps the recent servers and the account data between runs.
 */
#include "core/Net/Client.h"

#include <cstdlib>

#include "core/Common/MD5.h"
#include "core/Record/PlayerRecord.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "device/storage/CredentialStore.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/storage/SettingsStore.h"
#include "protobuf/common.pb.h"
#include "protobuf/login.pb.h"
#include "protobuf/MessageCodec.h"

#ifndef ZYN_ACCOUNT_HOST
// Last choice of accountHost(), used when neither setAccountHost() nor the environment variable of
// the same name gives an address. A build may define its own value.
#define ZYN_ACCOUNT_HOST "http://127.0.0.1:3000"
#endif

namespace {

// Message key of a failed game-server request.

std::vector<std::string> split(const std::string& text, char sep) {
  // Empty parts are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty part, so
  // the result has at least one element.
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t pos = text.find(sep, start);
    if (pos == std::string::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, pos - start));
    start = pos + 1;
  }
}

// Reads back the "id,url,name" text that setRecentLoginServer() writes. Anything but exactly three
// parts gives null, as does an empty setting. The caller owns the returned object.
game::m_server* serverFromSetting(const std::string& value) {
  if (value.empty()) return nullptr;
  std::vector<std::string> parts = split(value, ',');
  if (parts.size() != 3) return nullptr;
  auto* server = new game::m_server();
  server->set_id(parts[0]);
  server->set_url(parts[1]);
  server->set_name(parts[2]);
  return server;
}

// Changes A to Z and no other byte, whatever the locale, so the signed text in send() comes out
// the same on every device.
std::string lowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

Client* Client::s_instance = nullptr;
const char* Client::kSource = "quelmora";
// Sent as the "ver" header by sendLogin(), and by send() once the player has a token.
const char* Client::kVersion = "1.0.3";

// A function-local static is built at its first use, so the address can be set before any Client
// exists and without relying on the order of static initialisation.
std::string& Client::accountHostSlot() {
  static std::string host;
  return host;
}

std::string Client::accountHost() {
  std::string host = accountHostSlot();
  if (host.empty()) {
    const char* env = std::getenv("ZYN_ACCOUNT_HOST");
    host = env && *env ? env : ZYN_ACCOUNT_HOST;
  }
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host;
}

void Client::setAccountHost(const std::string& url) { accountHostSlot() = url; }

Client* Client::getInstance() {
  if (!s_instance) {
    // The stored servers are loaded here and not in the constructor, so a Client made any other
    // way starts with both recent servers null.
    s_instance = new Client();
    s_instance->loadRecentLoginServerData();
  }
  return s_instance;
}

Client* Client::peekInstance() { return s_instance; }

void Client::purge() {
  if (s_instance) s_instance->clearServers();
  // The reply callbacks hold a plain pointer to the Client, so the HTTP client is torn down before
  // the Client is released.
  engine::HttpClient::destroyInstance();
  if (s_instance) {
    Client* client = s_instance;
    // Cleared before release(), so peekInstance() gives null while the destructor runs.
    s_instance = nullptr;
    client->release();
  }
  engine::SettingsStore::purge();
}

// The account host stands in as the game server's address from the start. The value is copied
// once: a later setAccountHost() changes where sendLogin() goes but not serverURL_.
Client::Client() : serverURL_(accountHost()) {}

Client::~Client() {
  // Covers a deletion that does not come through purge(), which would otherwise leave
  // getInstance() returning a deleted object.
  if (s_instance == this) s_instance = nullptr;
  clearServers();
  delete recentServer1_;
  delete recentServer2_;
  if (pushSocket_) {
    engine::WebSocket* socket = pushSocket_;
    pushSocket_ = nullptr;
    delete socket;  // an open socket closes without calling back
  }
}

// The list owns its entries, while selectedServer_ merely points at one of them. Pointers to
// entries held elsewhere are invalid after this call.
void Client::clearServers() {
  for (game::m_server* s : servers_) {
    if (s == selectedServer_) selectedServer_ = nullptr;  // never keep a pointer to a deleted entry
    delete s;
  }
  servers_.clear();
}

// ---- transport ---------------------------------------------------------------------------------

// What a completed reply is judged by: the request it answers.
struct Client::Pending {
  int method = kHttpGet;
  // For requests from send() and sendLogin() this is the path alone, without host or form, which
  // is the shape the route table compares.
  std::string path;
  bool accountHost = false;
};

namespace {

// One row of the table: a request and the message ids that may answer it. Several ids mean that
// any one of them will do, as for a POST to "/sessions", which takes 104 or 106.
struct Route {
  int method;
  const char* path;  // "*" stands for one argument segment
  std::vector<int> replies;
};

// Which replies answer which request, by method and path.
const std::vector<Route>& routes() {
  static const std::vector<Route> table = {
      // lists and state
      {kHttpGet, "/recharges/events", {1612}},
      {kHttpGet, "/daily_tasks", {21003}},
      {kHttpGet, "/milestones", {21001}},
      {kHttpGet, "/users/websocket", {121}},
      {kHttpGet, "/users/notify", {119}},
      {kHttpGet, "/users/sync", {117}},
      {kHttpGet, "/users/beat", {115}},
      {kHttpGet, "/explorations", {902}},
      {kHttpGet, "/renowns", {206}},
      {kHttpGet, "/sieges/award", {1105}},
      {kHttpGet, "/sieges/extra", {1109}},
      {kHttpGet, "/sieges/top", {1101}},
      {kHttpGet, "/sieges/*", {1107}},
      {kHttpGet, "/sieges", {1102}},
      {kHttpGet, "/ranks/*", {1002}},
      {kHttpGet, "/ranks", {1001}},
      {kHttpGet, "/props", {701}},
      {kHttpGet, "/stores", {1602}},
      {kHttpGet, "/packages", {1603}},
      {kHttpGet, "/fragments/list", {1401}},
      {kHttpGet, "/fragments", {801}},
      {kHttpGet, "/tasks", {602}},
      {kHttpGet, "/crusades/top", {1503}},
      {kHttpGet, "/crusades", {1501}},
      {kHttpGet, "/messages", {1201}},
      {kHttpGet, "/relations", {1301}},
      {kHttpGet, "/combats/need", {1903}},
      {kHttpGet, "/strengths/need", {1901}},
      {kHttpGet, "/recharges", {1605}},
      {kHttpGet, "/users/*", {116}},
      {kHttpGet, "/cards", {109}},
      {kHttpGet, "/card_ghosts", {110}},
      {kHttpGet, "/equips", {111}},
      {kHttpGet, "/skills", {112}},
      // account host
      {kHttpGet, "/servers", {101}},
      {kHttpPost, "/accounts", {102}},
      {kHttpPost, "/accounts/change_password", {103}},
      {kHttpPost, "/accounts/verify", {100}},
      {kHttpGet, "/alerts", {1701}},
      {kHttpGet, "/notices", {1702}},
      {kHttpGet, "/chats", {1703}},
      // session and player
      {kHttpPost, "/sessions", {104, 106}},
      {kHttpPost, "/trails", {105}},
      {kHttpPost, "/users/init", {107}},
      {kHttpPost, "/users/set_name", {108}},
      {kHttpPost, "/users/get_award", {113}},
      {kHttpPost, "/users/set_weibo", {114}},
      {kHttpPost, "/users/invite", {118}},
      {kHttpPost, "/users/share", {120}},
      {kHttpPost, "/codes/*", {1801}},
      {kHttpPost, "/feedbacks", {3001}},
      {kHttpPost, "/chats", {1704}},
      // stages, strength and combat
      {kHttpPost, "/tasks", {601}},
      {kHttpPost, "/tasks/drink", {603}},
      {kHttpPost, "/tasks/nowait", {604}},
      {kHttpPost, "/strengths", {1902}},
      {kHttpPost, "/combats", {1904}},
      {kHttpPost, "/daily_tasks/get_award", {21004}},
      {kHttpPost, "/milestones/get_award", {21002}},
      // heroes, equipment, skills and the line-up
      {kHttpPost, "/teams/update_cards", {202}},
      {kHttpPost, "/teams/update_skills", {203}},
      {kHttpPost, "/teams/update_equips", {204}},
      {kHttpPost, "/teams/update_orders", {201}},
      {kHttpPost, "/teams/upgrade", {205}},
      {kHttpPost, "/equips/sold", {303}},
      {kHttpPost, "/equips/*", {301, 302}},
      {kHttpPost, "/skills/talent", {403}},
      {kHttpPost, "/skills/*", {401}},
      {kHttpPost, "/skills", {402}},
      {kHttpPost, "/cards/*/apply_change", {504}},
      {kHttpPost, "/cards/*", {501, 502}},
      {kHttpPost, "/card_ghosts/*", {503}},
      // bag, market and recharge
      {kHttpPost, "/props/*", {702}},
      {kHttpPost, "/treasures", {703}},
      {kHttpPost, "/gifts", {704}},
      {kHttpPost, "/explorations", {901}},
      {kHttpPost, "/stores", {1601}},
      {kHttpPost, "/packages", {1604}},
      {kHttpPost, "/recharges/generate_orderno", {1609}},
      {kHttpPost, "/recharges/check", {1610}},
      {kHttpPost, "/recharges/cancel", {1611}},
      {kHttpPost, "/recharges/get_award", {1613}},
      {kHttpPost, "/recharges", {1606}},
      // arena, siege, crusade and fragments
      {kHttpPost, "/ranks/exchange", {1004}},
      {kHttpPost, "/ranks/gift", {1005}},
      {kHttpPost, "/ranks", {1003}},
      {kHttpPost, "/sieges/addition", {1104}},
      {kHttpPost, "/sieges/get_award", {1106}},
      {kHttpPost, "/sieges/battle", {1108}},
      {kHttpPost, "/sieges/exchange_extra", {1110}},
      {kHttpPost, "/sieges", {1103}},
      {kHttpPost, "/crusades", {1502}},
      {kHttpPost, "/fragments", {1402}},
      // mail and relations
      {kHttpPost, "/messages/*", {1202, 1204}},
      {kHttpPost, "/messages", {1203}},
      {kHttpPost, "/relations/search", {1302}},
      {kHttpPost, "/relations/accept", {1304}},
      {kHttpPost, "/relations/*", {1305}},
      {kHttpPost, "/relations", {1303}},
  };
  return table;
}

std::vector<std::string> segmentsOf(const std::string& path) {
  std::vector<std::string> parts = split(path, '/');
  if (!parts.empty() && parts.front().empty()) parts.erase(parts.begin());
  return parts;
}

// Literal segments before argument ones: "/users/sync" is not "/users/" with an argument.
bool matches(const std::vector<std::string>& pattern, const std::vector<std::string>& path, int& literals) {
  if (pattern.size() != path.size()) return false;
  literals = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == "*") {
      // An argument must hold something; an empty one would let a path that ends in "/" pass for a
      // request with an argument.
      if (path[i].empty()) return false;
      continue;
    }
    if (pattern[i] != path[i]) return false;
    ++literals;
  }
  return true;
}

// The tag of requests sent to the account host (their failures are the account screens' business).
const char* const kAccountHostTag = "account-host";

bool contains(const std::vector<int>& ids, int id) {
  for (int v : ids)
    if (v == id) return true;
  return false;
}

}  // namespace

bool Client::sessionCookieOf(const std::string& header, std::string& id) {
  // The value runs to the first ";" of the same header line; a value without one, an empty value or
  // one at the very start of the text is none.
  size_t pos = header.find("_session_id=");
  if (pos == std::string::npos || pos == 0) return false;
  // 12 is the length of "_session_id=". From "Set-Cookie: _session_id=ab12; path=/" this leaves
  // "ab12; path=/", and the cut at the ";" then gives "ab12".
  std::string rest = header.substr(pos + 12);
  // Cut at the line end before the ";" is looked for, or the ";" of a later header line would end
  // the value and take the text between into the id.
  rest = rest.substr(0, rest.find_first_of("\r\n"));
  size_t end = rest.find(';');
  if (end == std::string::npos || end == 0) return false;
  id = rest.substr(0, end);
  return true;
}

std::vector<int> Client::repliesAnswering(int method, const std::string& path) {
  const std::vector<std::string> wanted = segmentsOf(path);
  const Route* best = nullptr;
  int bestLiterals = -1;
  for (const Route& r : routes()) {
    int literals = 0;
    if (r.method != method || !matches(segmentsOf(r.path), wanted, literals)) continue;
    // Strictly greater, so the earlier row wins between two with equally many literal segments.
    // Starting from -1 lets a row made of arguments alone count as a match too.
    if (literals > bestLiterals) {
      best = &r;
      bestLiterals = literals;
    }
  }
  return best ? best->replies : std::vector<int>();
}

void Client::send(const std::string& path, int method, const RequestData* data) {
  accountHostRequest_ = false;
  auto* request = new engine::HttpRequest();
  std::string url = serverURL_ + path;
  // The address is logged before the form joins it: a get's form may hold what the log must not.
  engine::log("send request to url : %s", url.c_str());
  request->setRequestType(method);
  // Captured by value in the callback, so it lives as long as the request does and later sends
  // cannot change it.
  Pending pending{method, path, false};
  request->setResponseCallback(
      [this, pending](engine::HttpClient*, engine::HttpResponse* response) { onReply(pending, response); });
  if (data) {
    std::string form = data->toFormText();
    if (method == kHttpGet) {
      url += "?";
      url += form;
    } else {
      request->setRequestData(form);
    }
    // Forms that carry a credential are not logged: tokens, passwords and store receipts.
    if (!data->hasField(reqfield::kToken) && !data->hasField(reqfield::kPassword) &&
        !data->hasField(reqfield::kReceipt))
      engine::log("request data: \n%s", form.c_str());
  }
  request->setUrl(url);

  PlayerRecord* player = PlayerRecord::GetSingletonPtr();
  std::string token = player->getToken();
  // Without a token the request goes out with no extra headers at all, neither version nor session
  // cookie.
  if (!token.empty()) {
    // The text whose MD5 becomes the "sign" header has four lines, for example "POST /tasks",
    // "ID=7", "BEAT=3" and "TOKEN=" with the token. The path is lower-cased and the last line has
    // no line end; host and form are not part of it. Any change to order, case or separators gives
    // another sign.
    std::string text = method == kHttpPost ? "POST " : "GET ";
    text += lowerAscii(path);
    text += "\nID=";
    text += player->getID();
    text += "\nBEAT=";
    text += std::to_string(player->getBeat());
    text += "\nTOKEN=";
    text += token;
    std::vector<std::string> headers;
    headers.push_back(std::string("ver: ") + kVersion);
    headers.push_back("Cookie: _session_id=" + sessionId_);
    headers.push_back("token: " + token);
    headers.push_back("sign: " + MD5::hex(text));
    request->setHeaders(headers);
  }
  engine::HttpClient::getInstance()->send(request);
  // Gives up the reference that came with new; the request must not be touched after this.
  request->release();
}

void Client::send(const std::string& path, int method) {
  // A POST without data gets a filler field so that it still has a body. A GET passes null
  // instead, which keeps the "?" off its address.
  if (method == kHttpPost) {
    RequestData data;
    data.addField(reqfield::kFiller, "1");
    send(path, method, &data);
  } else {
    send(path, method, nullptr);
  }
}

// Differs from send() in asking accountHost() afresh for each request, in adding no token, cookie
// or sign, and in logging neither address nor form, since account forms may carry passwords.
void Client::sendLogin(const std::string& path, int method, const RequestData* data) {
  accountHostRequest_ = true;
  auto* request = new engine::HttpRequest();
  std::string url = accountHost() + path;
  request->setRequestType(method);
  Pending pending{method, path, true};
  request->setResponseCallback(
      [this, pending](engine::HttpClient*, engine::HttpResponse* response) { onReply(pending, response); });
  if (data) {
    std::string form = data->toFormText(false);
    if (method == kHttpGet) {
      url += "?";
      url += form;
    } else {
      request->setRequestData(form);
    }
  }
  request->setUrl(url);
  // Lets onHttpRequestCompleted() tell an account-host request from the request itself.
  request->setTag(kAccountHostTag);
  request->setHeaders({std::string("ver: ") + kVersion});
  engine::HttpClient::getInstance()->send(request);
  request->release();
}

// Entry for a response that comes without a bound Pending; one is rebuilt from the request. Its
// path is then the whole address, which fits no row of the route table, so the reply's id is not
// checked on this way in.
void Client::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
  if (!response) return;
  const engine::HttpRequest* request = response->getHttpRequest();
  Pending pending;
  // With no request to ask, the target of the last send is the best answer left.
  pending.accountHost = request ? request->getTag() == kAccountHostTag : accountHostRequest_;
  if (request) {
    pending.method = request->getRequestType() == engine::HttpRequest::Type::Post ? kHttpPost : kHttpGet;
    pending.path = request->getUrl();
  }
  onReply(pending, response);
}

void Client::onReply(const Pending& request, engine::HttpResponse* response) {
  if (!response) return;
  if (response->isSucceed()) {
    std::string cookie;
    // Taken before the body is decoded, so a new session id is kept even when the message itself
    // turns out unreadable. A reply without the cookie leaves the old id in place.
    if (sessionCookieOf(response->getResponseHeader(), cookie)) sessionId_ = cookie;
    game::m_message message;
    if (!MessageCodec::decode(response->getResponseData(), message)) {
      parseError();
      replyFailed(request, "the reply could not be read");
      return;
    }
    const std::vector<int> answers = repliesAnswering(request.method, request.path);
    // Id 9999 may answer any request, so it skips the route check. For the rest, a GET of "/tasks"
    // accepts 602, and a reply 601 fails the request before applyMessage() sees it.
    if (message.id() != 9999 && !answers.empty() && !contains(answers, message.id())) {
      replyFailed(request, "reply " + std::to_string(message.id()) + " does not answer it");
      return;
    }
    if (!applyMessage(message))
      replyFailed(request, "reply " + std::to_string(message.id()) + " could not be read");
    return;
  }
  engine::log("response failed");
  engine::log("error buffer: %s", response->getErrorBuffer().c_str());
  // Judged by where the failed request went, not by the last one sent: an account-host poll sent
  // meanwhile must not hide a game-server failure.
  const engine::HttpRequest* failed = response->getHttpRequest();
  if (failed) engine::log("request address: %s", failed->getUrl().c_str());
  // Set before the message is published, so a listener to kNetFailure can already read which
  // request failed. An account-host failure records its path too but publishes nothing.
  failedRequestPath_ = request.path;
  if (!request.accountHost) MessageCenter::getInstance()->pushMessage(msgkey::kNetFailure, nullptr);
}

// A reply that cannot be used fails its request as a lost connection does: nothing of it is applied,
// and a game-server request's screen closes its busy overlay and says so.
void Client::replyFailed(const Pending& request, const std::string& why) {
  engine::log("request %s %s failed: %s; nothing of it is applied", request.method == kHttpPost ? "POST" : "GET",
              request.path.c_str(), why.c_str());
  failedRequestPath_ = request.path;
  if (!request.accountHost) MessageCenter::getInstance()->pushMessage(msgkey::kNetFailure, nullptr);
}

// For bytes that answer no request: there is no id check and no kNetFailure, and the caller learns
// from the result alone. False means that the bytes could not be decoded or that applyMessage()
// refused the message.
bool Client::parseMessageBytes(const std::string& bytes) {
  game::m_message message;
  if (!MessageCodec::decode(bytes, message)) {
    parseError();
    return false;
  }
  return applyMessage(message);
}

void Client::parseError() { engine::log("parse message error ."); }

void Client::logPorotobufError(const game::m_error& error) {
  engine::log("system error: %d, net_id:%d, %s", error.error_code(), error.id(), error.reason().c_str());
}

// ---- stored settings ---------------------------------------------------------------------------

void Client::setRecentLoginServer(const game::m_server* server) {
  if (!server) return;
  // The field order and the commas must stay as serverFromSetting() expects them.
  std::string value = server->id() + "," + server->url() + "," + server->name();
  engine::SettingsStore& store = engine::SettingsStore::instance();
  std::string old = store.getStringForKey("server1");
  // Choosing the newest server again must change nothing; otherwise it would be copied into
  // "server2" as well and push the other one out.
  if (old == value) return;
  // The newest moves down one place before it is overwritten. With A and B stored, a login to C
  // leaves C and A, and a login to B leaves B and A. Just the settings change here: the objects in
  // memory stay as they are until loadRecentLoginServerData() runs.
  store.setStringForKey("server2", old);
  store.setStringForKey("server1", value);
  store.flush();
}

game::m_server* Client::getRecentLoginServer(int i) {
  // The Client keeps ownership. The pointer may be null and becomes invalid when the recent
  // servers are loaded again.
  if (i == 0) return recentServer1_;
  if (i == 1) return recentServer2_;
  return nullptr;
}

// Gives copies, newest first, which stay valid after a reload. Missing servers are left out, so
// the result has zero to two entries and the first is not necessarily recentServer1_.
std::vector<game::m_server> Client::getRecentLoginServer() {
  std::vector<game::m_server> out;
  if (recentServer1_) out.push_back(*recentServer1_);
  if (recentServer2_) out.push_back(*recentServer2_);
  return out;
}

void Client::loadRecentLoginServerData() {
  engine::SettingsStore& store = engine::SettingsStore::instance();
  std::string first = store.getStringForKey("server1");
  // With no newest server stored, the objects already in memory are left alone.
  if (first.empty()) return;
  delete recentServer1_;
  // A setting that does not split into three parts gives null here, and the second server is still
  // read.
  recentServer1_ = serverFromSetting(first);
  delete recentServer2_;
  recentServer2_ = serverFromSetting(store.getStringForKey("server2"));
}

// The account name goes to the settings and the digest to the credential store; the copies in
// memory are set first, so getAccountData() returns the new pair even when storing fails.
void Client::saveAccountData(const std::string& account, const std::string& passwordDigest) {
  account_ = account;
  passwordDigest_ = passwordDigest;
  engine::SettingsStore::instance().setStringForKey("account", account);
  // The digest stays in memory for this run; the next start then asks for the password again.
  if (!device::CredentialStore::set("password", passwordDigest))
    engine::log("the password could not be stored in %s", device::CredentialStore::filePath().c_str());
}

// Replaces the pair in memory with the stored one and returns it as account, then digest. A digest
// held just in memory because it could not be stored is lost by this call.
std::vector<std::string> Client::loadAccountData() {
  account_ = engine::SettingsStore::instance().getStringForKey("account");
  passwordDigest_ = device::CredentialStore::get("password");
  return {account_, passwordDigest_};
}

// Same order as loadAccountData(), but from memory, without reading either store.
std::vector<std::string> Client::getAccountData() const { return {account_, passwordDigest_}; }
