// The settings screen's requests: customer feedback, gift codes and invite codes.
#include <sstream>

#include "protobuf/game.pb.h"
#include "src/core/Net/RequestForms.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/Holdings.h"
#include "tools/server/Rewards.h"
#include "tools/server/Router.h"
#include "tools/server/Transaction.h"
#include "tools/server/families/Families.h"

namespace zyn_server {

namespace {

constexpr size_t kFeedbackLength = 2000;  // bytes kept of one feedback
constexpr int kFeedbacksKept = 20;        // per player, the newest

// "item:count,item:count"
std::vector<std::pair<int, int>> parseItems(const std::string& text) {
  // A part without a colon is skipped and an empty text gives an empty list, so '21002:50,6014:1'
  // becomes {21002, 50} and {6014, 1}. Where there is a colon, both sides must begin with a
  // number, since std::stoi throws otherwise.
  std::vector<std::pair<int, int>> out;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, ',');) {
    const size_t colon = part.find(':');
    if (colon != std::string::npos) out.emplace_back(std::stoi(part.substr(0, colon)), std::stoi(part.substr(colon + 1)));
  }
  return out;
}

// Cuts a text to at most n bytes without splitting a UTF-8 sequence.
std::string cutUtf8(const std::string& text, size_t n) {
  if (text.size() <= n) return text;
  // text[end] is the first byte cut off. While it continues a character, the cut moves back to
  // that character's lead byte, which is dropped as well. With n = 2000 and a three-byte character
  // starting at byte 1999, the cut ends at 1999 and 1999 bytes are kept.
  size_t end = n;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

// The gift and invite handlers rely on refuse not returning: the lines after a check read the row
// that the check has just stepped to.
void addSettingsFamily(Router& router) {
  router.schema(
      "CREATE TABLE IF NOT EXISTS feedbacks(id INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL, "
      "title TEXT NOT NULL, content TEXT NOT NULL, at INTEGER NOT NULL)");
  // A player's own feedbacks, found without reading everyone's (each new one trims the player's).
  router.schema("CREATE INDEX IF NOT EXISTS feedbacks_of_player ON feedbacks(player_id, id)");
  // Gift codes: each may be used once by every player, up to uses_left times in all (-1: no limit).
  router.schema(
      "CREATE TABLE IF NOT EXISTS gift_codes(code TEXT PRIMARY KEY, items TEXT NOT NULL, uses_left INTEGER NOT NULL)");
  // The key over both columns lets a player have one row per code, which is what the gift handler
  // looks up to tell a repeated use.
  router.schema(
      "CREATE TABLE IF NOT EXISTS gift_code_uses(code TEXT NOT NULL, player_id TEXT NOT NULL, "
      "PRIMARY KEY(code, player_id))");
  // OR IGNORE leaves a row that is already there untouched, so running this again does not give
  // back the uses a limited code has spent.
  router.schema("INSERT OR IGNORE INTO gift_codes(code, items, uses_left) VALUES('WELCOME', '21002:50,6014:1', -1)");
  router.schema("INSERT OR IGNORE INTO gift_codes(code, items, uses_left) VALUES('ZYN-FIRST', '21001:2000', 1)");

  router.game("POST", reqpath::kFeedbacks, 3001, [](Call& call) {
    const std::string content = cutUtf8(call.text(reqfield::kContent), kFeedbackLength);
    Transaction& tx = call.tx();
    const std::string& id = call.me().id;
    tx.sql("INSERT INTO feedbacks(player_id, title, content, at) VALUES(?, ?, ?, ?)")
        .bind(1, id)
        .bind(2, cutUtf8(call.field(reqfield::kTitle), 200))
        .bind(3, content)
        .bind(4, call.now())
        .run();
    // Trimming comes after the insert, so the new feedback counts among the 20 kept, and a 21st
    // pushes out the player's oldest. AUTOINCREMENT ids only rise, so the highest ids are the
    // newest.
    tx.sql("DELETE FROM feedbacks WHERE player_id = ? AND id NOT IN (SELECT id FROM feedbacks WHERE player_id = ? "
           "ORDER BY id DESC LIMIT ?)")
        .bind(1, id)
        .bind(2, id)
        .bind(3, kFeedbacksKept)
        .run();
    game::m_feedbacks_create r;
    r.set_ok(1);
    call.reply(r);
  });

  router.game("DELETE", reqpath::kCodesId, 1801, [](Call& call) {
    const std::string& code = call.arg(0);
    Transaction& tx = call.tx();
    Player& me = call.me();
    Statement q = tx.sql("SELECT items, uses_left FROM gift_codes WHERE code = ?");
    q.bind(1, code);
    if (code.empty() || !q.step()) call.refuse(error_code::kCodeUsed, "unknown gift code");
    const std::string items = q.text(0);
    const int64_t left = q.integer(1);
    Statement used = tx.sql("SELECT 1 FROM gift_code_uses WHERE code = ? AND player_id = ?");
    used.bind(1, code).bind(2, me.id);
    // Only 0 means spent: -1 passes this test for every player, and the row in gift_code_uses is
    // then the sole limit.
    if (left == 0 || used.step()) call.refuse(error_code::kCodeUsed, "gift code already used");
    tx.sql("INSERT INTO gift_code_uses(code, player_id) VALUES(?, ?)").bind(1, code).bind(2, me.id).run();
    // A code with one use goes from 1 to 0 here, and the next player is stopped by the left == 0
    // test. An unlimited code stays at -1.
    if (left > 0) tx.sql("UPDATE gift_codes SET uses_left = uses_left - 1 WHERE code = ?").bind(1, code).run();
    game::m_codes_destroy r;
    for (const game::Gift& g : Rewards::giveAll(tx, me, parseItems(items))) *r.add_gifts() = g;
    call.reply(r);
  });

  router.game("POST", reqpath::kUsersInvite, 118, [](Call& call) {
    const std::string& code = call.text(reqfield::kCode);
    Player& me = call.me();
    Transaction& tx = call.tx();
    // The stored code doubles as the mark that this player has been invited, so an invite can be
    // accepted once. It is set below only after the code and its owner have passed the checks.
    if (!me.profile.be_invited_code().empty()) call.refuse(error_code::kNotAllowed, "already invited");
    Statement q = tx.sql("SELECT player_id FROM invite_codes WHERE code = ?");
    q.bind(1, code);
    if (!q.step()) call.refuse(error_code::kCodeUsed, "unknown invite code");
    const std::string inviterId = q.text(0);
    if (inviterId == me.id) call.refuse(error_code::kNotAllowed, "one's own invite code");
    me.profile.set_be_invited_code(code);
    Player inviter;
    // An inviter who cannot be loaded gets nothing, but the invited player still gets the reward
    // below.
    if (tx.load(inviterId, inviter)) {
      inviter.setValue("invite.count", inviter.value("invite.count") + 1);
      Holdings::give(tx, inviter, Holdings::kGold, 20);
      // The inviter is a separate Player loaded in this handler, so the raised invite count has to
      // be saved here.
      tx.save(inviter);
    }
    game::m_users_invite r;
    for (const game::Gift& g : Rewards::giveAll(tx, me, {{Holdings::kGold, 20}, {Holdings::kSilver, 1000}}))
      *r.add_gifts() = g;
    call.reply(r);
  });
}

}  // namespace zyn_server
