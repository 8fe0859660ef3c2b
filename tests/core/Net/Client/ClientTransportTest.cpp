// Form text, URLs, headers and the signature of the requests; the session cookie; transport failures;
// the stored recent servers and account.
#include <functional>

#include "ClientFixture.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/ItemKind.h"
#include "device/storage/CredentialStore.h"
#include "engine/testing/LogCapture.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"
#include "protobuf/login.pb.h"

using namespace client_test;

namespace {

// One form and the request text it must give. The fill function has two distinct blank states:
// null sends no form, while a function that adds nothing sends an empty one, and a get shows the
// difference as "/ranks" against "/ranks?".
struct FormCase {
  const char* name;
  int method;
  std::function<void(RequestData&)> fill;  // null: no form at all
  const char* url;                         // after the base address
  const char* body;
};

class ClientTransportTest : public ClientFixture {};

TEST_F(ClientTransportTest, FormTextAndUrl) {
  // Several rows add fields in an order that differs from the expected text, so they prove the
  // ordering belongs to the form and not to the caller.
  const FormCase cases[] = {
      {"get without form", kHttpGet, nullptr, "/ranks", ""},
      {"get with empty form", kHttpGet, [](RequestData&) {}, "/ranks?", ""},
      {"get with fields", kHttpGet, [](RequestData& d) { d.addField("last_id", 3); }, "/ranks?last_id=3&", ""},
      {"post in name order", kHttpPost,
       [](RequestData& d) {
         d.addField("b", "2");
         d.addField("a", "1");
       },
       "/ranks", "a=1&b=2&"},
      {"first value stays", kHttpPost,
       [](RequestData& d) {
         // Adding a name that is already there changes nothing: the 2 below is dropped and the
         // body stays type=1&.
         d.addField("type", "1");
         d.addField("type", "2");
       },
       "/ranks", "type=1&"},
      {"list field", kHttpPost, [](RequestData& d) { d.addFields("skills", {"x", "y"}); }, "/ranks",
       "skills[]=x&skills[]=y&"},
      {"map field", kHttpPost, [](RequestData& d) { d.addMapFields("card_ghosts", {{"5", "2"}}); }, "/ranks",
       "card_ghosts[][id]=5&card_ghosts[][num]=2&"},
      {"plain, list, map order", kHttpPost,
       [](RequestData& d) {
         // Added as map, list, plain and expected back as plain, list, map. The names a, b, c
         // would give the opposite order if everything were sorted together, so the kind of field
         // must come before its name.
         d.addMapFields("a", {{"k", "v"}});
         d.addFields("b", {"l"});
         d.addField("c", "p");
       },
       "/ranks", "c=p&b[]=l&a[][id]=k&a[][num]=v&"},
      {"values are percent-encoded", kHttpPost,
       [](RequestData& d) {
         // A space becomes %20 and not "+", and a slash is encoded as well. Bytes above 127 are
         // encoded one by one, in upper-case hex. The brackets that the form itself adds to list
         // names stay as they are.
         d.addField("text", "a&b=c d/\xE4\xB8\xAD");
         d.addFields("l", {"x&y"});
       },
       "/ranks", "text=a%26b%3Dc%20d%2F%E4%B8%AD&l[]=x%26y&"},
      {"empty post form", kHttpPost, [](RequestData&) {}, "/ranks", ""},
  };
  client->setServerURL(kGameServer);
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh form for each row; since the first value of a name stays, a shared one would carry
    // fields over into later rows.
    RequestData data;
    if (c.fill) c.fill(data);
    // The null pointer, not an empty form, is what leaves the "?" out of a get.
    client->send("/ranks", c.method, c.fill ? &data : nullptr);
    ASSERT_NE(http.last(), nullptr);
    EXPECT_EQ(http.last()->url, std::string(kGameServer) + c.url);
    EXPECT_EQ(http.last()->method, c.method);
    EXPECT_EQ(http.last()->body, c.body);
  }
}

// The same client sends both requests, so the address is looked up at each send rather than fixed
// when the client is made.
TEST_F(ClientTransportTest, BaseAddressIsTheAccountHostUntilAServerIsChosen) {
  client->send("/servers", kHttpGet, nullptr);
  EXPECT_EQ(http.last()->url, std::string(kAccountHost) + "/servers");
  client->setServerURL(kGameServer);
  client->send("/cards", kHttpGet, nullptr);
  EXPECT_EQ(http.last()->url, std::string(kGameServer) + "/cards");
}

