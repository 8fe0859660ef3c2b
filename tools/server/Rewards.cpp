#include "tools/server/Rewards.h"

#include "tools/server/Player.h"
#include "tools/server/StaticTables.h"
#include "tools/server/Transaction.h"

namespace zyn_server {

namespace {
const char* tableOf(int itemType) {
  switch (itemType / 1000) {
    case 0: return "hero";
    case 1: return "skill";
    case 2: return "weapon";
    case 3: return "armor";
    case 4: return "horse";
    case 5: return "ornament";
    case 6: return "consumables";
    case 9: return "partskill";
    default: return nullptr;
  }
}
}  // namespace

int Rewards::expToNextLevel(int L) {
  if (L >= 1 && L <= 14) return 6 * L * L + 10 * L + 50;
  if (L >= 15 && L <= 19) return 7 * L * L + 7 * L;
  if (L >= 20 && L <= 24) return 9 * L * L + 5 * L;
  if (L >= 25 && L <= 29) return L * L * L - 2 * L * L - 10 * L - 7500;
  if (L >= 30 && L <= 49) return L * L * L - L * L - 100 * L - 3000;
  if (L >= 50 && L <= 60) return 6 * L * L * L - 200 * L * L - 200 * L - 120000;
  return 0;
}

void Rewards::addPlayerExp(Player& p, int exp) {
  game::m_users_sync& s = p.profile;
  // The profile keeps the experience gathered since the start; the level's threshold is the sum
  // of the steps of every level below it.
  int before = 0;
  for (int l = 1; l < s.level(); ++l) before += expToNextLevel(l);
  const int need = expToNextLevel(s.level());
  const int total = s.exp() + exp;
  if (need > 0 && total - before >= need) {
    s.set_level(s.level() + 1);
    if (s.combat() < 12) s.set_combat(12);
    if (s.strength() < 30) s.set_strength(30);
  }
  s.set_exp(total);
}

int Rewards::vipLevelFor(const StaticTables& tables, int total) {
  int level = 0;
  for (const auto& row : tables.xml("vip").rows()) {
    if (total >= row.integer("money") && row.integer("level") > level) level = row.integer("level");
  }
  return level;
}

bool Rewards::spendSilver(Player& p, int amount) {
  if (amount < 0 || p.profile.silver() < amount) return false;
  p.profile.set_silver(p.profile.silver() - amount);
  return true;
}

bool Rewards::spendGold(Player& p, int amount) {
  if (amount < 0 || p.profile.gold() < amount) return false;
  p.profile.set_gold(p.profile.gold() - amount);
  return true;
}

std::vector<game::Gift> Rewards::grantAll(Transaction& tx, Player& p, const std::vector<std::pair<int, int>>& items) {
  std::vector<game::Gift> out;
  for (const auto& item : items) out.push_back(grant(tx, p, item.first, item.second, 1));
  return out;
}

game::Gift Rewards::grant(Transaction& tx, Player& p, int itemType, int num, int level) {
  game::Gift gift;
  gift.set_gift_type(itemType);
  gift.set_num(num);
  gift.set_level(level);
  game::m_users_sync& s = p.profile;
  if (num <= 0) {
    gift.set_num(0);
    return gift;
  }
  switch (itemType) {
    case kSilver: s.set_silver(s.silver() + num); return gift;
    case kGold: s.set_gold(s.gold() + num); return gift;
    case kStrength: s.set_strength(s.strength() + num); return gift;
    case kCombat: s.set_combat(s.combat() + num); return gift;
    case kExp: addPlayerExp(p, num); return gift;
    case kVip:
      if (s.vip() < level) s.set_vip(level);
      return gift;
    default: break;
  }
  if (itemType >= 23001 && itemType <= 23999) {
    for (game::Renown& r : *p.renowns.mutable_renowns()) {
      if (r.renown_type() != itemType) continue;
      r.set_num(r.num() + num);
      s.set_renown(s.renown() + num);
      gift.set_num(r.num());
      gift.set_level(r.level());
      return gift;
    }
    game::Renown* r = p.renowns.add_renowns();
    r->set_renown_type(itemType);
    r->set_level(level);
    r->set_num(num);
    r->set_upgrade_need(100);
    r->set_upgrade_num(0);
    s.set_renown(s.renown() + num);
    return gift;
  }
  const char* table = tableOf(itemType);
  if (!table || !tx.tables().row(table, itemType)) {
    gift.set_num(0);
    return gift;
  }
  switch (itemType / 1000) {
    case 0: {  // souls
      for (game::CardGhost& g : *p.ghosts.mutable_card_ghosts()) {
        if (g.card_type() != itemType) continue;
        g.set_num(g.num() + num);
        gift.set_id(g.id());
        return gift;
      }
      game::CardGhost* g = p.ghosts.add_card_ghosts();
      g->set_id(tx.newId("g"));
      g->set_card_type(itemType);
      g->set_num(num);
      gift.set_id(g->id());
      return gift;
    }
    case 1:  // one skill record per count; the reply lists the last
      for (int i = 0; i < num; ++i) {
        game::Skill* k = p.skills.add_skills();
        k->set_id(tx.newId("s"));
        k->set_skill_type(itemType);
        k->set_level(level);
        k->set_position(0);
        k->set_exp(0);
        gift.set_id(k->id());
      }
      return gift;
    case 2:
    case 3:
    case 4:
    case 5:
      for (int i = 0; i < num; ++i) {
        game::Equip* e = p.equips.add_equips();
        e->set_id(tx.newId("e"));
        e->set_equip_type(itemType);
        e->set_level(level);
        e->set_position(0);
        e->set_value(0);
        gift.set_id(e->id());
      }
      return gift;
    case 6: {
      for (game::Prop& pr : *p.props.mutable_props()) {
        if (pr.prop_type() != itemType) continue;
        pr.set_num(pr.num() + num);
        gift.set_id(pr.id());
        return gift;
      }
      game::Prop* pr = p.props.add_props();
      pr->set_id(tx.newId("i"));
      pr->set_prop_type(itemType);
      pr->set_num(num);
      gift.set_id(pr->id());
      return gift;
    }
    case 9: {
      for (game::Fragment& f : *p.fragments.mutable_fragments()) {
        if (f.frag_type() != itemType) continue;
        f.set_num(f.num() + num);
        gift.set_id(f.id());
        return gift;
      }
      game::Fragment* f = p.fragments.add_fragments();
      f->set_id(tx.newId("f"));
      f->set_frag_type(itemType);
      f->set_num(num);
      gift.set_id(f->id());
      return gift;
    }
    default:
      gift.set_num(0);
      return gift;
  }
}

}  // namespace zyn_server
