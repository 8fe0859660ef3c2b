/*
 * Stores mail as rows of one table and trims the receiver's box on each post. All steps of post()
 * run in the caller's transaction.
 */
#include "tools/server/Mailbox.h"

#include "tools/server/Router.h"
#include "tools/server/Transaction.h"

namespace zyn_server {

void Mailbox::addSchema(Router& router) {
  // AUTOINCREMENT never reuses an id, so a higher id is a later mail, which the trimming relies
  // on.
  router.schema(
      "CREATE TABLE IF NOT EXISTS mail(id INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL, "
      "sender_id TEXT NOT NULL, content TEXT NOT NULL, kind INTEGER NOT NULL, gift_type INTEGER NOT NULL, "
      "open INTEGER NOT NULL DEFAULT 0, at INTEGER NOT NULL)");
  // Lets the trimming find a player's newest ids without a sort.
  router.schema("CREATE INDEX IF NOT EXISTS mail_of_player ON mail(player_id, id)");
}

int64_t Mailbox::post(Transaction& tx, const std::string& to, const std::string& from, int kind,
                      const std::string& content, int giftType) {
  tx.sql("INSERT INTO mail(player_id, sender_id, content, kind, gift_type, open, at) VALUES(?, ?, ?, ?, ?, 0, ?)")
      .bind(1, to)
      .bind(2, from)
      .bind(3, content)
      .bind(4, kind)
      .bind(5, giftType)
      .bind(6, tx.now())
      .run();
  // Must be read before another insert on this connection changes it; the delete below does not.
  Statement last = tx.sql("SELECT last_insert_rowid()");
  const int64_t id = last.step() ? last.integer(0) : 0;
  // The oldest mails beyond the limit go.
  tx.sql("DELETE FROM mail WHERE player_id = ? AND id NOT IN "
         "(SELECT id FROM mail WHERE player_id = ? ORDER BY id DESC LIMIT ?)")
      .bind(1, to)
      .bind(2, to)
      .bind(3, kMaxPerPlayer)
      .run();
  return id;
}

}  // namespace zyn_server
