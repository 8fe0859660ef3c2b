#pragma once
// The program's one connection to its servers: builds and signs requests, keeps the session cookie,
// hands completed replies to the reply dispatch (parseMessage) and owns the push channel.
//
// Two destinations: the account host (a build-time address; sendLogin, never signed) and the game
// server chosen on the login screen (send, signed once the player record holds a token).
// Main thread only.

#include <map>
#include <string>
#include <vector>

#include "core/Net/RequestData.h"
#include "core/Net/RequestForms.h"
#include "engine/base/Ref.h"
#include "engine/net/WebSocket.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

namespace game {
class m_server;
class m_message;
class m_error;
}  // namespace game

// The request methods as the engine numbers them.
enum { kHttpGet = 0, kHttpPost = 1 };

class Client : public engine::Ref, public engine::WebSocket::Delegate {
 public:
  // The account host's address (scheme and host, no trailing slash): the build-time setting
  // ZYN_ACCOUNT_HOST, or the environment variable of the same name when set at first use.
  static std::string accountHost();
  // Replaces the account host's address for this run (the desktop host's --server, tests).
  static void setAccountHost(const std::string& url);
  // The channel platform identifier sent as "source".
  static const char* kSource;
  // The version line sent with every request that carries headers.
  static const char* kVersion;

  static Client* getInstance();
  // The client when one exists, else null (never creates).
  static Client* peekInstance();
  // Empties the server list, destroys the engine's HTTP client, destroys the client (closing the
  // push socket) and releases the settings store.
  static void purge();

  ~Client() override;

  // ---- connection state ------------------------------------------------------------------------
  bool isLogin() const { return isLogin_; }
  void setIsLogin(bool v) { isLogin_ = v; }

  void setServerURL(const std::string& url) { serverURL_ = url; }
  const std::string& getServerURL() const { return serverURL_; }

  void setSelectedServer(game::m_server* server) { selectedServer_ = server; }
  game::m_server* getSelectedServer() const { return selectedServer_; }

  std::vector<game::m_server*>& getServers() { return servers_; }
  void clearServers();

  void setRecentLoginServer(const game::m_server* server);
  game::m_server* getRecentLoginServer(int i);
  // Copies of the recent servers that exist, most recent first (owned by the caller).
  std::vector<game::m_server> getRecentLoginServer();
  void loadRecentLoginServerData();

  void saveAccountData(const std::string& account, const std::string& passwordDigest);
  std::vector<std::string> loadAccountData();
  std::vector<std::string> getAccountData() const;

  const std::string& getSessionId() const { return sessionId_; }
  bool isAccountHostRequest() const { return accountHostRequest_; }
  // The path of the request whose failure is being published under key 10000 (the last one that
  // failed), so that an observer can tell whether the failure was its own request's.
  const std::string& getFailedRequestPath() const { return failedRequestPath_; }
  engine::WebSocket* getPushSocket() const { return pushSocket_; }

  std::string getRechargeCallbackUrl() const { return reqpath::kRechargeNotice; }

  // ---- transport -------------------------------------------------------------------------------
  void send(const std::string& path, int method, const RequestData* data);
  // Script form: a post carries the single field "a" = "1", a get carries no form.
  void send(const std::string& path, int method);
  void sendLogin(const std::string& path, int method, const RequestData* data);
  void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
  // The reply identifiers that answer a request of this method and path (an argument segment
  // matches any text); empty for a path the catalogue does not hold (a script's own request), which
  // any reply answers. The error reply 9999 answers every request and is not listed.
  static std::vector<int> repliesAnswering(int method, const std::string& path);
  // The session cookie's value in a reply's raw header text; false when it carries none usable.
  [[nodiscard]] static bool sessionCookieOf(const std::string& header, std::string& id);

  // ---- reply handling --------------------------------------------------------------------------
  // Dispatches one decoded envelope: presents, then the typed reply by identifier.
  void parseMessage(const game::m_message& message);
  // Decodes the envelope bytes and dispatches; false (one log line, nothing applied) when the
  // envelope or its typed reply does not decode.
  [[nodiscard]] bool parseMessageBytes(const std::string& bytes);
  // The same, of a decoded envelope; false when its typed reply does not decode (nothing applied).
  [[nodiscard]] bool applyMessage(const game::m_message& message);
  void parseError();
  // Every reply identifier that parseMessage decodes and publishes.
  static std::vector<int> replyIdentifiers();
  void logPorotobufError(const game::m_error& error);

  // ---- push channel ----------------------------------------------------------------------------
  void openPushChannel(const std::string& url);
  void onOpen(engine::WebSocket* ws) override;
  void onMessage(engine::WebSocket* ws, const engine::WebSocket::Data& data) override;
  void onClose(engine::WebSocket* ws) override;
  void onError(engine::WebSocket* ws, const engine::WebSocket::ErrorCode& error) override;

  // ---- request catalogue: lists and state (GET, game server) -----------------------------------
  void request_shop_huodong();
  void request_daily();
  void request_task();
  void request_wesocket();
  void request_notify();
  void request_sync();
  void request_explorations();
  void request_renowns();
  void request_sieges_award_list();
  void request_sieges_exchange_list();
  void request_sieges_npcs(int n);
  void request_sieges();
  void request_rank_view(int n);
  void request_ranks();
  void request_props_list();
  void request_get_item_to_buy_list();
  void request_get_package_bag_list();
  void request_fragment_list();
  void request_tasks_index();
  void request_crusades_rank();
  void request_crusades();
  void request_messages();
  void request_relations();
  void request_need_combats();
  void request_need_stregth();
  void request_recharges();
  void request_sieges_rank(int n);
  void request_get_fight_pskill_list(const std::vector<int>& fragTypes);
  void resquest_crusades_hero(const std::string& userId);

