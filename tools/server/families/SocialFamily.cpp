// Mail and relations: the mail list, claiming a reward mail, writing to another player, friends
// and enemies, friend requests and their answers, searching for players, removing a friend, and
// viewing another player's line-up.
#include <algorithm>
#include <string>
#include <vector>

#include "protobuf/game.pb.h"
#include "src/core/Net/RequestForms.h"
#include "tools/server/Battles.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/Holdings.h"
#include "tools/server/Mailbox.h"
#include "tools/server/RewardMail.h"
#include "tools/server/Router.h"
#include "tools/server/StaticTables.h"
#include "tools/server/Transaction.h"
#include "tools/server/families/Families.h"

namespace zyn_server {

namespace {

// Checked for the sender when a friend request is made, and for both players when it is accepted.
constexpr int kMaxFriends = 50;
// Counted in characters by charCount, not in bytes: 20 characters of three bytes each are 60 bytes
// and still fit.
constexpr size_t kMaxMessageChars = 20;
constexpr int kSearchRows = 20;
// These values are stored in relations.kind. The query in search() writes the friend kind as a
// literal 0, so it must change along with kFriend.
constexpr int kFriend = 0, kEnemy = 1;

// Characters of a UTF-8 text (bytes that do not continue a character).
size_t charCount(const std::string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Looks in one direction only, from a to b. A friendship is kept as two rows, one for each side,
// so either player's list and count can be read by player_id alone.
bool relation(Transaction& tx, const std::string& a, const std::string& b, int kind) {
  Statement q = tx.sql("SELECT 1 FROM relations WHERE player_id = ? AND other_id = ? AND kind = ?");
  q.bind(1, a).bind(2, b).bind(3, kind);
  return q.step();
}

int friendCount(Transaction& tx, const std::string& id) {
  Statement q = tx.sql("SELECT count(*) FROM relations WHERE player_id = ? AND kind = ?");
  q.bind(1, id).bind(2, kFriend);
  return q.step() ? static_cast<int>(q.integer(0)) : 0;
}

// Writes the friendship in both directions. A direction that already exists is skipped, because
// inserting it again would break the table's primary key; if only a to b is there, just b to a is
// added.
void addFriends(Transaction& tx, const std::string& a, const std::string& b) {
  for (const auto& [x, y] : {std::make_pair(a, b), std::make_pair(b, a)}) {
    if (relation(tx, x, y, kFriend)) continue;
    tx.sql("INSERT INTO relations(player_id, other_id, kind) VALUES(?, ?, ?)").bind(1, x).bind(2, y).bind(3, kFriend).run();
  }
}

// Returns false and leaves out untouched when the player cannot be loaded, which lets relations()
// drop that entry.
bool fillRelation(Transaction& tx, const std::string& id, game::Relation* out) {
  Player p;
  if (!tx.load(id, p)) return false;
  out->set_id(p.id);
  out->set_name(p.profile.name());
  out->set_level(p.profile.level());
  return true;
}

game::m_messages_index mailList(Call& call) {
  game::m_messages_index r;
  Statement q = call.tx().sql(
      "SELECT id, sender_id, content, kind, gift_type, open, at FROM mail WHERE player_id = ? ORDER BY id");
  q.bind(1, call.me().id);
  while (q.step()) {
    game::Message* m = r.add_messages();
    m->set_id(static_cast<int32_t>(q.integer(0)));
    m->set_sender_id(q.text(1));
    m->set_content(q.text(2));
    m->set_message_type(static_cast<int32_t>(q.integer(3)));
    m->set_gift_type(static_cast<int32_t>(q.integer(4)));
    m->set_open(static_cast<int32_t>(q.integer(5)));
    m->set_timestamp(static_cast<int32_t>(q.integer(6)));
  }
  return r;
}

struct Mail {
  std::string sender;
  std::string content;
  int kind = 0, giftType = 0, open = 0;
};

// The id comes from the request, so the query also asks for the caller's own player id. Another
// player's mail and a mail that does not exist get the same refusal.
Mail mailOf(Call& call, int64_t id) {
  Statement q = call.tx().sql("SELECT sender_id, content, kind, gift_type, open FROM mail WHERE id = ? AND player_id = ?");
  q.bind(1, id).bind(2, call.me().id);
  if (!q.step()) call.refuse(error_code::kNotOwned, "no such mail");
  Mail m;
  m.sender = q.text(0);
  m.content = q.text(1);
  m.kind = static_cast<int>(q.integer(2));
  m.giftType = static_cast<int>(q.integer(3));
  m.open = static_cast<int>(q.integer(4));
  return m;
}

// Updates by mail id alone, without looking at the owner, so call it only for an id that mailOf
// has accepted for this player.
void markOpen(Call& call, int64_t id) { call.tx().sql("UPDATE mail SET open = 1 WHERE id = ?").bind(1, id).run(); }

// A reward mail: kinds 2, 5 and 7 hold the gift pack of their gift type; kind 6 the silver its
// content names.
void claim(Call& call) {
  const int64_t id = call.intArg(0);
  const Mail m = mailOf(call, id);
  if (m.kind != 2 && m.kind != 5 && m.kind != 6 && m.kind != 7) call.refuse(error_code::kNotAllowed, "not a reward mail");
  // For a reward mail, open means claimed. This test comes before anything is given, so a second
  // claim of the same mail ends here.
  if (m.open != 0) call.refuse(error_code::kNothingToClaim, "already claimed");
  game::m_messages_update r;
  if (m.kind == 6) {
    // The content is read as a decimal number, so "1500" gives 1500 silver. atoi yields 0 for a
    // text that does not start with a number.
    const int silver = std::atoi(m.content.c_str());
    for (const game::Gift& g : Holdings::give(call.tx(), call.me(), Holdings::kSilver, silver)) *r.add_gifts() = g;
  } else {
    std::vector<game::Gift> gifts;
    // A pack the gift table does not know gives nothing: the mail stays unclaimed.
    if (!Holdings::givePack(call.tx(), call.me(), m.giftType, gifts))
      call.refuse(error_code::kNotAllowed, "the mail's gift pack is unknown");
    for (const game::Gift& g : gifts) *r.add_gifts() = g;
  }
  // Reached only once the reward has been given; a refusal above leaves the mail open to a later
  // claim.
  markOpen(call, id);
  call.reply(r);
}

void write(Call& call) {
  Player& me = call.me();
  const std::string& to = call.text(reqfield::kUserId);
  const std::string& text = call.text(reqfield::kContent);
  if (charCount(text) > kMaxMessageChars) call.refuse(error_code::kBadForm, "message too long");
  Player other;
  // The load serves as the test that the receiver exists. Writing to oneself is refused with the
  // same answer as writing to an unknown player.
  if (to == me.id || !call.tx().load(to, other)) call.refuse(error_code::kNotOwned, "no such player");
  Mailbox::post(call.tx(), to, me.id, Mailbox::kMessage, text, 0);
  game::m_messages_create r;
  r.set_ok(1);
  call.reply(r);
}

game::m_relations_index relations(Call& call) {
  game::m_relations_index r;
  Statement q = call.tx().sql("SELECT other_id, kind FROM relations WHERE player_id = ? ORDER BY rowid");
  q.bind(1, call.me().id);
  // The rows are gathered first, so the query has run to its end before fillRelation loads the
  // players one by one. Row order, and so the order in which relations were added, carries over to
  // both lists.
  std::vector<std::pair<std::string, int>> rows;
  while (q.step()) rows.emplace_back(q.text(0), static_cast<int>(q.integer(1)));
  for (const auto& [id, kind] : rows) {
    game::Relation rel;
    if (!fillRelation(call.tx(), id, &rel)) continue;
    // Only enemies get a type; a friend's entry leaves the field unset.
    if (kind == kEnemy) rel.set_type(kEnemy);
    *(kind == kFriend ? r.add_users() : r.add_enemies()) = rel;
  }
  return r;
}

void requestFriend(Call& call) {
  Player& me = call.me();
  const std::string& to = call.text(reqfield::kUserId);
  Player other;
  if (to == me.id || !call.tx().load(to, other)) call.refuse(error_code::kNotOwned, "no such player");
  if (relation(call.tx(), me.id, to, kFriend)) call.refuse(error_code::kNotAllowed, "already friends");
  if (friendCount(call.tx(), me.id) >= kMaxFriends) call.refuse(error_code::kNotAllowed, "too many friends");
  // No relation is written yet. The request lives only as a mail whose sender is the asking
  // player, and answer() creates the friendship from that sender id.
  Mailbox::post(call.tx(), to, me.id, Mailbox::kFriendRequest, me.profile.name(), 0);
  game::m_relations_create r;
  r.set_ok(1);
  call.reply(r);
}

void answer(Call& call) {
  Player& me = call.me();
  const int64_t id = call.integer(reqfield::kMessageId);
  const int type = call.integer(reqfield::kType);
  // 0 accepts and 1 declines. Both answers mark the mail as open below, but only 0 adds the
  // friendship.
  if (type != 0 && type != 1) call.refuse(error_code::kBadForm, "unknown answer");
  const Mail m = mailOf(call, id);
  if (m.kind != Mailbox::kFriendRequest) call.refuse(error_code::kNotAllowed, "not a friend request");
  if (m.open != 0) call.refuse(error_code::kNothingToClaim, "already answered");
  game::m_relations_accept r;
  Player asker;
  // The asker is needed even for a declined request, since the reply carries their id, name and
  // level.
  if (!call.tx().load(m.sender, asker)) call.refuse(error_code::kNotOwned, "the player who asked is gone");
  if (type == 0) {
    // Accepting adds a row to each player's list, so both must have room, and either list may have
    // filled up since the request was sent. The refusal comes before markOpen, so the request can
    // still be answered once there is room.
    if (friendCount(call.tx(), me.id) >= kMaxFriends || friendCount(call.tx(), asker.id) >= kMaxFriends)
      call.refuse(error_code::kNotAllowed, "too many friends");
    addFriends(call.tx(), me.id, asker.id);
  }
  markOpen(call, id);
  r.set_id(asker.id);
  r.set_name(asker.profile.name());
  r.set_level(asker.profile.level());
  call.reply(r);
}

// Players whose name holds the key (any players for an empty key), not the player nor a friend.
void search(Call& call) {
  Player& me = call.me();
  const std::string& key = call.field(reqfield::kKey);
  std::string pattern = "%";
  for (char c : key) {
    // The wildcards of LIKE and the backslash itself are escaped so that they match literally, as
    // the query's ESCAPE clause expects. The key "5%_a" becomes the pattern "%5\%\_a%", and an
    // empty key becomes "%%", which matches any name.
    if (c == '%' || c == '_' || c == '\\') pattern += '\\';
    pattern += c;
  }
  pattern += "%";
  // Players without a name are left out, as are the caller and the caller's friends. Enemies can
  // still turn up, because the inner query takes only kind 0.
  Statement q = call.tx().sql(
      "SELECT id FROM players WHERE name LIKE ? ESCAPE '\\' AND name <> '' AND id <> ? AND id NOT IN "
      "(SELECT other_id FROM relations WHERE player_id = ? AND kind = 0) ORDER BY id LIMIT ?");
  q.bind(1, pattern).bind(2, me.id).bind(3, me.id).bind(4, kSearchRows);
  std::vector<std::string> ids;
  while (q.step()) ids.push_back(q.text(0));
  game::m_relations_search r;
  for (const std::string& id : ids) fillRelation(call.tx(), id, r.add_users());
  call.reply(r);
}

void removeFriend(Call& call) {
  Player& me = call.me();
  const std::string other = call.arg(0);
  if (!relation(call.tx(), me.id, other, kFriend)) call.refuse(error_code::kNotOwned, "not a friend");
  // Both directions go in one statement, so neither player keeps a one-sided friendship. The test
  // on kind leaves an enemy row between the same two players in place.
  call.tx().sql("DELETE FROM relations WHERE kind = ? AND ((player_id = ? AND other_id = ?) OR (player_id = ? AND other_id = ?))")
      .bind(1, kFriend)
      .bind(2, me.id)
      .bind(3, other)
      .bind(4, other)
      .bind(5, me.id)
      .run();
  game::m_relations_destroy r;
  r.set_ok(1);
  call.reply(r);
}

}  // namespace

void addSocialFamily(Router& router) {
  Mailbox::addSchema(router);
  // The kind is part of the key, so the same player can be listed both as a friend and as an
  // enemy, but only once as each.
  router.schema(
      "CREATE TABLE IF NOT EXISTS relations(player_id TEXT NOT NULL, other_id TEXT NOT NULL, kind INTEGER NOT NULL, "
      "PRIMARY KEY(player_id, other_id, kind))");

  router.game("GET", reqpath::kMessages, 1201, [](Call& call) {
    // This runs before the list is read, so any mail rows it adds are already in this reply.
    RewardMail::settle(call.tx(), call.me());
    call.reply(mailList(call));
  });
  router.game("PUT", reqpath::kMessagesId, 1202, claim);
  router.game("POST", reqpath::kMessages, 1203, write);
  router.game("GET", reqpath::kRelations, 1301, [](Call& call) { call.reply(relations(call)); });
  router.game("POST", reqpath::kRelations, 1303, requestFriend);
  router.game("POST", reqpath::kRelationsAccept, 1304, answer);
  router.game("POST", reqpath::kRelationsSearch, 1302, search);
  router.game("DELETE", reqpath::kRelationsId, 1305, removeFriend);
  // Another player's line-up (from a ranking row, a friend, a mail).
  router.game("GET", reqpath::kUsersId, 116, [](Call& call) {
    Player other;
    if (!call.tx().load(call.arg(0), other)) call.refuse(error_code::kNotOwned, "no such player");
    call.reply(Battles::showOf(other, call.tables()));
  });
}

}  // namespace zyn_server
