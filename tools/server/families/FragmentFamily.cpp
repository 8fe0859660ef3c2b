// Skill fragments and robbery: the opponents who may be fought for a sought fragment (players who
// hold one, or computer opponents when too few do), the fight for a fragment by the opponent's
// index, and the counter-attack from a robbery mail. A won fight against a player takes one of the
// fragment from that player, who gets a robbery mail and the robber as an enemy; a computer
// opponent gives the fragment one time in two (every time while the player is in the tutorial, who
// meets computer opponents only).
// Every fight gives the player experience, and a won one the line-up's heroes too, as the client's
// result panel counts them.
//
// Kept: the table "frag_targets" (the player's last opponent list), and per player "frag.fights"
// (seeds).
#include <algorithm>
#include <string>
#include <vector>

#include "protobuf/game.pb.h"
#include "src/core/Net/RequestForms.h"
#include "tools/server/Battles.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/Holdings.h"
#include "tools/server/Mailbox.h"
#include "tools/server/Progress.h"
#include "tools/server/Renown.h"
#include "tools/server/Router.h"
#include "tools/server/StaticTables.h"
#include "tools/server/Transaction.h"
#include "tools/server/Tutorial.h"
#include "tools/server/families/Families.h"
#include "tools/server/sim/BattleRandom.h"

