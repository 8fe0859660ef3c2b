// Campaign stages.
#include "protobuf/game.pb.h"
#include "tools/server/Router.h"
#include "tools/server/families/Families.h"

namespace zyn_server {

// Answers GET "/tasks" with a reply in which only seconds is set, to 0, reading no player state.
void addTaskFamily(Router& router) {
  router.game("GET", "/tasks", 602, [](Call& call) {
    game::m_tasks_index r;
    r.set_seconds(0);
    call.reply(r);
  });
}

}  // namespace zyn_server
