#include "tools/server/Seeds.h"

#include <vector>

#include "tools/server/StaticTables.h"
#include "tools/server/Transaction.h"

namespace zyn_server {

namespace {
std::vector<int> ids(const TextTable& t) {
  std::vector<int> out;
  for (const auto& row : t.rows()) out.push_back(row.id());
  return out;
}
}  // namespace

void Seeds::starterKit(Transaction& tx, Player& p) {
  const StaticTables& t = tx.tables();
  const std::vector<int> heroes = ids(t.table("hero"));
  // Three heroes in the line-up, two in the reserve.
  for (size_t i = 0; i < heroes.size() && i < 5; ++i) {
    game::Card* c = p.cards.add_cards();
    c->set_id(tx.newId("c"));
    c->set_card_type(heroes[i]);
    const int position = i < 3 ? static_cast<int>(i) + 1 : 0;
    c->set_position(position);
    c->set_orderable(position);
    c->set_level(1);
    c->set_exp(0);
    c->set_attack(0);
    c->set_defense(0);
    c->set_blood(0);
    c->set_force(0);
    c->set_stage(1);
    c->set_skill_level(1);
    c->set_skill_exp(0);
    c->set_potential(0);
  }
  for (size_t i = 5; i < heroes.size() && i < 7; ++i) {
    game::CardGhost* g = p.ghosts.add_card_ghosts();
    g->set_id(tx.newId("g"));
    g->set_card_type(heroes[i]);
    g->set_num(5);
  }
  // The first hero wears one piece of each kind (equipment positions 1-4); one spare weapon.
  auto equip = [&](const char* kind, size_t index, int position) {
    const auto& rows = t.table(kind).rows();
    if (index >= rows.size()) return;
    game::Equip* e = p.equips.add_equips();
    e->set_id(tx.newId("e"));
    e->set_equip_type(rows[index].id());
    e->set_level(1);
    e->set_position(position);
    e->set_value(0);
  };
  equip("weapon", 0, 1);
  equip("armor", 0, 2);
  equip("horse", 0, 3);
  equip("ornament", 0, 4);
  equip("weapon", 1, 0);
  const std::vector<int> skills = ids(t.table("skill"));
  for (size_t i = 0; i < skills.size() && i < 2; ++i) {
    game::Skill* s = p.skills.add_skills();
    s->set_id(tx.newId("s"));
    s->set_skill_type(skills[i]);
    s->set_level(1);
    s->set_position(0);
    s->set_exp(0);
  }
  const std::vector<int> consumables = ids(t.table("consumables"));
  for (size_t i = 0; i < consumables.size() && i < 3; ++i) {
    game::Prop* pr = p.props.add_props();
    pr->set_id(tx.newId("i"));
    pr->set_prop_type(consumables[i]);
    pr->set_num(5);
  }
  const std::vector<int> fragments = ids(t.table("partskill"));
  for (size_t i = 0; i < fragments.size() && i < 2; ++i) {
    game::Fragment* f = p.fragments.add_fragments();
    f->set_id(tx.newId("f"));
    f->set_frag_type(fragments[i]);
    f->set_num(1);
  }
}

}  // namespace zyn_server
