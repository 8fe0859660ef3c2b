#include "tools/server/families/Families.h"

namespace zyn_server {

void addAllFamilies(Router& router) {
  addAccountFamily(router);
  addSessionFamily(router);
  addListFamily(router);
  addUserFamily(router);
  addChatFamily(router);
  addTaskFamily(router);
}

}  // namespace zyn_server
