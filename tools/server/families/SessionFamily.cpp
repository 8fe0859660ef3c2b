// The session (the login road's POST /sessions) and the push channel's address.
#include "protobuf/game.pb.h"
#include "tools/server/Router.h"
#include "tools/server/Seeds.h"
#include "tools/server/Sessions.h"
#include "tools/server/Transaction.h"
#include "tools/server/families/Families.h"

namespace zyn_server {

void addSessionFamily(Router& router) {
  router.account("POST", "/sessions", 104, [](Call& call) {
    const std::string& userId = call.text("userId");
    call.text("token");
    Transaction& tx = call.tx();
    Player p;
    if (!tx.loadByUser(userId, p)) {
      p = tx.create(userId);
      Seeds::starterKit(tx, p);
      tx.save(p);
    }
    auto session = call.router().sessions().open(p.id);
    game::m_sessions_create r;
    const game::m_users_sync& s = p.profile;
    r.set_id(p.id);
    r.set_name(s.name());
    r.set_newbie_step(s.newbie_step());
    r.set_level(s.level());
    r.set_exp(s.exp());
    r.set_silver(s.silver());
    r.set_gold(s.gold());
    r.set_strength(s.strength());
    r.set_combat(s.combat());
    r.set_vip(s.vip());
    r.set_renown(s.renown());
    r.set_task_type(s.task_type());
    r.set_rank(s.rank());
    r.set_token(session->token);
    call.setHeader("Set-Cookie", "_session_id=" + session->cookie + "; path=/; HttpOnly");
    call.reply(r);
  });

  router.game("GET", "/users/websocket", 121, [](Call& call) {
    game::m_users_websocket r;
    r.set_url(call.router().pushUrl());
    call.reply(r);
  });
}

}  // namespace zyn_server
