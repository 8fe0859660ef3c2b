/*
 * Carries the game's HTTP traffic and remembers the account and the last two servers used. Game
 * requests go through send(), which signs them once the player has a token, and account requests
 * through sendLogin(), which tags them. Replies to both return to onHttpRequestCompleted(), which
 * picks up the session ID and passes the body on to be decoded, or reports the failure. The single
 * instance loads the recent servers when it is first asked for, and purge() takes everything down
 * in a fixed order.
 */
#include "Net/Client.h"

#include <cstdlib>

#include "Common/MD5.h"
#include "Game/Record/PlayerRecord.h"
#include "Net/MessageCenter.h"
#include "Net/MessageKeys.h"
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
// Last resort of accountHost(); a build that defines its own value replaces it.
#define ZYN_ACCOUNT_HOST "http://127.0.0.1:3000"
#endif

namespace {

// Message key of a failed game-server request.

std::vector<std::string> split(const std::string& text, char sep) {
  // Empty pieces are kept, so "a,,b" gives "a", "" and "b", and an empty text gives one empty
  // piece.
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

// Reads back the "id,url,name" text that setRecentLoginServer() writes. The caller owns the
// result; an empty value, or one that does not split into exactly three parts, gives null.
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

// Changes only A to Z, whatever the locale, so the bytes of UTF-8 characters pass through
// untouched.
std::string lowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

Client* Client::s_instance = nullptr;
const char* Client::kSource = "quelmora";
const char* Client::kVersion = "1.0.3";

// A local static is built on first use, so the host can be set even while other globals are still
// being constructed.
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
    s_instance = new Client();
    s_instance->loadRecentLoginServerData();
  }
  return s_instance;
}

Client* Client::peekInstance() { return s_instance; }

// The HTTP client goes while this object, the target of its callbacks, still exists. The settings
// store goes last, after the client's destructor has had its chance to run.
void Client::purge() {
  if (s_instance) s_instance->clearServers();
  engine::HttpClient::destroyInstance();
  if (s_instance) {
    Client* client = s_instance;
    s_instance = nullptr;
    client->release();
  }
  engine::SettingsStore::purge();
}

// Game requests start out aimed at the account host. The address is copied here, so a later
// setAccountHost() reaches sendLogin() but not serverURL_.
Client::Client() : serverURL_(accountHost()) {}

Client::~Client() {
  if (s_instance == this) s_instance = nullptr;
  clearServers();
  delete recentServer1_;
  delete recentServer2_;
  if (pushSocket_) {
    engine::WebSocket* socket = pushSocket_;
    // Cleared before the delete, so code that runs during the close finds no socket here.
    pushSocket_ = nullptr;
    delete socket;  // an open socket closes without calling back
  }
}

void Client::clearServers() {
  for (game::m_server* s : servers_) {
    if (s == selectedServer_) selectedServer_ = nullptr;  // never keep a pointer to a deleted entry
    delete s;
  }
  servers_.clear();
}

// ---- transport ---------------------------------------------------------------------------------

namespace {
// The tag of requests sent to the account host (their failures are the account screens' business).
const char* const kAccountHostTag = "account-host";
}  // namespace

void Client::send(const std::string& path, int method, const RequestData* data) {
  // Only a fallback for the completion callback, for a response that does not name its request.
  accountHostRequest_ = false;
  auto* request = new engine::HttpRequest();
  std::string url = serverURL_ + path;
  // The address is logged before the form joins it: a get's form may hold what the log must not.
  engine::log("send request to url : %s", url.c_str());
  request->setRequestType(method);
  request->setResponseCallback(this, &Client::onHttpRequestCompleted);
  if (data) {
    std::string form = data->toFormText();
    if (method == kHttpGet) {
      url += "?";
      url += form;
    } else {
      request->setRequestData(form);
    }
    // Forms that carry a credential are not logged: tokens, passwords and store receipts.
    if (!data->hasField("token") && !data->hasField("password") && !data->hasField("receipt"))
      engine::log("request data: \n%s", form.c_str());
  }
  request->setUrl(url);

  PlayerRecord* player = PlayerRecord::GetSingletonPtr();
  std::string token = player->getToken();
  // Before login there is no token, and the request goes out without the version, session and
  // signature headers.
  if (!token.empty()) {
    // The signed text is four lines: for a post to "/Hero/List" by player 7 at beat 3 with token t
    // it reads "POST /hero/list", "ID=7", "BEAT=3", "TOKEN=t". Its MD5 goes in the sign header.
    // Case, line order and line breaks all change the digest, so the receiver must build the same
    // text.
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
  // Gives up the reference that came with new; the request must not be used here afterwards.
  request->release();
}

void Client::send(const std::string& path, int method) {
  // A post without a form still gets a body, the single field a=1, while a get goes out with no
  // query at all.
  if (method == kHttpPost) {
    RequestData data;
    data.addField("a", "1");
    send(path, method, &data);
  } else {
    send(path, method, nullptr);
  }
}

void Client::sendLogin(const std::string& path, int method, const RequestData* data) {
  accountHostRequest_ = true;
  auto* request = new engine::HttpRequest();
  // The host is looked up anew for each request, so a change made by setAccountHost() applies from
  // the next one.
  std::string url = accountHost() + path;
  request->setRequestType(method);
  request->setResponseCallback(this, &Client::onHttpRequestCompleted);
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
  // The tag travels with the request, so a failure can be told apart even after other requests
  // have been sent.
  request->setTag(kAccountHostTag);
  request->setHeaders({std::string("ver: ") + kVersion});
  engine::HttpClient::getInstance()->send(request);
  request->release();
}

void Client::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
  if (!response) return;
  if (response->isSucceed()) {
    const std::string& header = response->getResponseHeader();
    // The value runs to the first ";" of the same header line; a value without one, an empty
    // value or one at the very start of the text changes nothing.
    size_t pos = header.find("_session_id=");
    if (pos != std::string::npos && pos > 0) {
      // 12 is the length of "_session_id=". From "Set-Cookie: _session_id=ab12; path=/" this
      // leaves "ab12; path=/", and the cut at the semicolon then gives "ab12".
      std::string rest = header.substr(pos + 12);
      // Cutting at the line end first keeps a semicolon in a later header from ending the value.
      rest = rest.substr(0, rest.find_first_of("\r\n"));
      size_t end = rest.find(';');
      if (end != std::string::npos && end > 0) sessionId_ = rest.substr(0, end);
    }
    parseMessageBytes(response->getResponseData());
    return;
  }
  engine::log("response failed");
  engine::log("error buffer: %s", response->getErrorBuffer().c_str());
  // Judged by where the failed request went, not by the last one sent: an account-host poll sent
  // meanwhile must not hide a game-server failure.
  const engine::HttpRequest* failed = response->getHttpRequest();
  if (failed) engine::log("request address: %s", failed->getUrl().c_str());
  const bool accountHost = failed ? failed->getTag() == kAccountHostTag : accountHostRequest_;
  // Recorded for both hosts, and before the message is pushed, so a receiver can already read the
  // address.
  failedRequestUrl_ = failed ? failed->getUrl() : std::string();
  if (!accountHost) MessageCenter::getInstance()->pushMessage(msgkey::kNetFailure, nullptr);
}

