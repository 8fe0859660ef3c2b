/*
 * Changes a player's stacks, pieces and currencies in memory, choosing the list by the range the
 * item identifier falls in. Stacked kinds keep one record per type with a count, while skills and
 * equipment get one record per piece, so the first are taken by type and number and the second
 * removed by unique id. New records draw their ids from the transaction. Opening a pack goes
 * through the same giving code as a single reward, so both follow the same ranges.
 */
#include "tools/server/Holdings.h"

#include <algorithm>
#include <cstdlib>

#include "tools/server/Player.h"
#include "tools/server/Progress.h"
#include "tools/server/Renown.h"
#include "tools/server/StaticTables.h"
#include "tools/server/Transaction.h"

namespace zyn_server {

namespace {

game::Gift gift(const std::string& id, int type, int num, int level) {
  game::Gift g;
  g.set_id(id);
  g.set_gift_type(type);
  g.set_num(num);
  g.set_level(level);
  return g;
}

// The first stack of the type decides: with 5 held, taking 6 fails and leaves it alone, and taking
// 5 deletes the record, so no empty stack stays behind. Without a stack only a num of 0 succeeds.
// The item reference is dead after DeleteSubrange, hence the immediate return.
template <class List, class Item>
bool takeFrom(List* list, int type, int num, int (Item::*kind)() const) {
  for (int i = 0; i < list->size(); ++i) {
    Item& item = *list->Mutable(i);
    if ((item.*kind)() != type) continue;
    if (item.num() < num) return false;
    item.set_num(item.num() - num);
    if (item.num() == 0) list->DeleteSubrange(i, 1);
    return true;
  }
  return num == 0;
}

template <class List>
bool removeById(List* list, const std::string& id) {
  for (int i = 0; i < list->size(); ++i) {
    if (list->Get(i).id() != id) continue;
    list->DeleteSubrange(i, 1);
    return true;
  }
  return false;
}

}  // namespace

// A zero or negative num gives nothing, so this cannot be used to take things away. Stacks grow
// the first record of their type and get a new one only when there is none.
std::vector<game::Gift> Holdings::give(Transaction& tx, Player& p, int type, int num) {
  std::vector<game::Gift> out;
  if (num <= 0) return out;
  game::m_users_sync& pr = p.profile;
  if (type >= 1 && type <= 999) {
    for (game::CardGhost& g : *p.ghosts.mutable_card_ghosts()) {
      if (g.card_type() != type) continue;
      g.set_num(g.num() + num);
      out.push_back(gift(g.id(), type, num, 1));
      return out;
    }
    game::CardGhost* g = p.ghosts.add_card_ghosts();
    g->set_id(tx.newId("g"));
    g->set_card_type(type);
    g->set_num(num);
    out.push_back(gift(g->id(), type, num, 1));
  } else if (type >= 1000 && type <= 1999) {
    for (int i = 0; i < num; ++i) {
      game::Skill* s = p.skills.add_skills();
      s->set_id(tx.newId("s"));
      s->set_skill_type(type);
      s->set_level(1);
      s->set_position(0);
      s->set_exp(0);
      out.push_back(gift(s->id(), type, 1, 1));
    }
  } else if (type >= 2000 && type <= 5999) {
    // Each piece has its own level, position and id, so num 3 makes three records and three gifts
    // of num 1, where a stack would make one gift of num 3.
    for (int i = 0; i < num; ++i) {
      game::Equip* e = p.equips.add_equips();
      e->set_id(tx.newId("e"));
      e->set_equip_type(type);
      e->set_level(1);
      e->set_position(0);
      e->set_value(0);
      out.push_back(gift(e->id(), type, 1, 1));
    }
  } else if (type >= 6000 && type <= 6999) {
    for (game::Prop& pr2 : *p.props.mutable_props()) {
      if (pr2.prop_type() != type) continue;
      pr2.set_num(pr2.num() + num);
      out.push_back(gift(pr2.id(), type, num, 1));
      return out;
    }
    game::Prop* item = p.props.add_props();
    item->set_id(tx.newId("i"));
    item->set_prop_type(type);
    item->set_num(num);
    out.push_back(gift(item->id(), type, num, 1));
  } else if (type >= 9000 && type <= 9999) {
    for (game::Fragment& f : *p.fragments.mutable_fragments()) {
      if (f.frag_type() != type) continue;
      f.set_num(f.num() + num);
      out.push_back(gift(f.id(), type, num, 1));
      return out;
    }
    game::Fragment* f = p.fragments.add_fragments();
    f->set_id(tx.newId("f"));
    f->set_frag_type(type);
    f->set_num(num);
    out.push_back(gift(f->id(), type, num, 1));
  } else if (type == kSilver || type == kGold || type == kStrength || type == kCombat || type == kPlayerExp) {
    if (type == kSilver) pr.set_silver(pr.silver() + num);
    if (type == kGold) pr.set_gold(pr.gold() + num);
    if (type == kStrength) pr.set_strength(pr.strength() + num);
    if (type == kCombat) pr.set_combat(pr.combat() + num);
    if (type == kPlayerExp) Progress::addPlayerExp(p, num);
    // Currencies have no record in a list, so the gift gets a newly drawn id of its own.
    out.push_back(gift(tx.newId("r"), type, num, 1));
  }
  return out;
}

int Holdings::soulsToRecruit(int star) {
  switch (star) {
    case 2: return 1;
    case 3: return 6;
    case 4: return 15;
    case 5: return 30;
    case 6: return 50;
    default: return 0;
  }
}

// Writes into a record the caller owns and adds it to no list, so it also serves for heroes that
// are not among the player's cards.
void Holdings::freshHero(game::Card& c, const std::string& id, int heroType, int level) {
  c.set_id(id);
  c.set_card_type(heroType);
  c.set_level(level);
  c.set_exp(0);
  c.set_position(0);
  c.set_orderable(0);
  c.set_attack(0);
  c.set_defense(0);
  c.set_blood(0);
  c.set_force(0);
  c.set_stage(0);
  c.set_skill_level(1);
  c.set_skill_exp(0);
  c.set_potential(0);
}

// The returned reference points into the player's own card list, so changes made through it change
// the player, and it must not be used once that card is removed.
game::Card& Holdings::addHero(Transaction& tx, Player& p, int heroType) {
  game::Card* c = p.cards.add_cards();
  freshHero(*c, tx.newId("c"), heroType, 1);
  return *c;
}

// Gifts are appended to out, which is not cleared first. An item without a type or num is skipped,
// and text that is no number becomes 0 through atoi, which give answers with nothing. A known pack
// with no usable items still returns true.
bool Holdings::givePack(Transaction& tx, Player& p, int packType, std::vector<game::Gift>& out) {
  const XmlTable::Row* pack = tx.tables().xml("gifts").find("type", packType);
  if (!pack) return false;
  for (const XmlTable::Attributes& item : pack->items) {
    const auto type = item.find("type"), num = item.find("num");
    if (type == item.end() || num == item.end()) continue;
    for (const game::Gift& g : give(tx, p, std::atoi(type->second.c_str()), std::atoi(num->second.c_str())))
      out.push_back(g);
  }
  return true;
}

// Skills, equipment, strength, combat points and experience fall through to 0, so a zero here does
// not prove that the player has none of them.
int Holdings::count(const Player& p, int type) {
  if (type == kSilver) return p.profile.silver();
  if (type == kGold) return p.profile.gold();
  if (type >= 1 && type <= 999) {
    for (const game::CardGhost& g : p.ghosts.card_ghosts())
      if (g.card_type() == type) return g.num();
  } else if (type >= 6000 && type <= 6999) {
    for (const game::Prop& pr : p.props.props())
      if (pr.prop_type() == type) return pr.num();
  } else if (type >= 9000 && type <= 9999) {
    for (const game::Fragment& f : p.fragments.fragments())
      if (f.frag_type() == type) return f.num();
  }
  return 0;
}

// Only silver, gold and the three stacked kinds can be taken; other identifiers return false even
// for a num of 0. A negative num is refused first, since subtracting it would add to the holding.
bool Holdings::take(Player& p, int type, int num) {
  if (num < 0) return false;
  game::m_users_sync& pr = p.profile;
  if (type == kSilver || type == kGold) {
    const int have = type == kSilver ? pr.silver() : pr.gold();
    if (have < num) return false;
    if (type == kSilver) {
      pr.set_silver(have - num);
    } else {
      pr.set_gold(have - num);
      // Gold that leaves through here also raises the spent-gold count, so spending that writes
      // the profile directly would miss it.
      Renown::count(p, Renown::kGoldSpent, num);
    }
    return true;
  }
  if (type >= 1 && type <= 999) return takeFrom(p.ghosts.mutable_card_ghosts(), type, num, &game::CardGhost::card_type);
  if (type >= 6000 && type <= 6999) return takeFrom(p.props.mutable_props(), type, num, &game::Prop::prop_type);
  if (type >= 9000 && type <= 9999) return takeFrom(p.fragments.mutable_fragments(), type, num, &game::Fragment::frag_type);
  return false;
}

bool Holdings::removeEquip(Player& p, const std::string& id) { return removeById(p.equips.mutable_equips(), id); }

bool Holdings::removeSkill(Player& p, const std::string& id) { return removeById(p.skills.mutable_skills(), id); }

}  // namespace zyn_server
