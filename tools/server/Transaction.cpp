/*
 * Moves players between the world file and Player values. Each part of a player is stored as a
 * serialized message in a column of its own, and the named values as text lines. Loading remembers
 * the stored bytes in readAs_, and save() compares against them to skip needless writes. Failures
 * are thrown, so that World::write() rolls the whole transaction back. New players and identifiers
 * get their numbers from counters in the same file.
 */
#include "tools/server/Transaction.h"

#include <sqlite3.h>

#include <cctype>
#include <stdexcept>

#include "tools/server/Signature.h"
#include "tools/server/World.h"

namespace zyn_server {

// The map's sorted order makes equal values encode to equal bytes, which save() relies on to see
// that nothing changed. A key must not hold a line break, since that ends an entry.
std::string Transaction::encodeValues(const std::map<std::string, int64_t>& values) {
  std::string out;
  for (const auto& v : values) out += v.first + "=" + std::to_string(v.second) + "\n";
  return out;
}

void Transaction::decodeValues(const std::string& text, std::map<std::string, int64_t>& out) {
  out.clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    // Searching from the end lets a key hold "=": "a=b=5" is key "a=b" with value 5.
    const size_t eq = line.rfind('=');
    if (eq != std::string::npos && eq > 0) out[line.substr(0, eq)] = std::strtoll(line.c_str() + eq + 1, nullptr, 10);
    start = end + 1;
  }
}

namespace {

struct Columns {
  std::string profile, cards, ghosts, equips, skills, props, fragments, renowns, vals;
  // The layout, with one zero byte after the profile, must match what loadWhere() builds, or
  // unchanged players would be written again.
  std::string all() const { return profile + '\0' + cards + ghosts + equips + skills + props + fragments + renowns + vals; }
};

Columns columnsOf(const Player& p) {
  Columns c;
  // A copy, so that the caller's profile stays as it is; the stored id is always taken from p.id.
  game::m_users_sync profile = p.profile;
  profile.set_id(p.id);
  profile.set_token("");
  // The profile's other required fields have defaults, so a partly filled profile still encodes.
  c.profile = profile.SerializePartialAsString();
  c.cards = p.cards.SerializePartialAsString();
  c.ghosts = p.ghosts.SerializePartialAsString();
  c.equips = p.equips.SerializePartialAsString();
  c.skills = p.skills.SerializePartialAsString();
  c.props = p.props.SerializePartialAsString();
  c.fragments = p.fragments.SerializePartialAsString();
  c.renowns = p.renowns.SerializePartialAsString();
  c.vals = Transaction::encodeValues(p.values);
  return c;
}

}  // namespace

void Transaction::exec(const std::string& text) {
  char* message = nullptr;
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    // The message belongs to SQLite, so it is copied before being freed and thrown.
    std::string error = message ? message : "unknown error";
    sqlite3_free(message);
    throw std::runtime_error(error);
  }
}

const StaticTables& Transaction::tables() const { return world_.tables(); }

int64_t Transaction::now() const { return world_.clock().now(); }

// A column name cannot be bound as a parameter, so it is joined into the text; callers pass only
// fixed names, while the key is bound. When no row matches, out is left untouched.
bool Transaction::loadWhere(const char* column, const std::string& key, Player& out) {
  Statement q = sql(std::string("SELECT id, user_id, profile, cards, ghosts, equips, skills, props, fragments, "
                                "renowns, vals FROM players WHERE ") +
                    column + " = ?");
  q.bind(1, key);
  if (!q.step()) return false;
  out = Player();
  out.id = q.text(0);
  out.userId = q.text(1);
  const bool ok = out.profile.ParsePartialFromString(q.blob(2)) && out.cards.ParsePartialFromString(q.blob(3)) &&
                  out.ghosts.ParsePartialFromString(q.blob(4)) && out.equips.ParsePartialFromString(q.blob(5)) &&
                  out.skills.ParsePartialFromString(q.blob(6)) && out.props.ParsePartialFromString(q.blob(7)) &&
                  out.fragments.ParsePartialFromString(q.blob(8)) && out.renowns.ParsePartialFromString(q.blob(9));
  // Thrown rather than returned as false, which would make a damaged player look like one that
  // does not exist.
  if (!ok) throw std::runtime_error("player " + out.id + " is damaged in the world file");
  decodeValues(q.blob(10), out.values);
  out.profile.set_id(out.id);
  // The bytes as stored: a save that would write the same bytes again writes nothing.
  std::string& as = readAs_[out.id];
  as = q.blob(2);
  as += '\0';
  // Columns 3 to 10 run from cards to vals, in the same order as Columns::all().
  for (int c = 3; c <= 10; ++c) as += q.blob(c);
  return true;
}

