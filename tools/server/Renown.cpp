#include "tools/server/Renown.h"

#include <string>

#include "tools/server/Player.h"
#include "tools/server/StaticTables.h"
#include "tools/server/Transaction.h"

namespace zyn_server {

namespace {

constexpr int kCampaign = Renown::kCampaign;
constexpr int kCampaignBonus = 10;

struct Track {
  int type;
  int bonus;  // per level
  std::vector<int> needs;
  int64_t (*measure)(const Player&);
};

int64_t threeStarStages(const Player& p) {
  int64_t n = 0;
  const std::string prefix = "stage.stars.";
  for (auto it = p.values.lower_bound(prefix); it != p.values.end() && it->first.compare(0, prefix.size(), prefix) == 0;
       ++it)
    if (it->second >= 3) ++n;
  return n;
}

const Track kTracks[] = {
    {23002, 5, {1, 10, 30, 60, 100}, threeStarStages},
    {23003, 10, {10000, 50000, 200000, 1000000}, [](const Player& p) { return p.value(Renown::kStageSilver); }},
    {23004, 10, {1, 5, 10, 20, 40}, [](const Player& p) { return static_cast<int64_t>(p.cards.cards_size()); }},
    {23005, 10, {1, 50, 200, 500, 1000}, [](const Player& p) { return p.value(Renown::kStageWins); }},
    {23006, 10, {10, 20, 30, 40, 50, 60}, [](const Player& p) { return static_cast<int64_t>(p.profile.level()); }},
};

// The last stage of every chapter, in chapter order (a chapter's stages are its record's hundred).
std::vector<int> chapterEnds(const StaticTables& t) {
  std::vector<int> ends;
  for (const TextTable::Row& chapter : t.table("chapter").rows()) {
    int last = 0;
    for (const TextTable::Row& stage : t.table("stage").rows())
      if (stage.id() / 100 * 100 + 1 == chapter.id()) last = stage.id();
    if (last) ends.push_back(last);
  }
  return ends;
}

game::Renown* lineOf(Player& p, int type) {
  for (game::Renown& r : *p.renowns.mutable_renowns())
    if (r.renown_type() == type) return &r;
  return nullptr;
}

// Sets the line to the level; true when it rose (a line is never lowered).
bool raise(Player& p, int type, int level, int num, int need, int nextNum) {
  game::Renown* line = lineOf(p, type);
  if (level <= 0 || (line && line->level() >= level)) return false;
  if (!line) {
    line = p.renowns.add_renowns();
    line->set_renown_type(type);
  }
  line->set_level(level);
  line->set_num(num);
  line->set_upgrade_need(need);
  line->set_upgrade_num(nextNum);
  return true;
}

}  // namespace

bool Renown::percentage(int type) {
  return type == 23002 || (type >= 23008 && type <= 23014) || (type >= 23019 && type <= 23022);
}

int Renown::total(const Player& p) {
  int base = 0;
  for (const game::Renown& r : p.renowns.renowns())
    if (r.renown_type() == kCampaign) {
      base = r.num();
      break;
    }
  int sum = 0;
  for (const game::Renown& r : p.renowns.renowns()) sum += percentage(r.renown_type()) ? r.num() * base / 100 : r.num();
  return sum;
}

std::vector<game::Gift> Renown::refresh(Transaction& tx, Player& p) {
  std::vector<int> rose;
  {
    int level = 0, need = 0;
    for (int end : chapterEnds(tx.tables())) {
      if (end <= p.profile.task_type()) ++level;
      else if (need == 0) need = end;
    }
    if (raise(p, kCampaign, level, kCampaignBonus * level, need, need ? kCampaignBonus * (level + 1) : 0))
      rose.push_back(kCampaign);
  }
  for (const Track& t : kTracks) {
    const int64_t have = t.measure(p);
    int level = 0;
    while (static_cast<size_t>(level) < t.needs.size() && have >= t.needs[static_cast<size_t>(level)]) ++level;
    const bool top = static_cast<size_t>(level) == t.needs.size();
    if (raise(p, t.type, level, t.bonus * level, top ? 0 : t.needs[static_cast<size_t>(level)],
              top ? 0 : t.bonus * (level + 1)))
      rose.push_back(t.type);
  }
  p.profile.set_renown(total(p));
  std::vector<game::Gift> gifts;
  for (int type : rose) {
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