namespace zyn_server {

namespace {

constexpr int kRows = 3;
constexpr int kEnemy = 1;

bool isFragment(const StaticTables& t, int type) { return t.row("partskill", type) != nullptr; }

// The fighters of a computer opponent: non-player fighters near the player's level.
struct Stranger {
  std::string name;
  int level = 1;
  std::vector<int> fighters;
};

Stranger strangerOf(const Player& me, int fragType, int index) {
  static const char* const kNames[] = {"Masked Thief", "Night Courier", "Wandering Monk"};
  Stranger s;
  s.name = kNames[index % 3];
  s.level = std::max(1, me.profile.level() - 1 + index);
  BattleRandom rng(Battles::seedOf("frag/" + std::to_string(fragType) + "/" + std::to_string(index)));
  for (int i = 0; i < 3; ++i) s.fighters.push_back(8001 + static_cast<int>(rng.below(10)));
  return s;
}

void list(Call& call) {
  Player& me = call.me();
  const StaticTables& t = call.tables();
  Transaction& tx = call.tx();
  tx.sql("DELETE FROM frag_targets WHERE player_id = ?").bind(1, me.id).run();
  game::m_fragments_list r;
  int index = 0;
  // A player in the tutorial meets computer opponents only: its robberies are fought at its own
  // level, not against whoever holds the fragment.
  const bool tutorial = me.profile.newbie_step() < Tutorial::kDone;
  for (const std::string& text : call.list(reqfield::kFragTypes)) {
    const int type = std::atoi(text.c_str());
    if (!isFragment(t, type)) call.refuse(error_code::kBadForm, "not a fragment");
    if (tutorial) continue;
    Statement q = tx.sql("SELECT id FROM players WHERE id <> ? AND fragments IS NOT NULL ORDER BY id LIMIT 200");
    q.bind(1, me.id);
    std::vector<std::string> holders;
    while (q.step()) holders.push_back(q.text(0));
    for (const std::string& id : holders) {
      if (index >= kRows) break;
      Player other;
      if (!tx.load(id, other) || Holdings::count(other, type) < 1) continue;
      game::FragUser* u = r.add_users();
      u->set_level(other.profile.level());
      u->set_name(other.profile.name());
      u->set_frag_type(type);
      u->set_id(other.id);
      for (const game::Card& c : other.cards.cards())
        if (c.position() > 0) u->add_cards(c.card_type());
      tx.sql("INSERT INTO frag_targets(player_id, idx, target_id, frag_type) VALUES(?, ?, ?, ?)")
          .bind(1, me.id).bind(2, index++).bind(3, other.id).bind(4, type).run();
    }
  }
  // Computer opponents fill the rows that no player does, for the first fragment sought.
  const std::vector<std::string>& sought = call.list(reqfield::kFragTypes);
  for (int i = 0; index < kRows && !sought.empty(); ++i) {
    const int type = std::atoi(sought.front().c_str());
    const Stranger s = strangerOf(me, type, i);
    game::FragUser* u = r.add_users();
    u->set_level(s.level);
    u->set_name(s.name);
    u->set_frag_type(type);
    for (int f : s.fighters) u->add_cards(f);
    tx.sql("INSERT INTO frag_targets(player_id, idx, target_id, frag_type) VALUES(?, ?, ?, ?)")
        .bind(1, me.id).bind(2, index++).bind(3, "").bind(4, type).run();
  }
  call.reply(r);
}

void fight(Call& call) {
  Player& me = call.me();
  const StaticTables& t = call.tables();
  Transaction& tx = call.tx();
  std::string target;
  int type = 0;
  int strangerIndex = -1;
  if (call.has(reqfield::kUserId)) {  // the counter-attack from a robbery mail
    target = call.text(reqfield::kUserId);
    type = call.integer(reqfield::kFragType);
    if (!isFragment(t, type)) call.refuse(error_code::kBadForm, "not a fragment");
  } else {
    const int index = call.integer(reqfield::kType);
    Statement q = tx.sql("SELECT target_id, frag_type FROM frag_targets WHERE player_id = ? AND idx = ?");
    q.bind(1, me.id).bind(2, index);
    if (!q.step()) call.refuse(error_code::kNotAllowed, "no such opponent in the last list");
    target = q.text(0);
    type = static_cast<int>(q.integer(1));
    if (target.empty()) strangerIndex = index;
  }
  Player other;
  if (strangerIndex < 0 && (target == me.id || !tx.load(target, other))) call.refuse(error_code::kNotOwned, "no such player");
  if (!Progress::spendCombat(me, 1, call.now())) call.refuse(error_code::kNotAllowed, "no combat point");

  const int64_t serial = me.value("frag.fights") + 1;
  me.setValue("frag.fights", serial);
  const std::string seed = me.id + "/frag/" + std::to_string(serial);
  BattleSide enemy;
  if (strangerIndex >= 0) {
    const Stranger s = strangerOf(me, type, strangerIndex);
    enemy = Battles::npcSide(t, s.name, s.fighters, s.level);
  } else {
    enemy = Battles::sideOf(other, t);
  }
  game::m_fragments_create r;
  *r.mutable_battle() = Battles::fight(t, Battles::sideOf(me, t), enemy, seed);
  Progress::addOutsideFightGains(me, t, r.battle().rank() >= 1);  // as the result panel shows them
  if (r.battle().rank() >= 1) {
    bool taken = false;
    if (strangerIndex >= 0) {
      // The tutorial's two robberies each complete a fragment a new player lacks.
      taken = me.profile.newbie_step() < Tutorial::kDone || BattleRandom(Battles::seedOf(seed + "/take")).below(2) == 0;
    } else if (Holdings::take(other, type, 1)) {
      taken = true;
      tx.save(other);
      Mailbox::post(tx, other.id, me.id, Mailbox::kRobbed, me.profile.name(), type);
      tx.sql("INSERT OR IGNORE INTO relations(player_id, other_id, kind) VALUES(?, ?, ?)")
          .bind(1, other.id).bind(2, me.id).bind(3, kEnemy).run();
    } else {
      r.set_exist(false);  // the fragment was gone before the fight ended
    }
    if (taken) {
      Renown::count(me, Renown::kRobberies);
      const std::vector<game::Gift> g = Holdings::give(tx, me, type, 1);
      if (!g.empty()) *r.mutable_gift() = g.front();
    }
  }
  call.reply(r);
}

}  // namespace

void addFragmentFamily(Router& router) {
  router.schema(
      "CREATE TABLE IF NOT EXISTS frag_targets(player_id TEXT NOT NULL, idx INTEGER NOT NULL, target_id TEXT NOT NULL, "
      "frag_type INTEGER NOT NULL, PRIMARY KEY(player_id, idx))");
  router.game("GET", reqpath::kFragmentsList, 1401, list);
  router.game("POST", reqpath::kFragments, 1402, fight);
}

}  // namespace zyn_server