bool Transaction::load(const std::string& playerId, Player& out) { return loadWhere("id", playerId, out); }

bool Transaction::loadByUser(const std::string& userId, Player& out) { return loadWhere("user_id", userId, out); }

std::string Transaction::idOfName(const std::string& name) {
  // Stops here so that the search cannot hit a player who has not chosen a name yet.
  if (name.empty()) return std::string();
  Statement q = sql("SELECT id FROM players WHERE name = ?");
  q.bind(1, name);
  return q.step() ? q.text(0) : std::string();
}

void Transaction::save(const Player& p) {
  const Columns c = columnsOf(p);
  std::string all = c.all();
  auto it = readAs_.find(p.id);
  // A player not loaded in this transaction has no entry and is written without comparison.
  if (it != readAs_.end() && it->second == all) return;
  Statement q = sql(
      "UPDATE players SET name = ?, profile = ?, cards = ?, ghosts = ?, equips = ?, skills = ?, props = ?, "
      "fragments = ?, renowns = ?, vals = ? WHERE id = ?");
  // The name also goes into its own column, which idOfName() searches and whose unique index
  // refuses a name already taken.
  q.bind(1, p.profile.name())
      .bindBlob(2, c.profile)
      .bindBlob(3, c.cards)
      .bindBlob(4, c.ghosts)
      .bindBlob(5, c.equips)
      .bindBlob(6, c.skills)
      .bindBlob(7, c.props)
      .bindBlob(8, c.fragments)
      .bindBlob(9, c.renowns)
      .bindBlob(10, c.vals)
      .bind(11, p.id);
  q.run();
  // An UPDATE that matches no row is no error to SQLite, so the count of changed rows is what
  // reveals an unknown id.
  if (sqlite3_changes(db_) != 1) throw std::runtime_error("player " + p.id + " is not in the world");
  // Lets a second save of the same state in this transaction write nothing.
  readAs_[p.id] = std::move(all);
}

Player Transaction::create(const std::string& userId) {
  Player p;
  p.id = newId("p");
  p.userId = userId;
  game::m_users_sync& s = p.profile;
  s.set_id(p.id);
  s.set_name("");
  s.set_newbie_step(0);
  s.set_level(1);
  s.set_exp(0);
  s.set_silver(1000);
  s.set_gold(100);
  s.set_strength(30);
  s.set_combat(12);
  s.set_vip(0);
  s.set_renown(0);
  s.set_task_type(0);
  s.set_rank(0);
  s.set_token("");
  // The row has to exist before save(), which only updates. user_id is unique, so a channel user
  // cannot get a second player.
  sql("INSERT INTO players(id, user_id, created) VALUES(?, ?, ?)").bind(1, p.id).bind(2, userId).bind(3, now()).run();
  // The invite code: "Z" and eight hexadecimal digits, unique.
  for (;;) {
    // Random digits "3fa09b1c" become "Z3FA09B1C"; if that code is taken, another is drawn.
    std::string code = "Z" + randomHex().substr(0, 8);
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Statement taken = sql("SELECT 1 FROM invite_codes WHERE code = ?");
    taken.bind(1, code);
    if (taken.step()) continue;
    sql("INSERT INTO invite_codes(code, player_id) VALUES(?, ?)").bind(1, code).bind(2, p.id).run();
    s.set_invite_code(code);
    break;
  }
  save(p);
  return p;
}

// The first call for a kind stores 2 and returns 1, the second stores 3 and returns 2, giving
// "p1", "p2". A rollback also undoes the counter, so numbers of a failed request are handed out
// again.
std::string Transaction::newId(const std::string& prefix) {
  Statement q = sql(
      "INSERT INTO serials(kind, next) VALUES(?, 2) ON CONFLICT(kind) DO UPDATE SET next = next + 1 "
      "RETURNING next - 1");
  q.bind(1, prefix);
  if (!q.step()) throw std::runtime_error("no serial for " + prefix);
  const int64_t n = q.integer(0);
  q.run();
  return prefix + std::to_string(n);
}

}  // namespace zyn_server
