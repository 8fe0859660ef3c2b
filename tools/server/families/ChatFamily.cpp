// Chat: lines read from the account host by the last id seen, posted by a signed player. The
// history keeps the newest lines only.
#include "protobuf/game.pb.h"
#include "src/core/Net/RequestForms.h"
#include "tools/server/Router.h"
#include "tools/server/Transaction.h"
#include "tools/server/families/Families.h"

namespace zyn_server {

namespace {
constexpr int kHistory = 200;  // lines kept
}

void addChatFamily(Router& router) {
  // AUTOINCREMENT keeps ids from being used again after old lines are deleted, which reading by
  // the last id seen depends on.
  router.schema(
      "CREATE TABLE IF NOT EXISTS chats(id INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL, "
      "name TEXT NOT NULL, text TEXT NOT NULL, at INTEGER NOT NULL)");

  router.account("GET", reqpath::kChats, 1703, [](Call& call) {
    game::m_chats_index r;
    // Oldest first, so the last line of the reply carries the id to ask from next time. The
    // comparison is strict: a line already seen is not sent again.
    Statement q = call.tx().sql("SELECT id, name, text FROM chats WHERE id > ? ORDER BY id LIMIT ?");
    q.bind(1, call.integerOr(reqfield::kLastId, 0)).bind(2, kHistory);
    while (q.step()) {
      game::Chat* c = r.add_chats();
      c->set_id(static_cast<int>(q.integer(0)));
      c->set_name(q.text(1));
      c->set_text(q.text(2));
    }
    call.reply(r);
  });

  router.game("POST", reqpath::kChats, 1704, [](Call& call) {
    Player& me = call.me();
    const std::string& text = call.field(reqfield::kText);
    game::m_chats_create r;
    // An empty line is answered with ok 0 and leaves the table untouched.
    r.set_ok(text.empty() ? 0 : 1);
    if (!text.empty()) {
      Transaction& tx = call.tx();
      tx.sql("INSERT INTO chats(player_id, name, text, at) VALUES(?, ?, ?, ?)")
          .bind(1, me.id)
          .bind(2, me.profile.name().empty() ? me.id : me.profile.name())
          .bind(3, text)
          .bind(4, call.now())
          .run();
      // Trims by id right after the insert: when the newest id is 350, the lines up to 150 go and
      // 151 to 350 stay, which is 200 lines.
      tx.sql("DELETE FROM chats WHERE id <= (SELECT max(id) FROM chats) - ?").bind(1, kHistory).run();
    }
    call.reply(r);
  });
}

}  // namespace zyn_server
