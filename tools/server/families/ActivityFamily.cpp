// Daily tasks and milestones: the lists and the claims of finished ones.
#include <vector>

#include "protobuf/game.pb.h"
#include "src/core/Net/RequestForms.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/TaskProgress.h"
#include "tools/server/Tutorial.h"
#include "tools/server/Rewards.h"
#include "tools/server/Router.h"
#include "tools/server/StaticTables.h"
#include "tools/server/World.h"
#include "tools/server/families/Families.h"

namespace zyn_server {

void addActivityFamily(Router& router) {
  router.game("GET", reqpath::kDailyTasks, 21003, [](Call& call) {
    call.reply(TaskProgress::dailyTasks(call.tables(), call.me(), call.world().clock().today()));
  });

  router.game("POST", reqpath::kDailyTasksGetAward, 21004, [](Call& call) {
    Player& me = call.me();
    const int type = call.integer(reqfield::kDailyTaskType);
    const int64_t today = call.world().clock().today();
    // The test must come before the claim is recorded, as nothing further down repeats it; the
    // code relies on refuse() leaving the handler.
    if (!TaskProgress::dailyClaimable(call.tables(), me, today, type))
      call.refuse(error_code::kNothingToClaim, "daily task " + std::to_string(type) + " is not finished or claimed");
    // Recorded before the reply is put together, because the task list sent back is built from the
    // player again and should already show this claim.
    TaskProgress::claimDaily(me, today, type);
    game::m_daily_tasks_get_award r;
    // The row is dereferenced without a test, so dailyClaimable() must accept only types that have
    // a row in the "daily" table.
    std::vector<game::Gift> gifts = Rewards::giveAll(call.tx(), me, call.tables().row("daily", type)->rewards("rewards"));
    // Comes before the gifts are copied into the reply, so the copy is taken from the list as this
    // call leaves it.
    Tutorial::addClaimExperience(call.tx(), me, gifts);
    for (const game::Gift& g : gifts) *r.add_gifts() = g;
    *r.mutable_daily_tasks() = TaskProgress::dailyTasks(call.tables(), me, today).daily_tasks();
    call.reply(r);
  });

  router.game("GET", reqpath::kMilestones, 21001, [](Call& call) {
    call.reply(TaskProgress::milestones(call.tables(), call.me()));
  });

  router.game("POST", reqpath::kMilestonesGetAward, 21002, [](Call& call) {
    Player& me = call.me();
    const int type = call.integer(reqfield::kMilestoneType);
    // Unlike a daily task, a milestone is tested and claimed without a day, so no date takes part
    // in whether it is open.
    if (!TaskProgress::milestoneClaimable(call.tables(), me, type))
      call.refuse(error_code::kNothingToClaim, "milestone " + std::to_string(type) + " is not reached or claimed");
    TaskProgress::claimMilestone(me, type);
    game::m_milestones_get_award r;
    // Milestones are read from the table named "task", not from one named after them; as above,
    // the row must exist for each type that milestoneClaimable() accepts.
    std::vector<game::Gift> gifts = Rewards::giveAll(call.tx(), me, call.tables().row("task", type)->rewards("rewards"));
    Tutorial::addClaimExperience(call.tx(), me, gifts);
    for (const game::Gift& g : gifts) *r.add_gifts() = g;
    *r.mutable_milestones() = TaskProgress::milestones(call.tables(), me).milestones();
    call.reply(r);
  });
}

}  // namespace zyn_server
