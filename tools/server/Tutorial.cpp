/*
 * Moves the stored tutorial step forward when a request matches the checkpoint of the current
 * step, and tops up experience on claims while the tutorial runs. Both act only from step 2 until
 * kDone.
 */
#include "tools/server/Tutorial.h"

#include "tools/server/Holdings.h"
#include "tools/server/Player.h"
#include "tools/server/Progress.h"

namespace zyn_server {

namespace {

struct Checkpoint {
  int step;
  const char* method;
  const char* path;
};

// Several rows with one step are alternatives: any of the three requests at step 7 leads to step
// 8.
const Checkpoint kCheckpoints[] = {
    {2, "POST", "/tasks"},
    {3, "POST", "/explorations"},
    {4, "POST", "/teams/update_cards"},
    {5, "POST", "/tasks"},
    {6, "POST", "/teams/update_equips"},
    {7, "POST", "/treasures"},
    {7, "DELETE", "/props/*"},
    {7, "POST", "/gifts"},
    {8, "PUT", "/equips/*"},
    {9, "POST", "/fragments"},
    {10, "GET", "/fragments/list"},
    {11, "POST", "/fragments"},
    {12, "POST", "/skills"},
    {13, "PUT", "/skills/*"},
    {14, "GET", "/ranks"},
    {15, "GET", "/ranks"},
};

}  // namespace

void Tutorial::afterRequest(Player& p, const std::string& method, const std::string& routePath) {
  const int step = p.profile.newbie_step();
  if (step < 2 || step >= kDone) return;
  for (const Checkpoint& c : kCheckpoints) {
    if (c.step != step || method != c.method || routePath != c.path) continue;
    // From step 14 the tutorial jumps straight to kDone, skipping 15.
    p.profile.set_newbie_step(step >= 14 ? kDone : step + 1);
    return;
  }
}

void Tutorial::addClaimExperience(Transaction& tx, Player& p, std::vector<game::Gift>& gifts) {
  const int step = p.profile.newbie_step(), level = p.profile.level();
  if (step < 2 || step >= kDone || level < 1 || level >= kAltarLevel) return;
  int nextLevelStart = 0;
  // Experience is a running total, so all needs up to this level are added: with needs of 10 and
  // 20, a level 2 player holding 25 gets 5.
  for (int l = 1; l <= level; ++l) nextLevelStart += Progress::playerLevelNeed(l);
  const int missing = nextLevelStart - p.profile.exp();
  if (missing <= 0) return;
  for (const game::Gift& g : Holdings::give(tx, p, Holdings::kPlayerExp, missing)) gifts.push_back(g);
}

}  // namespace zyn_server