TEST_F(ClientTransportTest, ScriptFormOfSend) {
  // The two-argument form passes no fields. A post then carries the filler a=1&, whereas a get
  // goes out without even a "?".
  client->send("/users/get_award", kHttpPost);
  EXPECT_EQ(http.last()->body, "a=1&");
  client->send("/users/get_award", kHttpGet);
  EXPECT_EQ(http.last()->url, std::string(kAccountHost) + "/users/get_award");
}

TEST_F(ClientTransportTest, NoHeadersBeforeTheToken) {
  client->setServerURL(kGameServer);
  client->send("/sessions", kHttpPost, nullptr);
  // Before login a game-server request has no header at all, not even the version line that an
  // account-host request carries in a later test.
  EXPECT_TRUE(http.last()->headers.empty());
}

TEST_F(ClientTransportTest, SignedHeadersAfterTheToken) {
  client->setServerURL(kGameServer);
  logIn("u1", "tok123");
  // Every letter A-Z is lowered, the last one too; '@' and '[', either side of them, are not.
  client->send("/Cards/ABCZ@[", kHttpPost, nullptr);
  // The lowering applies to the text that is signed, not to the address, which keeps its capitals.
  EXPECT_EQ(http.last()->url, std::string(kGameServer) + "/Cards/ABCZ@[");
  // MD5 of "POST /cards/abcz@[\nID=u1\nBEAT=1\nTOKEN=tok123", computed outside the program.
  const std::vector<std::string> expected = {"ver: 1.0.3", "Cookie: _session_id=", "token: tok123",
                                             "sign: 446f8301568b9787ff993dbd344fba57"};
  // The whole list is compared, so order counts as well as content. The cookie line is present
  // even though no session id has been received, with nothing after the "=".
  EXPECT_EQ(http.last()->headers, expected);

  // The next request uses the next counter value: "GET /users/sync\nID=u1\nBEAT=2\nTOKEN=tok123".
  client->send("/users/sync", kHttpGet, nullptr);
  EXPECT_EQ(http.last()->headers.back(), "sign: 0bbbd7fa8a48c34fbc441a19c2948c8d");
}

TEST_F(ClientTransportTest, AccountHostCarriesOnlyTheVersionLine) {
  // Logging in first matters: a token exists, so its absence from the headers below is due to the
  // destination and not to the login state.
  logIn();
  RequestData data;
  data.addField("email", "a@b.c");
  data.addMapFields("m", {{"1", "2"}});
  client->sendLogin("/accounts/verify", kHttpPost, &data);
  EXPECT_EQ(http.last()->headers, std::vector<std::string>{"ver: 1.0.3"});
  EXPECT_EQ(http.last()->url, std::string(kAccountHost) + "/accounts/verify");
  EXPECT_EQ(http.last()->body, "email=a%40b.c&");  // map fields are not sent to the account host
}

TEST_F(ClientTransportTest, SessionCookie) {
  struct CookieCase {
    const char* header;
    const char* expected;
  };
  // The rows depend on each other. The first stores abc, the next five are headers that must leave
  // it untouched, and the last replaces it with def. A row moved or removed changes what the
  // others prove.
  const CookieCase cases[] = {
      {"HTTP/1.1 200 OK\r\nSet-Cookie: _session_id=abc; path=/\r\n", "abc"},
      {"_session_id=zzz; path=/\r\n", "abc"},                                  // at position 0
      {"HTTP/1.1 200 OK\r\nSet-Cookie: _session_id=zzz\r\n", "abc"},           // no ";"
      {"HTTP/1.1 200 OK\r\nSet-Cookie: _session_id=; path=/\r\n", "abc"},      // empty value
      {"HTTP/1.1 200 OK\r\nSet-Cookie: _session_id=zzz\r\nX: a; b\r\n", "abc"},  // ";" only on a later line
      {"HTTP/1.1 200 OK\r\nContent-Type: x\r\n", "abc"},                       // no cookie
      {"HTTP/1.1 200 OK\r\nSet-Cookie: _session_id=def; HttpOnly\r\n", "def"},
  };
  // The request path /x is outside the catalogue, so this reply is accepted for it and only the
  // header decides the result.
  game::m_message envelope;
  envelope.set_id(4242);
  envelope.set_data("");
  const std::string body = envelope.SerializeAsString();
  for (const CookieCase& c : cases) {
    SCOPED_TRACE(c.header);
    client->send("/x", kHttpGet, nullptr);
    ASSERT_TRUE(http.respond(http.last()->id, 200, body, c.header));
    deliver();
    EXPECT_EQ(client->getSessionId(), c.expected);
  }
  client->setServerURL(kGameServer);
  logIn();
  client->send("/cards", kHttpGet, nullptr);
  // The cookie line is second, after the version, and it is there only for a logged-in request to
  // the game server, which is why both are set up just above.
  EXPECT_EQ(http.last()->headers[1], "Cookie: _session_id=def");
}

