// The daily login reward draw and the pending notices of the main city.
#include "protobuf/game.pb.h"
#include "src/core/Net/RequestForms.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/GameRules.h"
#include "tools/server/LoginAward.h"
#include "tools/server/TaskProgress.h"
#include "tools/server/Router.h"
#include "tools/server/StaticTables.h"
#include "tools/server/World.h"
#include "tools/server/families/Families.h"

namespace zyn_server {

namespace {
void addNotice(game::m_users_notify& r, int type, int seconds = 0) {
  game::Notify* n = r.add_notifies();
  n->set_notify_type(type);
  n->set_seconds(seconds);
}
}  // namespace

void addAwardFamily(Router& router) {
  router.game("POST", reqpath::kUsersGetAward, 113, [](Call& call) {
    game::Gift gift;
    if (!LoginAward::draw(call.tx(), call.me(), gift)) call.refuse(error_code::kNothingToClaim, "no login award pending");
    game::m_users_get_award r;
    r.set_gift_type(gift.gift_type());
    r.set_num(gift.num());
    r.set_id(gift.id());
    call.reply(r);
  });

  // Notices: 1 unread mail (a family that delivers mail sets "notify.mail" above 0 and clears it
  // when the mail is read), 3 an empty line-up place while reserve heroes wait, 5 a login award
  // pending, 6 a day's task to claim, 7 a milestone to claim.
  router.game("GET", reqpath::kUsersNotify, 119, [](Call& call) {
    const Player& me = call.me();
    const StaticTables& tables = call.tables();
    const int64_t today = call.world().clock().today();
    game::m_users_notify r;
    if (me.value("notify.mail") > 0) addNotice(r, 1);
    int placed = 0, reserve = 0;
    for (const game::Card& c : me.cards.cards()) (c.position() > 0 ? placed : reserve) += 1;
    if (reserve > 0 && placed < GameRules::heroSlots(me.profile.level())) addNotice(r, 3);
    if (LoginAward::pending(me) > 0) addNotice(r, 5);
    for (const auto& row : tables.table("daily").rows()) {
      if (TaskProgress::dailyClaimable(tables, me, today, row.id())) {
        addNotice(r, 6);
        break;
      }
    }
    for (const auto& row : tables.table("task").rows()) {
      if (TaskProgress::milestoneClaimable(tables, me, row.id())) {
        addNotice(r, 7);
        break;
      }
    }
    call.reply(r);
  });
}

}  // namespace zyn_server
