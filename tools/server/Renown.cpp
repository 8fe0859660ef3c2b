/*
 * Turns a player's counters, profile, cards and database rows into renown lines, their total and
 * the gifts that announce a rise. count() and afterRequest() add to the counters; refresh() later
 * measures every track against its needs, lets raise() store the new level and then recomputes the
 * total. Deeds must therefore be counted before refresh() for its result to include them. Lines
 * never fall, even when their measure does.
 */
#include "tools/server/Renown.h"

#include <algorithm>
#include <exception>
#include <string>

#include "src/core/Net/RequestForms.h"
#include "tools/server/Player.h"
#include "tools/server/StaticTables.h"
#include "tools/server/Statement.h"
#include "tools/server/Transaction.h"

namespace zyn_server {

namespace {

constexpr int kCampaign = Renown::kCampaign;
constexpr int kCampaignBonus = 10;

// One line other than the campaign, whose needs come from the stage tables instead of a fixed
// list.
struct Track {
  int type;
  // Points or percent: percentage() decides which by the type number, so a new percentage line
  // must be added there as well.
  int bonus;  // per level
  // From easiest to hardest, entry 0 being level 1. refresh() stops at the first need not met, so
  // the order matters; for a place the numbers fall.
  std::vector<int> needs;
  int64_t (*measure)(Transaction&, const Player&);
  bool lowerIsBetter = false;  // a place: the level is reached at that place or better
};

// One number from a family's table; 0 when the table does not exist in this world (a world built
// without that family) or has no row.
int64_t scalar(Transaction& tx, const char* query, const std::string& id) {
  try {
    Statement q = tx.sql(query);
    q.bind(1, id);
    // A sum() over no rows gives one row holding NULL, which also counts as 0.
    return q.step() && !q.isNull(0) ? q.integer(0) : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

int64_t counter(const Player& p, const char* key) { return p.value(key); }

// The best arena place the player has held (0: never on the ladder).
int64_t bestPlace(Transaction& tx, const Player& p) {
  // The present place and the recorded best are combined, 0 meaning none in either: 40 now with a
  // best of 25 gives 25, 12 now gives 12. The recorded value is not changed here.
  const int64_t now = scalar(tx, "SELECT place FROM arena WHERE player_id = ?", p.id);
  const int64_t best = p.value("arena.best", 0);
  if (now == 0) return best;
  return best == 0 ? now : std::min(now, best);
}

int64_t threeStarStages(Transaction&, const Player& p) {
  int64_t n = 0;
  // The values are ordered by key, so all stage entries lie together: the walk starts at the first
  // key not below the prefix and stops at the first without it. Stars of 3, 2 and 3 count as 2
  // stages.
  const std::string prefix = "stage.stars.";
  for (auto it = p.values.lower_bound(prefix); it != p.values.end() && it->first.compare(0, prefix.size(), prefix) == 0;
       ++it)
    if (it->second >= 3) ++n;
  return n;
}

const Track kTracks[] = {
    {23002, 5, {1, 10, 30, 60, 100}, threeStarStages},
    {23003, 10, {10000, 50000, 200000, 1000000}, [](Transaction&, const Player& p) { return counter(p, Renown::kStageSilver); }},
    {23004, 10, {1, 5, 10, 20, 40}, [](Transaction&, const Player& p) { return static_cast<int64_t>(p.cards.cards_size()); }},
    {23005, 10, {1, 50, 200, 500, 1000}, [](Transaction&, const Player& p) { return counter(p, Renown::kStageWins); }},
    {23006, 10, {10, 20, 30, 40, 50, 60}, [](Transaction&, const Player& p) { return static_cast<int64_t>(p.profile.level()); }},
    {23007, 10, {100, 500, 2000, 10000, 50000}, [](Transaction&, const Player& p) { return counter(p, Renown::kGoldSpent); }},
    {23008, 2, {10, 50, 200, 500, 1000}, [](Transaction&, const Player& p) { return counter(p, Renown::kSiegeStars); }},
    {23009, 2, {10000, 100000, 1000000, 10000000},
     [](Transaction& tx, const Player& p) { return scalar(tx, "SELECT sum(damage) FROM crusade_hits WHERE player_id = ?", p.id); }},
    {23010, 5, {1, 10, 50, 200}, [](Transaction&, const Player& p) { return counter(p, Renown::kRobberies); }},
    {23011, 2, {1, 10, 50, 200}, [](Transaction&, const Player& p) { return counter(p, Renown::kAltar); }},
    {23012, 2, {1, 5, 20, 50}, [](Transaction&, const Player& p) { return counter(p, Renown::kInheritances); }},
    {23013, 2, {1, 5, 20, 50}, [](Transaction&, const Player& p) { return counter(p, Renown::kAwakenings); }},
    {23014, 2, {1, 10, 50, 200}, [](Transaction&, const Player& p) { return counter(p, Renown::kRerolls); }},
    {23015, 4, {1, 10, 50, 200, 500}, [](Transaction&, const Player& p) { return counter(p, Renown::kDailyTasks); }},
    {23016, 10, {1, 5, 10, 20, 50},
     [](Transaction& tx, const Player& p) { return scalar(tx, "SELECT count(*) FROM relations WHERE player_id = ? AND kind = 0", p.id); }},
    {23017, 10, {10, 50, 200, 500}, [](Transaction&, const Player& p) { return counter(p, Renown::upgradeKey(2000)); }},
    {23018, 10, {10, 50, 200, 500}, [](Transaction&, const Player& p) { return counter(p, Renown::upgradeKey(3000)); }},
    {23019, 2, {10, 50, 200, 500}, [](Transaction&, const Player& p) { return counter(p, Renown::upgradeKey(4000)); }},
    {23020, 2, {10, 50, 200, 500}, [](Transaction&, const Player& p) { return counter(p, Renown::upgradeKey(5000)); }},
    {23021, 2, {1, 10, 50, 200, 500}, [](Transaction&, const Player& p) { return counter(p, Renown::kSkillsFed); }},
    {23022, 2, {1000, 500, 100, 10, 1}, bestPlace, true},
    {23023, 10, {5, 10, 20, 30},
     [](Transaction& tx, const Player& p) { return scalar(tx, "SELECT round FROM siege_best WHERE player_id = ?", p.id); }},
    {23024, 10, {1, 3, 10},
     [](Transaction& tx, const Player& p) {
       return scalar(tx, "SELECT count(*) FROM crusades WHERE fell_at > 0 AND last_user = ?", p.id);
     }},
};

// The last stage of every chapter, in chapter order (a chapter's stages are its record's hundred).
std::vector<int> chapterEnds(const StaticTables& t) {
  // A stage 1207 belongs to the chapter record 1201, as 1207 / 100 * 100 + 1 = 1201. The last
  // match in table order is taken as the end, and a chapter without stages is left out.
  std::vector<int> ends;
  for (const TextTable::Row& chapter : t.table("chapter").rows()) {
    int last = 0;
    for (const TextTable::Row& stage : t.table("stage").rows())
      if (stage.id() / 100 * 100 + 1 == chapter.id()) last = stage.id();
    if (last) ends.push_back(last);
  }
  return ends;
}

// Null while the player does not hold the line.
game::Renown* lineOf(Player& p, int type) {
  for (game::Renown& r : *p.renowns.mutable_renowns())
    if (r.renown_type() == type) return &r;
  return nullptr;
}

// Sets the line to the level; true when it rose (a line is never lowered).
bool raise(Player& p, int type, int level, int num, int need, int nextNum) {
  game::Renown* line = lineOf(p, type);
  // Level 0 creates no line, and an equal level leaves the stored one untouched. If a player drops
  // from 10 friends to 4, the friends line stays at level 3.
  if (level <= 0 || (line && line->level() >= level)) return false;
  if (!line) {
    line = p.renowns.add_renowns();
    line->set_renown_type(type);
  }
  line->set_level(level);
  // num is the whole bonus at this level, not the increase; need and nextNum describe the level
  // after it and are 0 at the top.
  line->set_num(num);
  line->set_upgrade_need(need);
  line->set_upgrade_num(nextNum);
  return true;
}

}  // namespace

const char* Renown::upgradeKey(int equipType) {
  // The thousands digit selects the kind: 2003 / 1000 = 2, a weapon. Whatever is not 2, 3 or 4
  // counts as an ornament.
  switch (equipType / 1000) {
    case 2: return "renown.upgrades.weapon";
    case 3: return "renown.upgrades.armour";
    case 4: return "renown.upgrades.horse";
    default: return "renown.upgrades.ornament";
  }
}

void Renown::count(Player& p, const char* key, int64_t n) {
  // Zero and negative amounts are ignored, so a counter cannot shrink through here.
  if (n > 0) p.setValue(key, p.value(key) + n);
}

void Renown::afterRequest(Player& p, const std::string& method, const std::string& routePath) {
  struct Done {
    const char* method;
    const char* path;
    const char* key;
  };
  // Method and path must both match: on the same cards path DELETE counts an inheritance and PUT a
  // re-roll. Feeding a skill and the talent request share one counter. Paths are compared whole
  // with the route constants, so the caller passes the route and not a path with an id filled in.
  static const Done kDone[] = {
      {"POST", reqpath::kTeamsUpgrade, kAltar},       {"DELETE", reqpath::kCardsId, kInheritances},
      {"PUT", reqpath::kCardsId, kRerolls},            {"PUT", reqpath::kSkillsId, kSkillsFed},
      {"POST", reqpath::kSkillsTalent, kSkillsFed},   {"POST", reqpath::kDailyTasksGetAward, kDailyTasks},
  };
  for (const Done& d : kDone)
    if (method == d.method && routePath == d.path) count(p, d.key);
}

bool Renown::percentage(int type) {
  return type == 23002 || (type >= 23008 && type <= 23014) || (type >= 23019 && type <= 23022);
}

int Renown::total(const Player& p) {
  // The campaign bonus is looked up first because percentage lines depend on it and it may stand
  // anywhere in the list. Without a campaign line they add nothing.
  int base = 0;
  for (const game::Renown& r : p.renowns.renowns())
    if (r.renown_type() == kCampaign) {
      base = r.num();
      break;
    }
  int sum = 0;
  // Each share is rounded down by itself: with a campaign of 30, a 5% line adds 30 * 5 / 100 = 1.
  // Campaign 30, stars 10% and heroes 20 make 30 + 3 + 20 = 53.
  for (const game::Renown& r : p.renowns.renowns()) sum += percentage(r.renown_type()) ? r.num() * base / 100 : r.num();
  return sum;
}

std::vector<game::Gift> Renown::refresh(Transaction& tx, Player& p) {
  std::vector<int> rose;
  {
    int level = 0, need = 0;
    // With chapter ends 1110, 1210 and 1310 and a task_type of 1210, the level is 2, the bonus 20,
    // the need 1310 and the next bonus 30. With every chapter cleared, need stays 0.
    for (int end : chapterEnds(tx.tables())) {
      if (end <= p.profile.task_type()) ++level;
      else if (need == 0) need = end;
    }
    if (raise(p, kCampaign, level, kCampaignBonus * level, need, need ? kCampaignBonus * (level + 1) : 0))
      rose.push_back(kCampaign);
  }
  for (const Track& t : kTracks) {
    const int64_t have = t.measure(tx, p);
    // A place of 0 means never on the ladder, so it must not pass as better than first. Place 80
    // meets 1000, 500 and 100 but not 10: level 3, bonus 6, next need 10 for a bonus of 8.
    auto reached = [&](int need) { return t.lowerIsBetter ? have > 0 && have <= need : have >= need; };
    int level = 0;
    while (static_cast<size_t>(level) < t.needs.size() && reached(t.needs[static_cast<size_t>(level)])) ++level;
    // At the top there is no further need, and reading needs[level] would run past the end.
    const bool top = static_cast<size_t>(level) == t.needs.size();
    if (raise(p, t.type, level, t.bonus * level, top ? 0 : t.needs[static_cast<size_t>(level)],
              top ? 0 : t.bonus * (level + 1)))
      rose.push_back(t.type);
  }
  // Comes after every raise, since a higher campaign line also changes what the percentage lines
  // are worth.
  p.profile.set_renown(total(p));
  std::vector<game::Gift> gifts;
  for (int type : rose) {
    // Never null here, because raise() has just stored each of these lines. A line that jumps
    // several levels at once gives one gift with its final level.
    const game::Renown* line = lineOf(p, type);
    game::Gift g;
    g.set_id(tx.newId("r"));
    g.set_gift_type(type);
    g.set_num(line->num());
    g.set_level(line->level());
    gifts.push_back(g);
  }
  return gifts;
}

}  // namespace zyn_server
