// The owned lists that the login road reads.
#include "protobuf/game.pb.h"
#include "src/core/Net/RequestForms.h"
#include "tools/server/Renown.h"
#include "tools/server/Router.h"
#include "tools/server/families/Families.h"

namespace zyn_server {


void addListFamily(Router& router) {
  router.game("GET", reqpath::kCards, 109, [](Call& call) { call.reply(call.me().cards); });
  router.game("GET", reqpath::kCardGhosts, 110, [](Call& call) { call.reply(call.me().ghosts); });
  router.game("GET", reqpath::kEquips, 111, [](Call& call) { call.reply(call.me().equips); });
  router.game("GET", reqpath::kSkills, 112, [](Call& call) { call.reply(call.me().skills); });
  router.game("GET", reqpath::kProps, 701, [](Call& call) { call.reply(call.me().props); });
  router.game("GET", reqpath::kFragments, 801, [](Call& call) { call.reply(call.me().fragments); });
  // The lines as the player's deeds stand now (a line that rose is in the list itself).
  router.game("GET", reqpath::kRenowns, 206, [](Call& call) {
    Renown::refresh(call.tx(), call.me());
    call.reply(call.me().renowns);
  });
}

}  // namespace zyn_server