TEST_F(ClientTransportTest, TransportFailureIsReportedForTheGameServerOnly) {
  tests::KeyRecorder keys({msgkey::kNetFailure});
  engine::testing::LogCapture log;
  // No server is chosen yet and this request goes to the account host, so its failure is logged
  // but produces no key.
  client->request_server_list();
  http.fail(http.last()->id, "Connection refused");
  deliver();
  EXPECT_TRUE(keys.entries.empty());
  EXPECT_TRUE(log.hasLine("response failed"));
  EXPECT_TRUE(log.hasLine("error buffer: Connection refused"));

  client->setServerURL(kGameServer);
  client->request_tasks(102, false);
  http.fail(http.last()->id, "timed out");
  deliver();
  // Stops the test if nothing was recorded, since the next line reads the first entry.
  ASSERT_EQ(keys.keys(), std::vector<int>{msgkey::kNetFailure});
  EXPECT_EQ(keys.entries[0].payload, nullptr);

  // An HTTP error status is a failure too.
  client->request_sync();
  http.respond(http.last()->id, 500, "oops");
  deliver();
  // The recorder keeps what it has seen: one key from the timeout above and one from this status
  // 500.
  EXPECT_EQ(keys.keys().size(), 2u);
}

TEST_F(ClientTransportTest, FailureIsJudgedByTheDestinationOfTheFailedRequest) {
  tests::KeyRecorder keys({msgkey::kNetFailure});
  // A game-server request fails after an account-host poll was sent: the failure is reported.
  client->setServerURL(kGameServer);
  client->request_sync();
  // The id is kept because http.last() moves on to the account-host request two lines further
  // down.
  uint64_t gameRequest = http.last()->id;
  client->request_server_list();
  uint64_t accountRequest = http.last()->id;
  // The older request fails while the newest one went to the account host. Judging by the client's
  // latest destination would lose this failure.
  http.fail(gameRequest, "timed out");
  deliver();
  EXPECT_EQ(keys.keys(), std::vector<int>{msgkey::kNetFailure});
  // The account-host request failing after a game-server one was sent is not.
  client->request_sync();
  http.fail(accountRequest, "refused");
  deliver();
  // Still the single key from the first half, although the latest request this time went to the
  // game server.
  EXPECT_EQ(keys.keys().size(), 1u);
}

