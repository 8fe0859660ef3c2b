// The local channel's login: POST /channel/login with "user_id" and "password" answers
// {"user_id": ..., "token": ...} (JSON); the token opens a game session for that user only. Wrong
// passwords are counted per client address and per user (LoginGuard).
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "tools/server/ChannelAccounts.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/Router.h"
#include "tools/server/families/Families.h"

namespace zyn_server {

void addChannelFamily(Router& router) {
  ChannelAccounts::addSchema(router);
  router.accountOutside("POST", "/channel/login", 0, [](Call& call) {
    std::string error;
    const std::string& userId = call.text("user_id");
    const std::string& address = call.request().remote_addr;
    LoginGuard& guard = call.router().guard();
    // Checked before the password is hashed: a guessing flood costs the server next to nothing.
    if (!guard.mayTryLogin(address, userId, call.now()))
      call.refuse(error_code::kTooMany, "too many failed logins lately; try again later");
    bool wrongPassword = false;
    const std::string token =
        ChannelAccounts::login(call.world(), userId, call.field("password"), error, &wrongPassword);
    if (wrongPassword) guard.failedLogin(address, userId, call.now());
    if (token.empty()) call.refuse(error_code::kBadLogin, error);
    nlohmann::json j = {{"user_id", userId}, {"token", token}};
    call.replyRaw("application/json", j.dump());
  });
  // A new password for a channel user whose stored one is lost, for whoever can read the world's
  // recovery secret (the owner of the folder the world file lies in): {"user_id", "token"} as above.
  router.accountOutside("POST", "/channel/recover", 0, [](Call& call) {
    std::string error;
    const std::string& userId = call.text("user_id");
    const std::string token =
        ChannelAccounts::recover(call.world(), userId, call.field("recovery"), call.field("password"), error);
    if (token.empty()) call.refuse(error_code::kBadLogin, error);
    nlohmann::json j = {{"user_id", userId}, {"token", token}};
    call.replyRaw("application/json", j.dump());
  });
}

}  // namespace zyn_server
