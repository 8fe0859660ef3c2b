// The player's own state: sync.
#include "protobuf/game.pb.h"
#include "tools/server/Progress.h"
#include "tools/server/Router.h"
#include "tools/server/families/Families.h"

namespace zyn_server {

void addUserFamily(Router& router) {
  router.game("GET", "/users/sync", 117, [](Call& call) {
    Progress::regenerate(call.me(), call.now());
    game::m_users_sync r = call.me().profile;
    r.set_token(call.token());
    call.reply(r);
  });
}

}  // namespace zyn_server
