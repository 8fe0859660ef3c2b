// The player's own state: sync, the request counter, the microblog account and sharing.
#include <mutex>

#include "protobuf/game.pb.h"
#include "src/core/Net/RequestForms.h"
#include "tools/server/Clock.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/Holdings.h"
#include "tools/server/Progress.h"
#include "tools/server/Router.h"
#include "tools/server/Sessions.h"
#include "tools/server/families/Families.h"

namespace zyn_server {

namespace {
constexpr size_t kMaxWidBytes = 64;
constexpr int kShareSilver = 1000;
}  // namespace

void addUserFamily(Router& router) {
  router.game("GET", reqpath::kUsersSync, 117, [](Call& call) {
    Progress::regenerate(call.me(), call.now());
    game::m_users_sync r = call.me().profile;
    r.set_token(call.token());
    call.reply(r);
  });

  // The highest request counter the session has accepted; the client goes on from it.
  router.game("GET", reqpath::kUsersBeat, 115, [](Call& call) {
    game::m_users_beat r;
    auto session = call.router().sessions().byToken(call.token());
    if (!session) call.refuse(error_code::kSessionOver, "the session ended");
    {
      std::lock_guard<std::mutex> lock(session->mutex);
      r.set_beat(session->window.highest());
    }
    call.reply(r);
  });

  router.game("POST", reqpath::kUsersSetWeibo, 114, [](Call& call) {
    const std::string& wid = call.text(reqfield::kWid);
    if (wid.size() > kMaxWidBytes) call.refuse(error_code::kBadForm, "a microblog id has at most 64 bytes");
    call.me().profile.set_wid(wid);
    game::m_users_set_weibo r;
    r.set_ok(1);
    call.reply(r);
  });

  // The first share of a day brings silver; later ones that day bring nothing.
  router.game("POST", reqpath::kUsersShare, 120, [](Call& call) {
    const std::string& source = call.field(reqfield::kSource);
    if (source != "weibo" && source != "weixin") call.refuse(error_code::kBadForm, "unknown share source");
    Player& me = call.me();
    const int64_t today = Clock::dayOf(call.now());
    game::m_users_share r;
    if (me.value("share.day", -1) != today) {
      me.setValue("share.day", today);
      for (const game::Gift& g : Holdings::give(call.tx(), me, Holdings::kSilver, kShareSilver)) *r.add_gifts() = g;
    }
    call.reply(r);
  });
}

}  // namespace zyn_server