  // The paths of the owned lists a login fetches with a plain get, in order: heroes, souls,
  // equipment, skills (replies 109 to 112).
  static const std::vector<std::string>& ownedListPaths();

  // ---- account host ----------------------------------------------------------------------------
  void request_server_list();
  void request_register(const std::string& email, const std::string& passwordDigest);
  void request_change_password(const std::string& email, const std::string& oldDigest, const std::string& newDigest);
  void request_alerts();
  void request_notices(int lastId);
  void request_chat_list(int lastId);
  void request_chat_list();
  void request_verify(const std::string& email, const std::string& passwordDigest);

  // ---- session and player (POST, game server) --------------------------------------------------
  void request_login(const std::string& userId, const std::string& channel, const std::string& token,
                     const std::string& productCode);
  void request_login(const std::string& email, const std::string& passwordDigest);
  void request_select_hero(int cardType);
  void request_set_name(const std::string& name);
  void request_reset_name(const std::string& name);
  void request_get_award();
  void request_message_YaoQin(const std::string& code);
  void request_message_duihuan(const std::string& code);
  void request_opinion(const std::string& title, const std::string& content);
  void request_chat(const std::string& text);
  void request_trial(const std::string& udid);
  void request_logout();
  void request_share(int n);
  void request_set_weibo(const std::string& wid);
  void request_beat();
  void request_hero_list();
  void request_ghost_list();
  void request_equip_list();
  void request_skill_list();

  // ---- stages, strength, combat ----------------------------------------------------------------
  void request_tasks(int taskType, bool sweep);
  void request_tasks_driank(int stage);
  void request_nowait(int type, int taskType);
  void request_buy_strength();
  void request_buy_combat();
  void get_daily_gift(int n);
  void get_task_gift(int n);

  // ---- heroes, equipment, skills, line-up ------------------------------------------------------
  void request_team_update_cards(const std::string& cardId, int position, const std::string& oldCardId = "");
  void request_team_update_skills(const std::string& skillId, int position, const std::string& oldSkillId = "");
  void request_team_update_equips(const std::string& equipId, int position, const std::string& oldEquipId = "");
  void request_team_update_orders(const std::vector<int>& orders);
  // cardGhosts: the soul stacks spent, by unique identifier, with their counts.
  void request_team_upgrade(int type, const std::vector<std::string>& cards, const std::map<std::string, int>& cardGhosts);
  void request_equip_update(const std::string& equipId);
  void request_equip_sell(const std::vector<std::string>& equips);
  void request_equip_sell(const std::string& equipId);
  void request_skill_update(const std::string& skillId, const std::vector<std::string>& skills);
  void request_skill_talent_update(const std::string& cardId, const std::vector<std::string>& skills);
  void request_pskill_compound(int skillType);
  void request_skill_combine(int skillType);
  void request_hero_destory(const std::string& cardId, const std::string& keptCardId, int propType);
  void request_hero_update(const std::string& cardId, int type, bool gold);
  void request_hero_break(const std::string& ghostId, const std::string& cardId);
  void request_hero_recruit(const std::string& ghostId, int cardType);
  void request_hero_update_apply(const std::string& cardId);

  // ---- bag, market, recharge -------------------------------------------------------------------
  void request_props_use(int propType);
  void request_props_treasures(int type, bool vip);
  void request_props_gift(int type);
  void request_explorations(int type, bool gold);
  void request_buy_item(int propType, int num);
  void request_buy_gift(int propType, int num);
  void request_recharge(const std::string& productId, const std::string& receipt);
  void request_exchange_order_no(const std::string& productId);
  void request_exchange_order_no_tunmar(const std::string& productId, const std::string& ip, const std::string& mac,
                                        const std::string& imei);
  void request_verify_order(const std::string& receipt);
  void request_cancel_order(const std::string& receipt);
  void request_shop_gift(int price);

  // ---- arena, siege, crusade, fragments --------------------------------------------------------
  void request_rank(int rank, const char* userId = nullptr);
  void request_ranks_exchange();
  void request_ranks_gift(int type);
  void request_sieges_start();
  void request_sieges_addition(int type);
  void request_sieges_get_award();
  void request_sieges_fight(int type);
  void request_sieges_exchange(int type);
  void request_crusades_start(int type);
  void request_fragment_get(const std::string& userId, int fragType);
  void request_pskill_fight(int type);
  void request_pskill_fight(const std::string& userId, int fragType);
  void request_fragment_player_list() {}

  // ---- mail and relations ----------------------------------------------------------------------
  void request_messages_Content(const std::string& userId, const std::string& content);
  void request_messages_Put(int messageId, int messageType);
  void request_relations_add(const std::string& userId);
  void request_relations_search(const std::string& key);
  void request_relations_accep(int messageId, int type);
  void request_relations_abandon(const std::string& userId);

 private:
  struct Pending;
  void onReply(const Pending& request, engine::HttpResponse* response);
  void replyFailed(const Pending& request, const std::string& why);
  Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  bool isLogin_ = false;
  std::string serverURL_;
  game::m_server* selectedServer_ = nullptr;
  game::m_server* recentServer1_ = nullptr;
  game::m_server* recentServer2_ = nullptr;
  std::string account_;
  std::string passwordDigest_;
  std::string sessionId_;
  std::vector<game::m_server*> servers_;
  bool accountHostRequest_ = false;
  std::string failedRequestPath_;
  engine::WebSocket* pushSocket_ = nullptr;

  static std::string& accountHostSlot();
  static Client* s_instance;
};
