// The session (the login road's POST /sessions) and the push channel's address. The session is
// opened only with a channel token issued to the same user (ChannelAccounts); the first session
// of a day brings the daily login reward.
#include "protobuf/game.pb.h"
#include "tools/server/ChannelAccounts.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/LoginAward.h"
#include "tools/server/Router.h"
#include "tools/server/Sessions.h"
#include "tools/server/Transaction.h"
#include "tools/server/World.h"
#include "tools/server/families/Families.h"

namespace zyn_server {

void addSessionFamily(Router& router) {
  router.account("POST", "/sessions", 104, [](Call& call) {
    const std::string& userId = call.text("userId");
    Transaction& tx = call.tx();
    if (!ChannelAccounts::tokenIsFor(tx, call.text("token"), userId))
      call.refuse(error_code::kBadLogin, "the channel token was not issued to " + userId);
    Player p;
    if (!tx.loadByUser(userId, p)) p = tx.create(userId);
    const int loginGold = LoginAward::onLogin(p, call.world().clock().today());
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

  // The push address names the session, so the channel registers this session's player only.
  router.game("GET", "/users/websocket", 121, [](Call& call) {
    game::m_users_websocket r;
    auto session = call.router().sessions().byToken(call.token());
    r.set_url(call.router().pushUrl() + "s/" + (session ? session->pushTicket : std::string()));
    call.reply(r);
  });
}

}  // namespace zyn_server