void Client::parseMessageBytes(const std::string& bytes) {
  // The message lives on the stack and is gone when this call returns; whatever parseMessage()
  // keeps from it must be a copy.
  game::m_message message;
  if (!MessageCodec::decode(bytes, message)) {
    parseError();
    return;
  }
  parseMessage(message);
}

void Client::parseError() { engine::log("parse message error ."); }

void Client::logPorotobufError(const game::m_error& error) {
  engine::log("system error: %d, net_id:%d, %s", error.error_code(), error.id(), error.reason().c_str());
}

// ---- stored settings ---------------------------------------------------------------------------

void Client::setRecentLoginServer(const game::m_server* server) {
  if (!server) return;
  // The whole text is compared, so a server whose name or address changed counts as a new one.
  std::string value = server->id() + "," + server->url() + "," + server->name();
  engine::SettingsStore& store = engine::SettingsStore::instance();
  std::string old = store.getStringForKey("server1");
  if (old == value) return;
  // The former first entry moves down before it is overwritten: with A stored, saving B leaves B
  // first and A second, and saving A again swaps them. Only the store changes; the entries in
  // memory stay as they are until loadRecentLoginServerData() runs.
  store.setStringForKey("server2", old);
  store.setStringForKey("server1", value);
  store.flush();
}

// The pointers still belong to the client and die at the next load that finds a stored server; an
// empty slot or an index other than 0 and 1 gives null.
game::m_server* Client::getRecentLoginServer(int i) {
  if (i == 0) return recentServer1_;
  if (i == 1) return recentServer2_;
  return nullptr;
}

// Returns copies, which outlive a reload. Empty slots are skipped, so the second server can come
// out at index 0.
std::vector<game::m_server> Client::getRecentLoginServer() {
  std::vector<game::m_server> out;
  if (recentServer1_) out.push_back(*recentServer1_);
  if (recentServer2_) out.push_back(*recentServer2_);
  return out;
}

void Client::loadRecentLoginServerData() {
  engine::SettingsStore& store = engine::SettingsStore::instance();
  std::string first = store.getStringForKey("server1");
  // With nothing stored, the entries already in memory are kept.
  if (first.empty()) return;
  delete recentServer1_;
  recentServer1_ = serverFromSetting(first);
  delete recentServer2_;
  recentServer2_ = serverFromSetting(store.getStringForKey("server2"));
}

// The account name goes to the plain settings and the digest to the credential store; memory is
// updated first, so getAccountData() has both even if storing fails.
void Client::saveAccountData(const std::string& account, const std::string& passwordDigest) {
  account_ = account;
  passwordDigest_ = passwordDigest;
  engine::SettingsStore::instance().setStringForKey("account", account);
  // The digest stays in memory for this run; the next start then asks for the password again.
  if (!device::CredentialStore::set("password", passwordDigest))
    engine::log("the password could not be stored in %s", device::CredentialStore::filePath().c_str());
}

// Replaces the values in memory with the stored ones and returns the account at index 0 and the
// digest at index 1.
std::vector<std::string> Client::loadAccountData() {
  account_ = engine::SettingsStore::instance().getStringForKey("account");
  passwordDigest_ = device::CredentialStore::get("password");
  return {account_, passwordDigest_};
}

// Same order as loadAccountData(), but from memory, so both are empty until a load or save has
// filled them.
std::vector<std::string> Client::getAccountData() const { return {account_, passwordDigest_}; }