// A reply the request cannot use fails it as a lost connection does: the path is logged, the
// failure key tells the screen (which closes its busy overlay and says so), nothing is applied.
TEST_F(ClientTransportTest, UnusableRepliesFailTheirRequest) {
  client->setServerURL(kGameServer);
  logIn();
  // Builds a serialized envelope; a gold of 0 attaches no gift at all rather than a gift of
  // nothing.
  auto envelope = [](int id, const std::string& data, int gold) {
    game::m_message m;
    m.set_id(id);
    m.set_data(data);
    if (gold) {
      game::Gift* g = m.add_presents();
      g->set_gift_type(itemid::kGold);
      g->set_num(gold);
    }
    return m.SerializeAsString();
  };
  game::m_daily_tasks_index daily;
  const std::string dailyBytes = daily.SerializeAsString();
  struct Case {
    const char* what;
    std::string body;
    const char* logged;
  };
  // GET /daily_tasks awaits reply 21003. The second row has that id but unreadable data, so
  // decoding must succeed before the gift is given. The last two carry readable envelopes with the
  // wrong id, and their 50 gold must be refused as well.
  const Case cases[] = {
      {"an envelope that does not decode", "\xff\xff\xff garbage", "the reply could not be read"},
      {"a typed reply that does not decode", envelope(21003, "\xff\xff\xff", 50), "reply 21003 could not be read"},
      {"the reply of another request", envelope(117, "", 50), "reply 117 does not answer it"},
      {"an unknown reply", envelope(4242, "", 50), "reply 4242 does not answer it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Listens to every key in the reply list, so the comparison below also proves that no screen
    // was told of a reply that was rejected.
    tests::KeyRecorder keys(std::vector<int>(std::begin(msgkey::kReplyKeys), std::end(msgkey::kReplyKeys)));
    engine::testing::LogCapture log;
    // Read anew for each row, so the check does not depend on what the player owned before.
    const int gold = PlayerRecord::GetSingletonPtr()->getGoldNum();
    client->request_daily();
    ASSERT_TRUE(http.respond(http.last()->id, 200, c.body));
    deliver();
    EXPECT_TRUE(log.hasLine(std::string("request GET /daily_tasks failed: ") + c.logged +
                            "; nothing of it is applied"));
    EXPECT_EQ(keys.keys(), std::vector<int>{msgkey::kNetFailure});
    EXPECT_EQ(PlayerRecord::GetSingletonPtr()->getGoldNum(), gold);  // the envelope's gold is not given
  }
  // The awaited reply, and the error reply, answer it.
  tests::KeyRecorder keys({msgkey::kNetFailure, msgkey::kDailyTasks, msgkey::kServerError});
  client->request_daily();
  ASSERT_TRUE(http.respond(http.last()->id, 200, envelope(21003, dailyBytes, 0)));
  game::m_error error;
  error.set_id(21003);
  error.set_error_code(9004);
  error.set_reason("disk full");
  // Sent before the first reply has been delivered. Each reply is tied to its own request by id,
  // so one deliver() afterwards handles both, in the order they were answered.
  client->request_daily();
  // Envelope 9999 is the error reply. It is accepted although the request awaits 21003, and it
  // gives the server-error key, not the failure key.
  ASSERT_TRUE(http.respond(http.last()->id, 200, envelope(9999, error.SerializeAsString(), 0)));
  deliver();
  EXPECT_EQ(keys.keys(), (std::vector<int>{msgkey::kDailyTasks, msgkey::kServerError}));
  // An account-host request that gets an unusable reply is logged and, like its transport
  // failures, left to its screen.
  tests::KeyRecorder silent({msgkey::kNetFailure, msgkey::kServerList});
  client->request_server_list();
  ASSERT_TRUE(http.respond(http.last()->id, 200, envelope(117, "", 0)));
  deliver();
  // Neither key may appear: the unusable reply must not count as a server list, and the account
  // host raises no failure key.
  EXPECT_TRUE(silent.entries.empty());
}

// Which replies answer which request: literal segments before argument ones, arguments of any
// text, the method counts, and a path outside the catalogue (a script's own) takes any reply.
TEST_F(ClientTransportTest, RepliesAnsweringARequest) {
  struct Case {
    int method;
    const char* path;
    std::vector<int> replies;
  };
  // The literal "top" wins over the argument, so /sieges/top gives 1101 while /sieges/3 gives
  // 1107. One path can have several answers: POST /cards/abc lists two, because only method and
  // path are looked up, not the form. An argument may not be empty, so "/cards/" matches nothing.
  const Case cases[] = {
      {kHttpGet, "/users/sync", {117}},
      {kHttpGet, "/users/u%20Z9", {116}},
      {kHttpGet, "/users", {}},
      {kHttpPost, "/users/sync", {}},
      {kHttpGet, "/sieges/3", {1107}},
      {kHttpGet, "/sieges/top", {1101}},
      {kHttpPost, "/cards/abc", {501, 502}},
      {kHttpPost, "/cards/abc/apply_change", {504}},
      {kHttpPost, "/skills/talent", {403}},
      {kHttpPost, "/skills/s1", {401}},
      {kHttpPost, "/skills", {402}},
      {kHttpPost, "/sessions", {104, 106}},
      {kHttpGet, "/cards/", {}},
      {kHttpGet, "/lua/own", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The replies are compared as a sequence, so their order within a row matters. An empty list
    // means the path is not in the catalogue.
    EXPECT_EQ(Client::repliesAnswering(c.method, c.path), c.replies);
  }
}

TEST_F(ClientTransportTest, FormsWithSecretsAreNotLogged) {
  engine::testing::LogCapture log;
  client->setServerURL(kGameServer);
  client->request_login("user", "chan", "sdk-token-value", "prod");
  client->request_register("a@b.c", "digest-of-password");
  // The counter-example: this form holds no secret and must be logged, which the last check
  // confirms. Without it the test would also pass if forms were never logged at all.
  client->request_set_name("hero");
  client->request_verify_order("store-receipt-value");
  // A get carries its form in the address: the logged address stops before the form.
  RequestData secret;
  secret.addField("token", "get-token-value");
  client->send("/users/sync", kHttpGet, &secret);
  // Proves that the value really went out in the address; otherwise its absence from the log would
  // show nothing.
  EXPECT_NE(http.last()->url.find("get-token-value"), std::string::npos);
  for (const std::string& line : log.lines()) {
    EXPECT_EQ(line.find("sdk-token-value"), std::string::npos) << line;
    EXPECT_EQ(line.find("digest-of-password"), std::string::npos) << line;
    EXPECT_EQ(line.find("get-token-value"), std::string::npos) << line;
    EXPECT_EQ(line.find("store-receipt-value"), std::string::npos) << line;
  }
  EXPECT_TRUE(log.hasLine(std::string("send request to url : ") + kGameServer + "/users/sync"));
  EXPECT_TRUE(log.contains("name=hero&"));
}

TEST_F(ClientTransportTest, RecentServers) {
  engine::SettingsStore& store = engine::SettingsStore::instance();
  game::m_server a, b;
  a.set_id("1");
  a.set_url("http://a");
  a.set_name("Alpha");
  a.set_power(1);
  b.set_id("2");
  b.set_url("http://b");
  b.set_name("Beta");
  b.set_power(1);

  client->setRecentLoginServer(&a);
  // Stored as id, address and name joined by commas; power is not kept.
  EXPECT_EQ(store.getStringForKey("server1"), "1,http://a,Alpha");
  client->setRecentLoginServer(&b);
  // The newest server takes server1 and the older one moves to server2. If the repeat were stored
  // again, Beta would fill both places and push Alpha out.
  client->setRecentLoginServer(&b);  // the same again changes nothing
  EXPECT_EQ(store.getStringForKey("server1"), "2,http://b,Beta");
  EXPECT_EQ(store.getStringForKey("server2"), "1,http://a,Alpha");
  EXPECT_EQ(client->getRecentLoginServer(0), nullptr);  // memory keeps what was loaded

  client->loadRecentLoginServerData();
  // An ASSERT, because the next line follows the pointer.
  ASSERT_NE(client->getRecentLoginServer(0), nullptr);
  EXPECT_EQ(client->getRecentLoginServer(0)->url(), "http://b");
  EXPECT_EQ(client->getRecentLoginServer(1)->name(), "Alpha");
  // An index past the stored servers gives null, so callers can probe the places without asking
  // for the count.
  EXPECT_EQ(client->getRecentLoginServer(2), nullptr);
  EXPECT_EQ(client->getRecentLoginServer().size(), 2u);

  // A name with a comma splits into too many parts and is ignored; server2 is read only with server1.
  store.setStringForKey("server1", "3,http://c,Gam,ma");
  store.setStringForKey("server2", "1,http://a,Alpha");
  client->loadRecentLoginServerData();
  EXPECT_EQ(client->getRecentLoginServer(0), nullptr);
  EXPECT_NE(client->getRecentLoginServer(1), nullptr);
}

TEST_F(ClientTransportTest, AccountDataKeepsTheDigestOutOfThePlainSettings) {
  client->saveAccountData("a@b.c", "0123456789abcdef0123456789abcdef");
  // The getter returns the account first and the digest second, straight after saving and without
  // a load.
  EXPECT_EQ(client->getAccountData(), (std::vector<std::string>{"a@b.c", "0123456789abcdef0123456789abcdef"}));
  engine::SettingsStore& store = engine::SettingsStore::instance();
  EXPECT_EQ(store.getStringForKey("account"), "a@b.c");
  // The settings must not hold the key at all; an empty value under it would fail too.
  EXPECT_FALSE(store.hasKey("password"));
  EXPECT_EQ(device::CredentialStore::get("password"), "0123456789abcdef0123456789abcdef");
  // Loading joins the two stores again: the account comes from the settings and the digest from
  // the credential store, in the same order as the getter.
  std::vector<std::string> loaded = client->loadAccountData();
  EXPECT_EQ(loaded[0], "a@b.c");
  EXPECT_EQ(loaded[1], "0123456789abcdef0123456789abcdef");
}

}  // namespace
