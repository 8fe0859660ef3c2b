// Equipment upgrade from the item card: one level for the silver cost of the piece's level, up to
// three times the player's level.
#include "protobuf/game.pb.h"
#include "src/core/Net/RequestForms.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/Holdings.h"
#include "tools/server/GameRules.h"
#include "tools/server/Renown.h"
#include "tools/server/Router.h"
#include "tools/server/families/Families.h"

namespace zyn_server {

void addEquipFamily(Router& router) {
  router.game("PUT", reqpath::kEquipsId, 301, [](Call& call) {
    Player& me = call.me();
    game::Equip* piece = nullptr;
    for (game::Equip& e : *me.equips.mutable_equips()) {
      if (e.id() == call.arg(0)) piece = &e;
    }
    if (!piece) call.refuse(error_code::kNotOwned, "no equipment " + call.arg(0));
    if (piece->level() >= GameRules::maxItemLevel(me.profile.level()))
      call.refuse(error_code::kLevelCap, "the piece is at three times the player's level");
    const int cost = GameRules::equipUpdateCost(call.tables(), piece->equip_type(), piece->level());
    if (!Holdings::take(me, Holdings::kSilver, cost)) call.refuse(error_code::kNoSilver, "the upgrade costs " + std::to_string(cost));
    piece->set_level(piece->level() + 1);
    Renown::count(me, Renown::upgradeKey(piece->equip_type()));
    game::m_equips_update r;
    r.set_level(piece->level());
    call.reply(r);
  });
}

}  // namespace zyn_server
