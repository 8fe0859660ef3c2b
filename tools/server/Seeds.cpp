#include "tools/server/Seeds.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "tools/server/Clock.h"
#include "tools/server/GameRules.h"
#include "tools/server/Holdings.h"
#include "tools/server/Mailbox.h"
#include "tools/server/Progress.h"
#include "tools/server/Renown.h"
#include "tools/server/StaticTables.h"
#include "tools/server/TaskProgress.h"
#include "tools/server/Transaction.h"
#include "tools/server/World.h"

namespace zyn_server {

namespace {

std::vector<int> ids(const TextTable& t) {
  std::vector<int> out;
  for (const auto& row : t.rows()) out.push_back(row.id());
  return out;
}

// The four starting generals first, then the rest of the hero table.
std::vector<int> heroOrder(const StaticTables& t) {
  std::vector<int> out = {28, 97, 168, 244};
  for (int id : ids(t.table("hero"))) {
    bool known = false;
    for (int o : out) known = known || o == id;
    if (!known && t.row("hero", id)) out.push_back(id);
  }
  std::vector<int> present;
  for (int id : out) {
    if (t.row("hero", id)) present.push_back(id);
  }
  return present;
}

void addEquip(Transaction& tx, Player& p, int type, int level, int position) {
  game::Equip* e = p.equips.add_equips();
  e->set_id(tx.newId("e"));
  e->set_equip_type(type);
  e->set_level(level);
  e->set_position(position);
  e->set_value(0);
}

// A skill of a level holds the experience of that level, as a fed skill would.
void addSkill(Transaction& tx, Player& p, const StaticTables& t, int type, int level, int position) {
  game::Skill* s = p.skills.add_skills();
  s->set_id(tx.newId("s"));
  s->set_skill_type(type);
  s->set_level(level);
  s->set_position(position);
  const TextTable::Row* row = t.row("skill", type);
  s->set_exp(static_cast<float>(GameRules::skillExpAtLevel(level, row ? row->integer("star") : 0)));
}

int expAtLevel(int level) {
  int total = 0;
  for (int l = 1; l < level; ++l) total += Progress::playerLevelNeed(l);
  return total;
}

void tutorialPlayer(Transaction& tx, Player& p) {
  const StaticTables& t = tx.tables();
  game::m_users_sync& s = p.profile;
  s.set_name("Apprentice");
  s.set_newbie_step(16);
  s.set_level(5);
  s.set_exp(expAtLevel(5));
  s.set_silver(5000);
  s.set_gold(200);
  const std::vector<int> heroes = heroOrder(t);
  if (!heroes.empty()) Seeds::addHero(tx, p, heroes[0], 1, 1, 5);
  if (heroes.size() > 4) Seeds::addHero(tx, p, heroes[4], 2, 2, 3);
  const std::vector<int> weapons = ids(t.table("weapon")), armors = ids(t.table("armor"));
  if (!weapons.empty()) addEquip(tx, p, weapons[0], 3, 1);
  if (!armors.empty()) addEquip(tx, p, armors[0], 1, 0);
  Holdings::give(tx, p, 6014, 2);
  const std::vector<int> fragments = ids(t.table("partskill"));
  if (fragments.size() > 3) Holdings::give(tx, p, fragments[3], 2);
}

void midGamePlayer(Transaction& tx, Player& p) {
  const StaticTables& t = tx.tables();
  game::m_users_sync& s = p.profile;
  s.set_name("Veteran");
  s.set_newbie_step(16);
  s.set_level(26);
  s.set_exp(expAtLevel(26));
  s.set_silver(200000);
  s.set_gold(5000);
  s.set_vip(3);
  p.setValue("recharge.total", 100);
  const std::vector<int> heroes = heroOrder(t);
  const int places = GameRules::heroSlots(26);
  const std::vector<int> weapons = ids(t.table("weapon")), armors = ids(t.table("armor")),
                         horses = ids(t.table("horse")), ornaments = ids(t.table("ornament")),
                         skills = ids(t.table("skill"));
  for (size_t i = 0; i < heroes.size(); ++i) {
    const int place = static_cast<int>(i) < places ? static_cast<int>(i) + 1 : 0;
    Seeds::addHero(tx, p, heroes[i], place, place, place ? 30 : 10);
    if (!place || i >= 12) continue;
    auto pick = [&](const std::vector<int>& v) { return v.empty() ? 0 : v[i % v.size()]; };
    if (pick(weapons)) addEquip(tx, p, pick(weapons), 20, 4 * place - 3);
    if (pick(armors)) addEquip(tx, p, pick(armors), 20, 4 * place - 2);
    if (pick(horses)) addEquip(tx, p, pick(horses), 20, 4 * place - 1);
    if (pick(ornaments)) addEquip(tx, p, pick(ornaments), 20, 4 * place);
    if (pick(skills)) addSkill(tx, p, t, pick(skills), 3, 4 * place - 3 + 1);
  }
  for (size_t i = 0; i < weapons.size() && i < 3; ++i) addEquip(tx, p, weapons[weapons.size() - 1 - i], 1, 0);
  for (size_t i = 0; i < skills.size() && i < 3; ++i) addSkill(tx, p, t, skills[skills.size() - 1 - i], 1, 0);
  for (size_t i = 0; i < heroes.size() && i < 3; ++i) Holdings::give(tx, p, heroes[heroes.size() - 1 - i], 100);
  // And souls of the first two-star hero, enough to awaken it once from its stage 1 (15 souls) but not
  // twice (30 more).
  for (int id : heroes) {
    const TextTable::Row* row = t.row("hero", id);
    if (!row || row->integer("star") != 2) continue;
    Holdings::give(tx, p, id, 20);
    break;
  }
  for (int id : ids(t.table("consumables"))) Holdings::give(tx, p, id, 5);
  // Every fragment but the last one of the first skill: one skill can be made, the other needs a
  // robbery (the apprentice holds the missing one).
  const std::vector<int> fragments = ids(t.table("partskill"));
  for (size_t i = 0; i < fragments.size(); ++i)
    if (i != 3) Holdings::give(tx, p, fragments[i], 2);
  // Renown from the arena and the events (the campaign line follows the chapters cleared).
  auto renown = [&p](int type, int level, int num, int need, int upgrade) {
    game::Renown* r = p.renowns.add_renowns();
    r->set_renown_type(type);
    r->set_level(level);
    r->set_num(num);
    r->set_upgrade_need(need);
    r->set_upgrade_num(upgrade);
  };
  renown(23002, 1, 10, 2, 15);
  renown(23004, 3, 30, 4, 40);
  renown(23010, 1, 5, 10, 10);  // one fragment robbed
  renown(23015, 2, 8, 50, 12);  // ten daily task rewards taken
  p.setValue(Renown::kRobberies, 1);
  p.setValue(Renown::kDailyTasks, 10);
  s.set_renown(38);  // the percentage lines count nothing before the campaign line
  // The mailbox: a notice and a gift pack to take.
  Mailbox::post(tx, p.id, "", Mailbox::kNotice, "Welcome to the martial world.", 0);
  Mailbox::post(tx, p.id, "", Mailbox::kReward, "Spring Festival", 6084);
}

// The mid-game kit with the day's strength nearly spent: two fights, then a strength refill.
void wearyPlayer(Transaction& tx, Player& p) {
  midGamePlayer(tx, p);
  p.profile.set_name("Wanderer");
  p.profile.set_strength(2);
  int first = 0;
  for (const auto& row : tx.tables().table("stage").rows())
    if (first == 0 || row.id() < first) first = row.id();
  if (first) {
    p.setValue("stage.stars." + std::to_string(first), 3);
    p.profile.set_task_type(first);
  }
}

// The mid-game kit one point of experience short of level 27, with the first chapter cleared up to
// its last stage: winning that stage levels the player up and raises the campaign renown. It also
// holds a welfare pass (6066), the bag's way to the welfare screen.
void risingPlayer(Transaction& tx, Player& p) {
  midGamePlayer(tx, p);
  p.profile.set_name("Climber");
  p.profile.set_exp(expAtLevel(27) - 1);
  int lastOfFirstChapter = 0;  // the first chapter's stages are numbered below 100
  for (const auto& row : tx.tables().table("stage").rows())
    if (row.id() < 100) lastOfFirstChapter = std::max(lastOfFirstChapter, row.id());
  if (lastOfFirstChapter > 2) p.profile.set_task_type(lastOfFirstChapter - 1);
  Holdings::give(tx, p, 6066, 1);
}

// The mid-game kit with a full bag: 99 of every consumable the tables list, the treasure boxes
// (6000-6013) among them, and the welfare pass.
void hoarderPlayer(Transaction& tx, Player& p) {
  midGamePlayer(tx, p);
  p.profile.set_name("Hoarder");
  for (int id : ids(tx.tables().table("consumables"))) Holdings::give(tx, p, id, 94);  // 5 + 94
  Holdings::give(tx, p, 6066, 1);
}

// The mid-game kit in the middle of a siege run: the last run won 12 stars, this one has won its
// first three rounds for 9 stars and stands at the bonus offers, an exchange ready to be made.
void besiegerPlayer(Transaction& tx, Player& p) {
  midGamePlayer(tx, p);
  p.profile.set_name("Besieger");
  p.setValue("siege.day", tx.now() / 86400);
  p.setValue("siege.runs", 1);
  p.setValue("siege.last_star", 12);
  p.setValue("siege.step", 3);
  p.setValue("siege.round", 3);
  p.setValue("siege.star", 9);
}

// A new account late in the tutorial's first half: the kit of the first hero with what the tutorial
// did to it. Two campaign stages won, a hero recruited at the market and put in the line-up, the
// spare weapon worn and upgraded once, the gift pack opened and the two missing fragments robbed;
// at newbie stage 13 the skill is made of them too (the next step is the skill upgrade), at 12 not
// yet (the next step puts it together). The fodder skill, the souls and the welcome mail are still
// there for the steps to come.
void halfwayPlayer(Transaction& tx, Player& p, const char* name, int newbieStep) {
  const StaticTables& t = tx.tables();
  game::m_users_sync& s = p.profile;
  s.set_name(name);
  const std::vector<int> heroes = heroOrder(t);
  if (!heroes.empty()) Seeds::addHero(tx, p, heroes[0], 1, 1, 1);
  Seeds::newPlayerKit(tx, p);
  s.set_newbie_step(newbieStep);
  s.set_level(2);
  s.set_exp(expAtLevel(2) + 20);
  s.set_strength(28);
  int first = 0;
  for (const auto& row : t.table("stage").rows())
    if (first == 0 || row.id() < first) first = row.id();
  if (first) {
    for (int stage : {first, first + 1}) p.setValue("stage.stars." + std::to_string(stage), 3);
    s.set_task_type(first + 1);
  }
  // Today's deeds of the first half, towards the day's tasks.
  const int64_t today = Clock::dayOf(tx.now());
  TaskProgress::count(p, today, TaskProgress::Deed::StageWon, 2);
  TaskProgress::count(p, today, TaskProgress::Deed::Recruited);
  // The market's recruit, in the line-up's second place.
  for (int id : heroes) {
    bool firstHero = false;
    for (int f : {28, 97, 168, 244}) firstHero = firstHero || f == id;
    if (firstHero || Holdings::count(p, id) > 0) continue;  // not the hero whose souls it holds
    game::Card& c = Holdings::addHero(tx, p, id);
    c.set_position(2);
    c.set_orderable(2);
    break;
  }
  if (const int souls = Seeds::tutorialSoulsHero(t)) Holdings::give(tx, p, souls, 2);  // the recruit's reward roll
  for (game::Equip& e : *p.equips.mutable_equips()) {
    if (e.equip_type() / 1000 != 2 || e.position() != 0) continue;
    const int cost = GameRules::equipUpdateCost(t, e.equip_type(), e.level());
    if (Holdings::take(p, Holdings::kSilver, cost)) e.set_level(e.level() + 1);
    e.set_position(1);
    break;
  }
  std::vector<game::Gift> opened;
  if (Holdings::take(p, Seeds::kNewPlayerPack, 1)) (void)Holdings::givePack(tx, p, Seeds::kNewPlayerPack, opened);  // a pack of the table
  // The first skill made of fragments: each of its fragments held, or spent on the skill.
  const bool made = newbieStep >= 13;
  int target = 0;
  for (const auto& row : t.table("partskill").rows()) {
    if (target == 0) target = row.integer("target_skill");
    if (row.integer("target_skill") != target) continue;
    if (made) (void)Holdings::take(p, row.id(), Holdings::count(p, row.id()));  // held or not
    else if (Holdings::count(p, row.id()) == 0) Holdings::give(tx, p, row.id(), 1);
  }
  if (made && target) addSkill(tx, p, t, target, 1, 0);
}

void robberPlayer(Transaction& tx, Player& p) { halfwayPlayer(tx, p, "Robber", 12); }
void pupilPlayer(Transaction& tx, Player& p) { halfwayPlayer(tx, p, "Pupil", 13); }

}  // namespace

void Seeds::addHero(Transaction& tx, Player& p, int heroType, int place, int order, int level) {
  game::Card* c = p.cards.add_cards();
  c->set_id(tx.newId("c"));
  c->set_card_type(heroType);
  c->set_position(place);
  c->set_orderable(order);
  c->set_level(level);
  // A hero of a level holds the experience of that level, so its bar starts at 0 of the step.
  const TextTable::Row* row = tx.tables().row("hero", heroType);
  c->set_exp(Progress::heroExpAtLevel(tx.tables(), level, row ? row->integer("star") : 1));
  c->set_attack(0);
  c->set_defense(0);
  c->set_blood(0);
  c->set_force(0);
  c->set_stage(1);
  c->set_skill_level(1);
  c->set_skill_exp(0);
  c->set_potential(0);
}

void Seeds::starterKit(Transaction& tx, Player& p) {
  const StaticTables& t = tx.tables();
  const std::vector<int> heroes = ids(t.table("hero"));
  // Three heroes in the line-up, two in the reserve.
  for (size_t i = 0; i < heroes.size() && i < 5; ++i) {
    const int position = i < 3 ? static_cast<int>(i) + 1 : 0;
    addHero(tx, p, heroes[i], position, position, 1);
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

void Seeds::newPlayerKit(Transaction& tx, Player& p) {
  const StaticTables& t = tx.tables();
  Holdings::give(tx, p, kNewPlayerPack, 1);
  const std::vector<int> weapons = ids(t.table("weapon"));
  if (!weapons.empty()) addEquip(tx, p, weapons[0], 1, 0);
  // The fragments of the first skill made of them, but for its last two.
  std::vector<int> parts;
  int target = 0;
  for (const auto& row : t.table("partskill").rows()) {
    if (target == 0) target = row.integer("target_skill");
    if (row.integer("target_skill") == target) parts.push_back(row.id());
  }
  for (size_t i = 0; i + 2 < parts.size(); ++i) Holdings::give(tx, p, parts[i], 1);
  // A skill of the lowest star to feed into another.
  int fodder = 0, fodderStar = 0;
  for (const auto& row : t.table("skill").rows()) {
    if (fodder == 0 || row.integer("star") < fodderStar) {
      fodder = row.id();
      fodderStar = row.integer("star");
    }
  }
  if (fodder) addSkill(tx, p, t, fodder, 1, 0);
  // Souls of a two-star hero that is none of the first heroes: one recruits it, the rest go to the altar.
  if (const int souls = tutorialSoulsHero(t)) Holdings::give(tx, p, souls, Holdings::soulsToRecruit(2) + 4);
  Mailbox::post(tx, p.id, "", Mailbox::kReward, "A gift for a new hero of the martial world.", kWelcomeMailPack);
}

int Seeds::tutorialSoulsHero(const StaticTables& t) {
  for (int id : heroOrder(t)) {
    bool first = false;
    for (int f : {28, 97, 168, 244}) first = first || f == id;
    const TextTable::Row* row = t.row("hero", id);
    if (!first && row && row->integer("star") == 2) return id;
  }
  return 0;
}

Player Seeds::newAccount(Transaction& tx, const std::string& userId) {
  Player p = tx.create(userId);
  newPlayerKit(tx, p);
  tx.save(p);
  return p;
}

void Seeds::addSeededPlayers(Transaction& tx) {
  if (!tx.world().seeded()) return;
  Player p;
  if (!tx.loadByUser(kNew, p)) newAccount(tx, kNew);
  // Each kit is made once, when its player is missing.
  using Kit = void (*)(Transaction&, Player&);
  const std::pair<const char*, Kit> kits[] = {
      {kTutorial, tutorialPlayer}, {kMidGame, midGamePlayer}, {kWeary, wearyPlayer}, {kRising, risingPlayer},
      {kHoarder, hoarderPlayer},   {kBesieger, besiegerPlayer}, {kRobber, robberPlayer}, {kPupil, pupilPlayer}};
  for (const auto& kit : kits) {
    if (tx.loadByUser(kit.first, p)) continue;
    p = tx.create(kit.first);
    kit.second(tx, p);
    tx.save(p);
    Player apprentice;
    if (tx.loadByUser(kTutorial, apprentice))
      Mailbox::post(tx, p.id, apprentice.id, Mailbox::kMessage, "Teach me your sword!", 0);
  }
}

}  // namespace zyn_server
