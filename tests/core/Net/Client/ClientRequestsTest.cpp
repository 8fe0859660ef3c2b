// The request catalogue: method, host, path and form of the builders, and the builders that send
// nothing for an empty list.
#include <functional>

#include "ClientFixture.h"
#include "protobuf/login.pb.h"

using namespace client_test;

namespace {

// One row pairs a call on the client with the complete request it must produce. The host is kept
// apart from the path so that the same column also decides what isAccountHostRequest() must
// return.
struct RequestCase {
  const char* name;
  // The client is passed in rather than captured, so the table holds plain lambdas and the loop
  // supplies the fixture's client when it runs the row.
  std::function<void(Client&)> build;
  // Put and delete operations are still posts here: rows such as use prop expect kHttpPost, with
  // the verb carried as a _method field in the body.
  int method;
  const char* host;  // kAccountHost or kGameServer
  const char* url;   // after the host
  // Must be empty for a get, whose fields go into the address instead: request_notices(5) gives
  // "?last_id=5&server_id=7&" and no body. Each field, the last one too, ends in "&".
  const char* body;
};

// Gives the builders the state they read besides their arguments: a chosen game server and a
// stored device id. Rows that expect server_id or udid depend on the values set here.
class ClientRequestsTest : public ClientFixture {
 protected:
  // The base SetUp runs first because the lines after it already use the client that the fixture
  // provides.
  void SetUp() override {
    ClientFixture::SetUp();
    // This id comes back as server_id=7 in the notices and chat rows, so changing it means
    // changing those expected addresses.
    server.set_id("7");
    server.set_url(kGameServer);
    server.set_name("Local");
    server.set_power(1);
    // Without this the base address would still be the account host, and the rows that expect
    // kGameServer would fail.
    client->setServerURL(kGameServer);
    // The client is handed a pointer to a fixture member, not to a local of SetUp, so the object
    // is still there when the test body runs.
    client->setSelectedServer(&server);
    // Read under the key "uuid" but sent as the field udid: both login rows expect udid=dev1.
    engine::SettingsStore::instance().setStringForKey("uuid", "dev1");
  }
  game::m_server server;
};

TEST_F(ClientRequestsTest, Builders) {
  const char* G = kGameServer;
  const char* A = kAccountHost;
  // Plain fields appear in name order, then lists, then maps. Map entries are ordered by key as
  // text, so the souls g5 and g12 come out as g12, g5. Lists keep the caller's order: {3, 1} gives
  // orders[]=3&orders[]=1&. Paired rows cover arguments that change the set of fields:
  // request_nowait(1, 7) sends just type=1&, while request_nowait(0, 7) adds task_type=7&. Text
  // placed in a path is percent-encoded, so "p/1 x" stays a single segment, p%2F1%20x.
  const RequestCase cases[] = {
      {"sync", [](Client& c) { c.request_sync(); }, kHttpGet, G, "/users/sync", ""},
      {"ranks has no ?", [](Client& c) { c.request_ranks(); }, kHttpGet, G, "/ranks", ""},
      {"rank view", [](Client& c) { c.request_rank_view(12); }, kHttpGet, G, "/ranks/12", ""},
      {"sieges npcs", [](Client& c) { c.request_sieges_npcs(3); }, kHttpGet, G, "/sieges/3", ""},
      {"need combats ends in ?", [](Client& c) { c.request_need_combats(); }, kHttpGet, G, "/combats/need?", ""},
      {"recharges", [](Client& c) { c.request_recharges(); }, kHttpGet, G, "/recharges?source=quelmora&", ""},
      {"siege rank", [](Client& c) { c.request_sieges_rank(2); }, kHttpGet, G, "/sieges/top?type=2&", ""},
      {"fight fragment list", [](Client& c) { c.request_get_fight_pskill_list({9001, 9002}); }, kHttpGet, G,
       "/fragments/list?frag_types[]=9001&frag_types[]=9002&", ""},
      {"fight fragment list, empty", [](Client& c) { c.request_get_fight_pskill_list({}); }, kHttpGet, G,
       "/fragments/list?", ""},
      {"another player", [](Client& c) { c.resquest_crusades_hero("p/1 x"); }, kHttpGet, G, "/users/p%2F1%20x", ""},
      {"server list", [](Client& c) { c.request_server_list(); }, kHttpGet, A, "/servers?source=quelmora&", ""},
      {"register", [](Client& c) { c.request_register("a@b.c", "d1"); }, kHttpPost, A, "/accounts",
       "email=a%40b.c&password=d1&password_confirmation=d1&source=quelmora&"},
      {"change password", [](Client& c) { c.request_change_password("e", "o", "n"); }, kHttpPost, A,
       "/accounts/change_password", "email=e&old_password=o&password=n&password_confirmation=n&"},
      {"alerts", [](Client& c) { c.request_alerts(); }, kHttpGet, A, "/alerts", ""},
      {"notices", [](Client& c) { c.request_notices(5); }, kHttpGet, A, "/notices?last_id=5&server_id=7&", ""},
      {"chat list", [](Client& c) { c.request_chat_list(); }, kHttpGet, A, "/chats?server_id=7&", ""},
      {"login", [](Client& c) { c.request_login("u", "ch", "t", "p"); }, kHttpPost, G, "/sessions",
       "channel=ch&productCode=p&source=quelmora&token=t&udid=dev1&userId=u&"},
      {"logout names its field method", [](Client& c) { c.request_logout(); }, kHttpPost, G, "/sessions",
       "method=_delete&"},
      {"reset name", [](Client& c) { c.request_reset_name("Zhao Yun"); }, kHttpPost, G, "/users/set_name",
       "name=Zhao%20Yun&prop_type=6071&"},
      {"login award", [](Client& c) { c.request_get_award(); }, kHttpPost, G, "/users/get_award", "a=1&"},
      {"gift code in the path", [](Client& c) { c.request_message_duihuan("AB&C"); }, kHttpPost, G, "/codes/AB%26C",
       "_method=delete&"},
      {"share", [](Client& c) { c.request_share(2); }, kHttpPost, G, "/users/share", "source=weixin&"},
      {"stage", [](Client& c) { c.request_tasks(102, false); }, kHttpPost, G, "/tasks", "task_type=102&"},
      {"sweep", [](Client& c) { c.request_tasks(102, true); }, kHttpPost, G, "/tasks", "task_type=102&type=1&"},
      {"nowait 1", [](Client& c) { c.request_nowait(1, 7); }, kHttpPost, G, "/tasks/nowait", "type=1&"},
      {"nowait 0", [](Client& c) { c.request_nowait(0, 7); }, kHttpPost, G, "/tasks/nowait", "task_type=7&type=0&"},
      {"line-up without old card", [](Client& c) { c.request_team_update_cards("c1", 2, ""); }, kHttpPost, G,
       "/teams/update_cards", "card_id=c1&position=2&"},
      {"line-up with old card", [](Client& c) { c.request_team_update_cards("c1", 2, "c0"); }, kHttpPost, G,
       "/teams/update_cards", "card_id=c1&old_card_id=c0&position=2&"},
      {"orders", [](Client& c) { c.request_team_update_orders({3, 1}); }, kHttpPost, G, "/teams/update_orders",
       "orders[]=3&orders[]=1&"},
      {"upgrade without souls", [](Client& c) { c.request_team_upgrade(1, {"h1", "h2"}, {}); }, kHttpPost, G,
       "/teams/upgrade", "type=1&cards[]=h1&cards[]=h2&"},
      {"upgrade with souls", [](Client& c) { c.request_team_upgrade(1, {"h1"}, {{"g5", 2}, {"g12", 1}}); },
       kHttpPost, G, "/teams/upgrade",
       "type=1&cards[]=h1&card_ghosts[][id]=g12&card_ghosts[][num]=1&card_ghosts[][id]=g5&card_ghosts[][num]=2&"},
      {"skill upgrade", [](Client& c) { c.request_skill_update("s1", {"s2"}); }, kHttpPost, G, "/skills/s1",
       "_method=put&skills[]=s2&"},
      {"hero update with gold", [](Client& c) { c.request_hero_update("h1", 2, true); }, kHttpPost, G, "/cards/h1",
       "_method=put&type=2&use_gold=1&"},
      {"hero break", [](Client& c) { c.request_hero_break("g1", "h1"); }, kHttpPost, G, "/card_ghosts/g1",
       "_method=delete&card_id=h1&type=1&"},
      {"hero recruit", [](Client& c) { c.request_hero_recruit("g1", 28); }, kHttpPost, G, "/card_ghosts/g1",
       "_method=delete&card_type=28&type=0&"},
      {"apply change", [](Client& c) { c.request_hero_update_apply("h1"); }, kHttpPost, G, "/cards/h1/apply_change",
       "a=1&"},
      {"use prop", [](Client& c) { c.request_props_use(6014); }, kHttpPost, G, "/props/6014", "_method=delete&"},
      {"buy", [](Client& c) { c.request_buy_item(6014, 3); }, kHttpPost, G, "/stores", "num=3&prop_type=6014&"},
      {"order number", [](Client& c) { c.request_exchange_order_no("p1"); }, kHttpPost, G,
       "/recharges/generate_orderno", "product_id=p1&source=quelmora&"},
      {"rank without user", [](Client& c) { c.request_rank(3, nullptr); }, kHttpPost, G, "/ranks", "rank=3&"},
      {"rank with user", [](Client& c) { c.request_rank(3, "u9"); }, kHttpPost, G, "/ranks", "rank=3&user_id=u9&"},
      {"siege start", [](Client& c) { c.request_sieges_start(); }, kHttpPost, G, "/sieges", "a=1&"},
      {"mail put", [](Client& c) { c.request_messages_Put(44, 2); }, kHttpPost, G, "/messages/44",
       "_method=put&message_type=2&"},
      {"drop relation", [](Client& c) { c.request_relations_abandon("u9"); }, kHttpPost, G, "/relations/u9",
       "_method=delete&"},
      {"daily gift", [](Client& c) { c.get_daily_gift(4); }, kHttpPost, G, "/daily_tasks/get_award",
       "daily_task_type=4&"},
      {"chat list after", [](Client& c) { c.request_chat_list(9); }, kHttpGet, A, "/chats?last_id=9&server_id=7&", ""},
      {"verify", [](Client& c) { c.request_verify("e", "d"); }, kHttpPost, A, "/accounts/verify", "email=e&password=d&"},
      {"e-mail login", [](Client& c) { c.request_login("e", "d"); }, kHttpPost, G, "/sessions",
       "email=e&password=d&source=quelmora&udid=dev1&"},
      {"give up a hero", [](Client& c) { c.request_hero_destory("h1", "h2", 6068); }, kHttpPost, G, "/cards/h1",
       "_method=delete&card_id=h2&prop_type=6068&"},
      {"talent", [](Client& c) { c.request_skill_talent_update("h1", {"s1", "s2"}); }, kHttpPost, G, "/skills/talent",
       "card_id=h1&skills[]=s1&skills[]=s2&"},
      {"treasure with vip", [](Client& c) { c.request_props_treasures(2, true); }, kHttpPost, G, "/treasures",
       "type=2&use_vip=1&"},
      {"draw with gold", [](Client& c) { c.request_explorations(1, true); }, kHttpPost, G, "/explorations",
       "type=1&use_gold=1&"},
      {"recharge", [](Client& c) { c.request_recharge("p1", "r1"); }, kHttpPost, G, "/recharges",
       "product_id=p1&receipt=r1&source=quelmora&"},
      {"order number with device data", [](Client& c) { c.request_exchange_order_no_tunmar("p1", "ip", "mac", "im"); },
       kHttpPost, G, "/recharges/generate_orderno",
       "appversion=1.0.3&imei=im&ipaddress=ip&macaddress=mac&product_id=p1&source=quelmora&"},
      {"fragment robbery", [](Client& c) { c.request_fragment_get("u9", 9001); }, kHttpPost, G, "/fragments",
       "frag_type=9001&user_id=u9&"},
      {"fragment fight", [](Client& c) { c.request_pskill_fight(2); }, kHttpPost, G, "/fragments", "type=2&"},
      {"accept relation", [](Client& c) { c.request_relations_accep(5, 1); }, kHttpPost, G, "/relations/accept",
       "message_id=5&type=1&"},
      {"siege battle", [](Client& c) { c.request_sieges_fight(3); }, kHttpPost, G, "/sieges/battle", "type=3&"},
  };
  // All rows share one client and none of the requests is answered, so a row must not rely on a
  // reply to an earlier one.
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The count is taken per row because the request list keeps growing through the loop.
    size_t before = http.requests().size();
    c.build(*client);
    // Exactly one new request is required. This is an ASSERT because, if nothing was sent,
    // http.last() would not be this row's request and the checks below would compare the wrong
    // one.
    ASSERT_EQ(http.requests().size(), before + 1);
    EXPECT_EQ(http.last()->method, c.method);
    // The whole address is compared, query included, so a missing "?" or a stray field fails the
    // row. No form gives "/ranks", while an empty form gives "/combats/need?".
    EXPECT_EQ(http.last()->url, std::string(c.host) + c.url);
    EXPECT_EQ(http.last()->body, c.body);
    // The client must know the destination of the request it has just sent. Wrapping the host in
    // std::string compares the text; two bare character pointers would be compared by address.
    EXPECT_EQ(client->isAccountHostRequest(), std::string(c.host) == kAccountHost);
  }
}

// Not every builder treats an empty list this way: request_get_fight_pskill_list({}) in the table
// above still sends "/fragments/list?". The builders called here must stay silent.
TEST_F(ClientRequestsTest, EmptyListsSendNothing) {
  client->request_equip_sell(std::vector<std::string>{});
  client->request_team_update_orders({});
  // This call takes no list, so what it finds empty is state that the test has left as the fixture
  // set it up.
  client->request_fragment_player_list();
  // The list is checked as a whole, with no count taken beforehand, so this also requires that
  // SetUp sends no request.
  EXPECT_TRUE(http.requests().empty());
}

}  // namespace
