#include "tools/server/families/Families.h"

namespace zyn_server {

void addAllFamilies(Router& router) {
  addAccountFamily(router);
  addSessionFamily(router);
  addListFamily(router);
  addUserFamily(router);
  addChatFamily(router);
  addStageFamily(router);
  addTeamFamily(router);
  addHeroFamily(router);
  addMarketFamily(router);
  addSocialFamily(router);
  addArenaFamily(router);
  addFragmentFamily(router);
  addCrusadeFamily(router);
  addSiegeFamily(router);
}

}  // namespace zyn_server
