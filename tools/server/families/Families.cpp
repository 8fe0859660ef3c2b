/*
 * Hands one router to each family's add function in turn, so that a single call registers their
 * requests and tables; a family whose call is absent here answers nothing, even when it is
 * declared and compiled.
 */
#include "tools/server/families/Families.h"

namespace zyn_server {

void addAllFamilies(Router& router) {
  addChannelFamily(router);
  addAccountFamily(router);
  addSessionFamily(router);
  addNewPlayerFamily(router);
  addListFamily(router);
  addUserFamily(router);
  addChatFamily(router);
  addAwardFamily(router);
  addActivityFamily(router);
  addRechargeFamily(router);
  addSettingsFamily(router);
  addEquipFamily(router);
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
