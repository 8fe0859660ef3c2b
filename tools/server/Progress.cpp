/*
 * Holds the rules for growth and regeneration, working directly on the Player it is given.
 * Strength and combat share bringUp() and spend() through a Regen descriptor, and nothing ticks in
 * the background: the counters are right only as of the last call with the current time. Player
 * and hero levels are both derived from accumulated experience, the player's by formula and the
 * heroes' from the hero_exp table.
 */
#include "tools/server/Progress.h"

#include <algorithm>
#include <string>

#include "tools/server/Player.h"
#include "tools/server/StaticTables.h"

namespace zyn_server {

namespace {

// One regenerating counter (strength or combat points) kept in the profile, with the time of its
// next point in the player's values.
struct Regen {
  // The key is stored with the player, so renaming it loses the running clocks.
  const char* key;
  int max;
  int (game::m_users_sync::*get)() const;
  void (game::m_users_sync::*set)(int32_t);
  void (game::m_users_sync::*setSeconds)(int32_t);
};

const Regen kStrength{"regen.strength_at", Progress::kStrengthMax, &game::m_users_sync::strength,
                      &game::m_users_sync::set_strength, &game::m_users_sync::set_strength_seconds};
const Regen kCombat{"regen.combat_at", Progress::kCombatMax, &game::m_users_sync::combat,
                    &game::m_users_sync::set_combat, &game::m_users_sync::set_combat_seconds};

void bringUp(Player& p, const Regen& r, int64_t now) {
  game::m_users_sync& pr = p.profile;
  int value = (pr.*r.get)();
  int64_t at = p.value(r.key, 0);
  // A counter above the maximum is left as it is, not cut down; only its clock is removed.
  if (value >= r.max) {
    p.eraseValue(r.key);
    (pr.*r.setSeconds)(0);
    return;
  }
  // No clock yet: the first point comes a full period from now, and nothing is credited for time
  // before.
  if (at <= 0) at = now + Progress::kRegenSeconds;
  if (now >= at) {
    // The point due at "at" counts as well, hence the + 1. Two and a half periods past "at" give 3
    // points, and the clock moves on 3 periods, leaving half a period to wait.
    const int64_t points = (now - at) / Progress::kRegenSeconds + 1;
    value = static_cast<int>(std::min<int64_t>(r.max, value + points));
    at += points * Progress::kRegenSeconds;
    (pr.*r.set)(value);
  }
  if (value >= r.max) {
    p.eraseValue(r.key);
    (pr.*r.setSeconds)(0);
  } else {
    p.setValue(r.key, at);
    (pr.*r.setSeconds)(static_cast<int32_t>(at - now));
  }
}

bool spend(Player& p, const Regen& r, int n, int64_t now) {
  // Points earned since the last call are credited first, so they can be spent; this happens even
  // when the spending is refused.
  bringUp(p, r, now);
  game::m_users_sync& pr = p.profile;
  // A negative n would add points, so it is refused.
  if (n < 0 || (pr.*r.get)() < n) return false;
  (pr.*r.set)((pr.*r.get)() - n);
  // Starts the clock when this spending took the counter below its maximum; a clock already
  // running keeps its time.
  bringUp(p, r, now);
  return true;
}

}  // namespace

// Experience needed to go from level L to the next, e.g. 66 at level 1 and 94 at level 2. The 0
// outside 1 to 60 ends the loop in addPlayerExp().
int Progress::playerLevelNeed(int L) {
  if (L >= 1 && L <= 14) return 6 * L * L + 10 * L + 50;
  if (L >= 15 && L <= 19) return 7 * L * L + 7 * L;
  if (L >= 20 && L <= 24) return 9 * L * L + 5 * L;
  if (L >= 25 && L <= 29) return L * L * L - 2 * L * L - 10 * L - 7500;
  if (L >= 30 && L <= 49) return L * L * L - L * L - 100 * L - 3000;
  if (L >= 50 && L <= 60) return 6 * L * L * L - 200 * L * L - 200 * L - 120000;
  return 0;
}

int Progress::levelUpSilver(int L) {
  if (L >= 1 && L <= 30) return 2 * L * L + 2 * L;
  if (L >= 31 && L <= 60) return 100 * L * L + 50 * L;
  return 0;
}

void Progress::addPlayerExp(Player& p, int exp) {
  game::m_users_sync& pr = p.profile;
  if (exp <= 0) return;
  int level = std::max(1, pr.level());
  // The experience counts from the start of the game; the level's threshold is the sum of the needs
  // of every level below the next.
  int64_t total = static_cast<int64_t>(pr.exp()) + exp;
  int64_t reached = 0;
  for (int l = 1; l < level; ++l) reached += playerLevelNeed(l);
  bool raised = false;
  // From level 1 with no experience, a gain of 150 passes the 66 of level 1, and the remaining 84
  // is short of 94, so the player ends at level 2 with 12 silver more. Without the test for a need
  // above 0 the loop would not end past the last level.
  while (playerLevelNeed(level) > 0 && total - reached >= playerLevelNeed(level)) {
    reached += playerLevelNeed(level);
    ++level;
    raised = true;
    // The silver of reaching the level, which the level-up pop-up shows and adds to the game's copy.
    pr.set_silver(pr.silver() + levelUpSilver(level));
  }
  pr.set_exp(static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
  if (!raised) return;
  pr.set_level(level);
  // A level gained fills both counters but does not cut one that is already above its maximum.
  if (pr.combat() < kCombatMax) pr.set_combat(kCombatMax);
  if (pr.strength() < kStrengthMax) pr.set_strength(kStrengthMax);
}

int Progress::heroLevelByExp(const StaticTables& tables, int exp, int star) {
  const XmlTable& rows = tables.xml("hero_exp");
  int level = 1;
  for (int i = 2; i <= 180; ++i) {
    const XmlTable::Row* row = rows.find("level", i);
    if (!row) return level;
    // A quarter of the table's value for each star above the first, rounded down: 1000 is 500 at
    // three stars and 1000 at five. heroExpAtLevel() must use the same formula, or the two
    // disagree.
    const int threshold = static_cast<int>(static_cast<double>(row->integer("exp") * (star - 1)) * 0.25 + 0.0001);
    if (exp < threshold) return level;
    level = i;
  }
  return 180;
}

int Progress::heroExpAtLevel(const StaticTables& tables, int level, int star) {
  if (level <= 1) return 0;
  const XmlTable::Row* row = tables.xml("hero_exp").find("level", std::min(level, 180));
  if (!row) return 0;
  return static_cast<int>(static_cast<double>(row->integer("exp") * (star - 1)) * 0.25 + 0.0001);
}

void Progress::addHeroExp(Player& p, const StaticTables& tables, int exp) {
  if (exp <= 0) return;
  const int cap = 3 * std::max(1, p.profile.level());
  for (game::Card& c : *p.cards.mutable_cards()) {
    // Only cards with a position above 0 gain, each the full amount, and one at three times the
    // player's level gets nothing.
    if (c.position() <= 0 || c.level() >= cap) continue;
    c.set_exp(c.exp() + exp);
    const TextTable::Row* row = tables.row("hero", c.card_type());
    const int star = row ? row->integer("star") : 1;
    const int level = heroLevelByExp(tables, c.exp(), star);
    if (level > c.level()) {
      // 15 potential for each level gained, so going from 4 to 6 adds 30; it must be worked out
      // before the level is overwritten.
      c.set_potential(c.potential() + 15 * (level - c.level()));
      c.set_level(level);
    }
  }
}

int Progress::fightExp(const StaticTables& tables, int level) {
  const TextTable::Row* r = tables.row("exp", level);
  return r ? r->integer("value") : 0;
}

void Progress::addOutsideFightGains(Player& p, const StaticTables& tables, bool won) {
  // Both gains are those of the level the fight was fought at; the heroes' cap is that of the
  // level the player's gain leaves.
  const XmlTable::Row* book = tables.xml("skill_book").find("level", p.profile.level());
  const int heroExp = book ? book->integer("exp") : 0;
  // The player gains even from a lost fight. Going from level 10 to 11 here raises the heroes' cap
  // from 30 to 33 before they gain.
  addPlayerExp(p, fightExp(tables, p.profile.level()));
  if (won) addHeroExp(p, tables, heroExp);
}

void Progress::regenerate(Player& p, int64_t now) {
  bringUp(p, kStrength, now);
  bringUp(p, kCombat, now);
}

bool Progress::spendStrength(Player& p, int n, int64_t now) { return spend(p, kStrength, n, now); }

bool Progress::spendCombat(Player& p, int n, int64_t now) { return spend(p, kCombat, n, now); }

}  // namespace zyn_server
