// The login road's families over HTTP: the channel login and who may open a session, accounts,
// role creation, the lists, and the push channel's registration.
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "ServerFixture.h"
#include "protobuf/login.pb.h"
#include "protobuf/notify.pb.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/GameRules.h"
#include "tools/server/PushServer.h"
#include "tools/server/Seeds.h"

namespace server_test {
namespace {

namespace ec = zyn_server::error_code;

Reply envelopeOf(const httplib::Result& res) {
  Reply r;
  if (!res) return r;
  r.status = res->status;
  game::m_message env;
  if (!env.ParseFromString(res->body)) return r;
  r.id = env.id();
  r.data = env.data();
  r.presents.assign(env.presents().begin(), env.presents().end());
  return r;
}

class AccountFamiliesTest : public ServerFixture {
 protected:
  AccountFamiliesTest() { seedPlayers = true; }
  Reply openSession(const std::string& user, const std::string& channelToken) {
    httplib::Params form{{"userId", user}, {"channel", "local"}, {"token", channelToken}, {"productCode", "zyn"}};
    auto res = http->Post("/sessions", form);
    if (res) {
      const std::string cookie = res->get_header_value("Set-Cookie");
      lastCookie = cookie.substr(0, cookie.find(';'));
    }
    return envelopeOf(res);
  }
  // Signs in as a player the world does not know yet (no starter kit: a new player's road).
  void signInNew(const std::string& user) {
    const Reply r = openSession(user, server->channelLogin(user, "pw"));
    ASSERT_EQ(r.id, 104);
    const auto s = r.as<game::m_sessions_create>();
    userId = user;
    playerId = s.id();
    token = s.token();
    session = lastCookie;
    beat = 0;
  }
  std::string lastCookie;
};

TEST_F(AccountFamiliesTest, ASessionOpensOnlyWithATokenIssuedToThatUser) {
  const std::string mine = server->channelLogin("alice", "a-pw");
  const std::string theirs = server->channelLogin("bob", "b-pw");
  ASSERT_FALSE(mine.empty());
  EXPECT_TRUE(server->channelLogin("alice", "wrong").empty());  // the channel account keeps its password

  struct Case {
    const char* what;
    std::string user, token;
    int replyId, error;
  } cases[] = {
      {"another user's token", "alice", theirs, 9999, ec::kBadLogin},
      {"a made-up token", "alice", "t-alice", 9999, ec::kBadLogin},
      {"no token", "alice", "", 9999, ec::kBadForm},
      {"the user's own token", "alice", mine, 104, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Reply r = openSession(c.user, c.token);
    EXPECT_EQ(r.id, c.replyId);
    EXPECT_EQ(r.error(), c.error);
  }
  // Bob's token was refused for Alice: Bob has no player yet, and Alice's session was not replaced.
  EXPECT_TRUE(server->playerIdOf("bob").empty());
}

TEST_F(AccountFamiliesTest, SignedRequestsAreCheckedWithinABoundedWindow) {
  // Another player's session, whose cookie is a real one.
  ASSERT_EQ(openSession("dave", server->channelLogin("dave", "pw")).id, 104);
  const std::string otherCookie = lastCookie;
  signInNew("carol");
  EXPECT_EQ(get("/users/sync").id, 117);
  struct Case {
    const char* what;
    std::function<void()> spoil;
  } cases[] = {
      {"a reused counter", [&] { beat -= 1; }},
      {"a counter far ahead", [&] { beat += 1000; }},
      {"a forged token", [&] { token = "forged"; }},
      // The token and the signature are right; the session cookie is not the session's.
      {"a wrong session cookie", [&] { session = "_session_id=" + std::string(32, '0'); }},
      {"a session cookie one letter off",
       [&] { session.back() = session.back() == 'a' ? 'b' : 'a'; }},
      {"no session cookie", [&] { session.clear(); }},
      {"another session's cookie", [&] { session = otherCookie; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string keepToken = token, keepSession = session;
    const int keepBeat = beat;
    c.spoil();
    EXPECT_EQ(get("/users/sync").error(), ec::kSessionOver);
    token = keepToken;
    session = keepSession;
    beat = keepBeat;
    // The refusal used nothing up: the next right request goes through.
    EXPECT_EQ(get("/users/sync").id, 117);
  }
  // Counters a little out of order are accepted, each once.
  beat += 2;
  EXPECT_EQ(get("/users/sync").id, 117);
  beat -= 2;
  EXPECT_EQ(get("/users/sync").id, 117);
  EXPECT_EQ(get("/users/sync").error(), ec::kSessionOver);
  EXPECT_EQ(server->rejectedRequests(), 8);
}

TEST_F(AccountFamiliesTest, AccountsRegisterVerifyAndChangePassword) {
  auto account = [&](const std::string& path, const httplib::Params& form) {
    return envelopeOf(http->Post(path.c_str(), form));
  };
  const std::string digest = zyn_server::md5Hex("secret");
  struct Case {
    const char* what;
    std::string path;
    httplib::Params form;
    int replyId, ok;
  } cases[] = {
      {"register", "/accounts", {{"email", "a@b.c"}, {"password", "secret"}, {"password_confirmation", "secret"}}, 102, 1},
      {"register twice", "/accounts", {{"email", "a@b.c"}, {"password", "x"}, {"password_confirmation", "x"}}, 102, 0},
      {"confirmation differs", "/accounts", {{"email", "d@e.f"}, {"password", "x"}, {"password_confirmation", "y"}}, 102, 0},
      {"verify with the digest", "/accounts/verify", {{"email", "a@b.c"}, {"password", digest}}, 100, 1},
      {"verify wrong", "/accounts/verify", {{"email", "a@b.c"}, {"password", "nope"}}, 100, 0},
      {"change with a wrong old password", "/accounts/change_password",
       {{"email", "a@b.c"}, {"old_password", "nope"}, {"password", "n"}, {"password_confirmation", "n"}}, 103, 0},
      {"change", "/accounts/change_password",
       {{"email", "a@b.c"}, {"old_password", digest}, {"password", "new"}, {"password_confirmation", "new"}}, 103, 1},
      {"verify the new one", "/accounts/verify", {{"email", "a@b.c"}, {"password", "new"}}, 100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Reply r = account(c.path, c.form);
    ASSERT_EQ(r.id, c.replyId);
    game::m_accounts ok;  // every account reply is a single ok field
    ASSERT_TRUE(ok.ParseFromString(r.data));
    EXPECT_EQ(ok.ok(), c.ok);
  }
  // Kept as salted digests, never as sent.
  restart();
  EXPECT_EQ(account("/accounts/verify", {{"email", "a@b.c"}, {"password", "new"}}).as<game::m_account_verify>().ok(), 1);
}

TEST_F(AccountFamiliesTest, RoleCreationNamesThePlayerAndGivesTheFirstHero) {
  signInNew("dave");
  EXPECT_EQ(me().profile.newbie_step(), 0);
  EXPECT_EQ(me().cards.cards_size(), 0);
  server->world()->write([&](zyn_server::Transaction& tx) {
    zyn_server::Player other = tx.create("erin");
    other.profile.set_name("Taken");
    tx.save(other);
  });
  struct Case {
    const char* what;
    std::string name;
    int error;
  } refused[] = {
      {"empty", "", ec::kBadName},
      {"eight characters", "Abcdefgh", ec::kBadName},
      {"leading blank", " Abc", ec::kBadName},
      {"a refused word", "xadminx", ec::kBadName},
      {"broken UTF-8", "\xc3", ec::kBadName},
      {"another player's", "Taken", ec::kNameTaken},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(post("/users/set_name", {{"name", c.name}}).error(), c.error);
  }
  EXPECT_EQ(me().profile.name(), "");
  const Reply named = post("/users/set_name", {{"name", "武林高手"}});  // four characters, twelve bytes
  ASSERT_EQ(named.id, 108);
  EXPECT_EQ(named.as<game::m_users_set_name>().ok(), 1);
  EXPECT_EQ(me().profile.newbie_step(), 1);
  EXPECT_EQ(post("/users/set_name", {{"name", "Other"}}).error(), ec::kNotAllowed);  // a rename needs the card

  EXPECT_EQ(post("/users/init", {{"card_type", "1"}}).error(), ec::kBadForm);  // not a first hero
  const Reply init = post("/users/init", {{"card_type", "97"}});
  ASSERT_EQ(init.id, 107);
  const zyn_server::Player p = me();
  ASSERT_EQ(p.cards.cards_size(), 1);
  EXPECT_EQ(init.as<game::m_users_init>().id(), p.cards.cards(0).id());
  EXPECT_EQ(p.cards.cards(0).card_type(), 97);
  EXPECT_EQ(p.cards.cards(0).position(), 1);
  EXPECT_EQ(p.profile.newbie_step(), 2);
  EXPECT_EQ(post("/users/init", {{"card_type", "28"}}).error(), ec::kNotAllowed);

  // The world keeps it: after a restart the session reply says where the player is.
  userId.clear();
  restart();
  const auto again = openSession("dave", server->channelLogin("dave", "pw")).as<game::m_sessions_create>();
  EXPECT_EQ(again.name(), "武林高手");
  EXPECT_EQ(again.newbie_step(), 2);
}

TEST_F(AccountFamiliesTest, SeededPlayersStartWhereTheirNamesSay) {
  struct Case {
    const char* user;
    int newbie, level, lineUp, strength;
  } cases[] = {
      {zyn_server::Seeds::kNew, 0, 1, 0, 30},
      {zyn_server::Seeds::kTutorial, 16, 5, 2, 30},
      {zyn_server::Seeds::kMidGame, 16, 26, 8, 30},
      {zyn_server::Seeds::kWeary, 16, 26, 8, 2},
      {zyn_server::Seeds::kRising, 16, 26, 8, 30},
      {zyn_server::Seeds::kHoarder, 16, 26, 8, 30},
      {zyn_server::Seeds::kBesieger, 16, 26, 8, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    signInNew(c.user);
    const zyn_server::Player p = me();
    EXPECT_EQ(p.profile.newbie_step(), c.newbie);
    EXPECT_EQ(p.profile.level(), c.level);
    EXPECT_EQ(p.profile.strength(), c.strength);
    int placed = 0;
    for (const auto& card : p.cards.cards()) placed += card.position() > 0 ? 1 : 0;
    EXPECT_EQ(placed, c.lineUp);
    EXPECT_EQ(get("/cards").as<game::m_cards_index>().cards_size(), p.cards.cards_size());
    // A seeded skill's experience is that of its level, so feeding it never lowers the level.
    for (const auto& skill : p.skills.skills()) {
      const auto* row = server->world()->tables().row("skill", skill.skill_type());
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(zyn_server::GameRules::skillLevelByExp(skill.exp(), row->integer("star")), skill.level())
          << skill.skill_type();
    }
  }
}

TEST_F(AccountFamiliesTest, TheMidGamePlayerHoldsSoulsToAwakenAHeroOnce) {
  signInNew(zyn_server::Seeds::kMidGame);
  const zyn_server::Player p = me();
  // A seeded hero stands at stage 1: a two-star one reaches stage 2 for 15 souls, and stage 3 for 30 more.
  std::string stack, hero;
  for (const auto& g : p.ghosts.card_ghosts()) {
    const auto* row = server->world()->tables().row("hero", g.card_type());
    for (const auto& c : p.cards.cards())
      if (row && row->integer("star") == 2 && c.card_type() == g.card_type() && c.stage() == 1 && g.num() >= 15 &&
          g.num() < 15 + 30)
        stack = g.id(), hero = c.id();
  }
  ASSERT_FALSE(stack.empty());
  const Reply first = post("/card_ghosts/" + stack, {{"_method", "delete"}, {"type", "1"}, {"card_id", hero}});
  ASSERT_EQ(first.id, 503);
  EXPECT_EQ(first.as<game::m_card_ghosts_destroy>().id(), hero);
  EXPECT_EQ(post("/card_ghosts/" + stack, {{"_method", "delete"}, {"type", "1"}, {"card_id", hero}}).error(),
            ec::kNotAllowed);
}

TEST_F(AccountFamiliesTest, TheHoarderHoldsAFullBagAndTheBesiegerAnExchangeOfItsRun) {
  signInNew(zyn_server::Seeds::kHoarder);
  const auto props = get("/props").as<game::m_props_index>();
  int kinds = 0, boxes = 0;
  for (const auto& prop : props.props()) {
    if (prop.prop_type() == 6066) continue;  // the welfare pass, one
    EXPECT_EQ(prop.num(), 99) << prop.prop_type();
    ++kinds;
    if (prop.prop_type() >= 6000 && prop.prop_type() <= 6013) boxes = prop.num();
  }
  EXPECT_EQ(kinds, static_cast<int>(server->world()->tables().table("consumables").rows().size()));
  ASSERT_EQ(boxes, 99);
  const Reply opened = post("/treasures", {{"type", "6001"}});
  ASSERT_EQ(opened.id, 703) << opened.error();
  EXPECT_GT(opened.as<game::m_treasures_create>().gifts_size(), 0);

  signInNew(zyn_server::Seeds::kBesieger);
  const auto siege = get("/sieges").as<game::m_sieges_index>();
  EXPECT_EQ(siege.siege_last_star(), 12);
  EXPECT_EQ(siege.step(), 3);
  EXPECT_EQ(siege.star() - siege.used_star(), 9);
  const auto offered = get("/sieges/extra").as<game::m_sieges_extra>();
  ASSERT_EQ(offered.extras_size(), 3);
  const Reply exchanged = post("/sieges/exchange_extra", {{"type", "2"}});
  ASSERT_EQ(exchanged.id, 1110) << exchanged.error();
  EXPECT_EQ(get("/sieges").as<game::m_sieges_index>().used_star(), offered.extras(2).num());
}

TEST_F(AccountFamiliesTest, ThePushChannelRegistersOnlyTheSessionsPlayer) {
  signInNew("frank");
  const std::string url = get("/users/websocket").as<game::m_users_websocket>().url();
  const std::string prefix = "ws://127.0.0.1:" + std::to_string(server->push()->port());
  ASSERT_EQ(url.compare(0, prefix.size(), prefix), 0) << url;
  const std::string path = url.substr(prefix.size());

  namespace asio = boost::asio;
  namespace websocket = boost::beast::websocket;
  asio::io_context ioc;
  auto registerAs = [&](const std::string& target, const std::string& id) {
    websocket::stream<asio::ip::tcp::socket> ws(ioc);
    ws.next_layer().connect({asio::ip::make_address("127.0.0.1"), server->push()->port()});
    boost::beast::error_code ec;
    ws.handshake("127.0.0.1", target, ec);
    if (ec) return false;
    game::c_register reg;
    reg.set_id(id);
    game::s_message frame;
    frame.set_id(6001);
    frame.set_data(reg.SerializeAsString());
    ws.binary(true);
    ws.write(asio::buffer(frame.SerializeAsString()));
    ws.close(websocket::close_code::normal, ec);
    return true;
  };
  EXPECT_FALSE(registerAs("/s/unknown-ticket", playerId));  // no session: the handshake is refused
  EXPECT_TRUE(registerAs(path, "p-someone-else"));
  EXPECT_TRUE(registerAs(path, playerId));
  EXPECT_EQ(server->push()->refused(), 1);
}

}  // namespace
}  // namespace server_test
