#include "tools/server/World.h"

#include <fstream>
#include <sstream>

#include "tools/server/Signature.h"

namespace zyn_server {

namespace {

// The rows of a table file: comment lines ("#") and blank lines skipped, fields split at blanks.
std::vector<std::vector<std::string>> rows(const std::string& path) {
  std::vector<std::vector<std::string>> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::vector<std::string> row;
    for (std::string f; fields >> f;) row.push_back(f);
    if (!row.empty()) out.push_back(row);
  }
  return out;
}

bool toInt(const std::string& text, int& out) {
  try {
    size_t used = 0;
    out = std::stoi(text, &used);
    return used == text.size();
  } catch (...) {
    return false;
  }
}

std::vector<int> firstColumn(const std::string& path) {
  std::vector<int> ids;
  for (const auto& row : rows(path)) {
    int id;
    if (toInt(row[0], id)) ids.push_back(id);
  }
  return ids;
}

}  // namespace

bool SeedTables::load(const std::string& dir) {
  const std::string t = dir + "/tables/";
  heroes = firstColumn(t + "hero.txt");
  skills = firstColumn(t + "skill.txt");
  weapons = firstColumn(t + "weapon.txt");
  armors = firstColumn(t + "armor.txt");
  horses = firstColumn(t + "horse.txt");
  ornaments = firstColumn(t + "ornament.txt");
  consumables = firstColumn(t + "consumables.txt");
  fragments = firstColumn(t + "partskill.txt");
  shopItems.clear();
  for (const auto& row : rows(t + "consumables.txt")) {
    int id, price;
    if (row.size() >= 5 && toInt(row[0], id) && toInt(row[4], price) && price > 0) shopItems.emplace_back(id, price);
  }
  return !heroes.empty();
}

Player& World::signIn(const std::string& userId) {
  auto it = players_.find(userId);
  if (it == players_.end()) {
    Player p;
    p.userId = userId;
    p.id = "p" + std::to_string(nextPlayer_++);
    p.name = "";
    seed(p);
    it = players_.emplace(userId, std::move(p)).first;
  }
  Player& p = it->second;
  p.token = randomHex();
  p.sessionId = randomHex();
  p.usedBeats.clear();
  p.beatFloor = 0;
  return p;
}

Player* World::byToken(const std::string& token) {
  if (token.empty()) return nullptr;
  for (auto& entry : players_) {
    if (entry.second.token == token) return &entry.second;
  }
  return nullptr;
}

Player* World::byId(const std::string& id) {
  for (auto& entry : players_) {
    if (entry.second.id == id) return &entry.second;
  }
  return nullptr;
}

std::string World::idOfUser(const std::string& userId) const {
  auto it = players_.find(userId);
  return it == players_.end() ? std::string() : it->second.id;
}

void World::seed(Player& p) {
  const SeedTables& t = tables_;
  int serial = 0;
  auto uid = [&](const char* kind) { return p.id + "-" + kind + std::to_string(++serial); };

  // Three heroes in the line-up, two in the reserve.
  for (size_t i = 0; i < t.heroes.size() && i < 5; ++i) {
    game::Card* c = p.cards.add_cards();
    c->set_id(uid("c"));
    c->set_card_type(t.heroes[i]);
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
  for (size_t i = 5; i < t.heroes.size() && i < 7; ++i) {
    game::CardGhost* g = p.ghosts.add_card_ghosts();
    g->set_id(uid("g"));
    g->set_card_type(t.heroes[i]);
    g->set_num(5);
  }
  // The first hero wears one piece of each kind (equipment positions 1-4); one spare weapon.
  auto equip = [&](const std::vector<int>& ids, size_t index, int position) {
    if (index >= ids.size()) return;
    game::Equip* e = p.equips.add_equips();
    e->set_id(uid("e"));
    e->set_equip_type(ids[index]);
    e->set_level(1);
    e->set_position(position);
    e->set_value(0);
  };
  equip(t.weapons, 0, 1);
  equip(t.armors, 0, 2);
  equip(t.horses, 0, 3);
  equip(t.ornaments, 0, 4);
  equip(t.weapons, 1, 0);
  for (size_t i = 0; i < t.skills.size() && i < 2; ++i) {
    game::Skill* s = p.skills.add_skills();
    s->set_id(uid("s"));
    s->set_skill_type(t.skills[i]);
    s->set_level(1);
    s->set_position(0);
    s->set_exp(0);
  }
  for (size_t i = 0; i < t.consumables.size() && i < 3; ++i) {
    game::Prop* pr = p.props.add_props();
    pr->set_id(uid("i"));
    pr->set_prop_type(t.consumables[i]);
    pr->set_num(5);
  }
  for (size_t i = 0; i < t.fragments.size() && i < 2; ++i) {
    game::Fragment* f = p.fragments.add_fragments();
    f->set_id(uid("f"));
    f->set_frag_type(t.fragments[i]);
    f->set_num(1);
  }
}

bool World::registerAccount(const std::string& email, const std::string& digest) {
  if (email.empty() || accounts_.count(email)) return false;
  accounts_[email] = digest;
  return true;
}

bool World::verifyAccount(const std::string& email, const std::string& digest) const {
  // The login screen registers with the typed password and verifies with its digest; clients that
  // register with the digest verify with that same digest.
  auto it = accounts_.find(email);
  return it != accounts_.end() && (it->second == digest || md5Hex(it->second) == digest);
}

bool World::changePassword(const std::string& email, const std::string& oldDigest, const std::string& newDigest) {
  if (!verifyAccount(email, oldDigest)) return false;
  accounts_[email] = newDigest;
  return true;
}

void World::addChat(const std::string& name, const std::string& text) {
  game::Chat c;
  c.set_id(static_cast<int>(chats_.size()) + 1);
  c.set_name(name);
  c.set_text(text);
  chats_.push_back(c);
}

std::vector<game::Chat> World::chatsAfter(int lastId) const {
  std::vector<game::Chat> out;
  for (const game::Chat& c : chats_) {
    if (c.id() > lastId) out.push_back(c);
  }
  return out;
}

game::m_stores_index World::stores() const {
  game::m_stores_index r;
  for (const auto& item : tables_.shopItems) {
    game::Item* i = r.add_items();
    i->set_gift_type(item.first);
    i->set_price(item.second);
    i->set_discount(item.second);
  }
  return r;
}

game::m_packages_index World::packages() const {
  game::m_packages_index r;
  for (size_t i = 0; i < tables_.shopItems.size() && i < 2; ++i) {
    game::Item* item = r.add_items();
    item->set_gift_type(tables_.shopItems[i].first);
    item->set_price(tables_.shopItems[i].second * 5);
    item->set_discount(tables_.shopItems[i].second * 4);
  }
  return r;
}

}  // namespace zyn_server
