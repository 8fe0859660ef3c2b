// The account host: the server list, accounts (registration, verification, password change), the
// alerts and the notices. Account passwords arrive as the login screen sends them and are kept
// only as salted digests.
#include "protobuf/game.pb.h"
#include "protobuf/login.pb.h"
#include "src/core/Net/RequestForms.h"
#include "tools/server/Router.h"
#include "tools/server/Signature.h"
#include "tools/server/Transaction.h"
#include "tools/server/families/Families.h"

namespace zyn_server {

namespace {

// The login screen registers with the typed password and verifies with its MD5 digest; other
// clients register and verify with the digest. Both forms of the registered value are kept.
void storePassword(Transaction& tx, const std::string& email, const std::string& password, bool create) {
  // Each store draws a new salt, so a password change replaces the salt and both digests together;
  // verify() needs all three to come from the same call.
  const std::string salt = randomHex();
  // Both statements take their values in the same order, with the email last, so the one chain of
  // binds below serves either. Reordering the columns of one means reordering the other.
  const std::string sql = create ? "INSERT INTO accounts(salt, hash, digest_hash, email) VALUES(?, ?, ?, ?)"
                                 : "UPDATE accounts SET salt = ?, hash = ?, digest_hash = ? WHERE email = ?";
  tx.sql(sql)
      .bind(1, salt)
      .bind(2, passwordHash(password, salt))
      .bind(3, passwordHash(md5Hex(password), salt))
      .bind(4, email)
      .run();
}

// Hashes the given password once with the stored salt and accepts it when it equals either stored
// value: the hash of the password as registered, or the hash of its MD5 digest.
bool verify(Transaction& tx, const std::string& email, const std::string& password) {
  Statement q = tx.sql("SELECT salt, hash, digest_hash FROM accounts WHERE email = ?");
  q.bind(1, email);
  // An unknown email and a wrong password both end as false, so the caller can't tell them apart.
  // The step has to succeed before the columns are read.
  if (email.empty() || !q.step()) return false;
  const std::string given = passwordHash(password, q.text(0));
  return sameSecret(given, q.text(1)) || sameSecret(given, q.text(2));
}

bool exists(Transaction& tx, const std::string& email) {
  Statement q = tx.sql("SELECT 1 FROM accounts WHERE email = ?");
  q.bind(1, email);
  return q.step();
}

}  // namespace

void addAccountFamily(Router& router) {
  router.schema(
      "CREATE TABLE IF NOT EXISTS accounts(email TEXT PRIMARY KEY, salt TEXT NOT NULL, hash TEXT NOT NULL, "
      "digest_hash TEXT NOT NULL)");

  router.account("GET", reqpath::kServers, 101, [](Call& call) {
    game::m_servers r;
    r.set_version("1.0.3");
    game::m_server* s = r.add_servers();
    s->set_id("1");
    s->set_url(call.router().gameUrl());
    s->set_power(1);
    s->set_name("Local");
    call.reply(r);
  });

  router.account("POST", reqpath::kAccounts, 102, [](Call& call) {
    const std::string& email = call.field(reqfield::kEmail);
    const std::string& pw = call.field(reqfield::kPassword);
    // exists() is asked last, once the form itself is known to be complete. It keeps the INSERT
    // from running into the primary key when the email is already registered.
    const bool ok = !email.empty() && !pw.empty() && pw == call.field(reqfield::kPasswordConfirmation) &&
                    !exists(call.tx(), email);
    if (ok) storePassword(call.tx(), email, pw, true);
    game::m_accounts r;
    // A failed registration is an ordinary reply with ok 0, not a refusal, and it gives no reason.
    r.set_ok(ok ? 1 : 0);
    call.reply(r);
  });

  router.account("POST", reqpath::kAccountsVerify, 100, [](Call& call) {
    game::m_account_verify r;
    r.set_ok(verify(call.tx(), call.field(reqfield::kEmail), call.field(reqfield::kPassword)) ? 1 : 0);
    call.reply(r);
  });

  router.account("POST", reqpath::kAccountsChangePassword, 103, [](Call& call) {
    const std::string& email = call.field(reqfield::kEmail);
    const std::string& pw = call.field(reqfield::kPassword);
    // The old password is checked against the stored row, which also proves that the account
    // exists, so the UPDATE in storePassword() finds a row to change.
    const bool ok = !pw.empty() && pw == call.field(reqfield::kPasswordConfirmation) &&
                    verify(call.tx(), email, call.field(reqfield::kOldPassword));
    if (ok) storePassword(call.tx(), email, pw, false);
    game::m_change_password r;
    r.set_ok(ok ? 1 : 0);
    call.reply(r);
  });

  router.account("GET", reqpath::kAlerts, 1701, [](Call& call) {
    game::m_alerts_index r;
    game::Alert* a = r.add_alerts();
    a->set_title("Welcome");
    a->set_content("The local server is running.");
    a->set_type(1);
    call.reply(r);
  });

  router.account("GET", reqpath::kNotices, 1702, [](Call& call) {
    game::m_notices_index r;
    // The one notice has id 1. A client that sends 1 or more as its last id gets an empty list,
    // and one that sends no id gets the notice.
    if (call.integerOr(reqfield::kLastId, 0) < 1) {
      game::Notice* n = r.add_notices();
      n->set_id(1);
      n->set_type(1);
      n->set_name("Local");
    }
    call.reply(r);
  });
}

}  // namespace zyn_server
