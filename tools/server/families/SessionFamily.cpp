// The session (the login road's POST /sessions) and the push channel's address. The session is
// opened only with a channel token issued to the same user (ChannelAccounts); the first session
// of a day brings the daily login reward.
#include <httplib.h>

#include <cstdio>

#include "protobuf/game.pb.h"
#include "src/core/Net/RequestForms.h"
#include "tools/server/ChannelAccounts.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/LoginAward.h"
#include "tools/server/Progress.h"
#include "tools/server/Renown.h"
#include "tools/server/RewardMail.h"
#include "tools/server/Router.h"
#include "tools/server/Seeds.h"
#include "tools/server/Sessions.h"
#include "tools/server/Statement.h"
#include "tools/server/Transaction.h"
#include "tools/server/World.h"
#include "tools/server/families/Families.h"

namespace zyn_server {

namespace {
constexpr int64_t kMaxTrialPlayers = 10000;
}  // namespace

void addSessionFamily(Router& router) {
  router.account("POST", reqpath::kSessions, 104, [](Call& call) {
    Transaction& tx = call.tx();
    // The logout: a signed post of the session's own player, whose session ends.
    if (call.field(reqfield::kMethod) == "_delete") {
      const char* why = nullptr;
      auto session = call.router().signedSession(call.request(), reqpath::kSessions, why);
      if (!session) call.refuse(error_code::kSessionOver, why);
      call.router().sessions().close(session->playerId);
      game::m_sessions_destroy r;
      r.set_ok(1);
      call.reply(106, r);
      return;
    }
    const std::string& userId = call.text(reqfield::kChannelUserId);
    if (!ChannelAccounts::tokenIsFor(tx, call.text(reqfield::kToken), userId))
      call.refuse(error_code::kBadLogin, "the channel token was not issued to " + userId);
    Player p;
    if (!tx.loadByUser(userId, p)) p = Seeds::newAccount(tx, userId);
    // The reply gives strength and combat points as of now, refilled by the time away.
    Progress::regenerate(p, call.now());
    const int loginGold = LoginAward::onLogin(p, call.world().clock().today());
    Renown::refresh(tx, p);  // the login reply's renown total counts every line
    RewardMail::settle(tx, p);
    tx.save(p);
    if (loginGold > 0) {
      game::Gift gold;
      gold.set_gift_type(21002);
      gold.set_num(loginGold);
      call.present(gold);
    }
    auto session = call.router().sessions().open(p.id);
    // The session reply has the profile's fields, number for number.
    game::m_sessions_create r;
    r.ParsePartialFromString(p.profile.SerializePartialAsString());
    r.set_id(p.id);
    r.set_token(session->token);
    call.setHeader("Set-Cookie", "_session_id=" + session->cookie + "; path=/; HttpOnly");
    call.reply(r);
  });

  // A trial login (by device): a new player each time, never one that exists, since a device
  // identifier is no secret. The number of trial players is bounded, and so is how fast they are
  // made from one address and from all.
  router.account("POST", reqpath::kTrails, 105, [](Call& call) {
    call.text(reqfield::kUdid);
    if (!call.router().guard().trial(call.request().remote_addr, call.now()))
      call.refuse(error_code::kTooMany, "too many trial logins lately; try again later");
    Transaction& tx = call.tx();
    Statement count = tx.sql("SELECT count(*) FROM players WHERE substr(user_id, 1, length(?1)) = ?1");
    count.bind(1, ChannelAccounts::kTrialPrefix);
    if (count.step() && count.integer(0) >= kMaxTrialPlayers) {
      std::fprintf(stderr, "zyn-server: all %lld trial players are made; no more trial logins\n",
                   static_cast<long long>(kMaxTrialPlayers));
      call.refuse(error_code::kNotAllowed, "no more trial players");
    }
    Player p = Seeds::newAccount(tx, ChannelAccounts::kTrialPrefix + tx.newId("t"));
    auto session = call.router().sessions().open(p.id);
    game::m_trails_create r;
    r.ParsePartialFromString(p.profile.SerializePartialAsString());
    r.set_id(p.id);
    r.set_token(session->token);
    call.setHeader("Set-Cookie", "_session_id=" + session->cookie + "; path=/; HttpOnly");
    call.reply(r);
  });

  // The push address names the session, so the channel registers this session's player only.
  router.game("GET", reqpath::kUsersWebsocket, 121, [](Call& call) {
    game::m_users_websocket r;
    auto session = call.router().sessions().byToken(call.token());
    r.set_url(call.router().pushUrl() + "s/" + (session ? session->pushTicket : std::string()));
    call.reply(r);
  });
}

}  // namespace zyn_server
