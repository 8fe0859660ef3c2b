// The login road against zyn-server over loopback with the real HTTP and web-socket back ends:
// server list, session, the nine lists, sync, stage data and the push channel; then a server that
// goes away mid-way; and a request whose signature the server refuses.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "core/Common/GameReset.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/pskill_data.h"
#include "core/Record/item_to_buy_data.h"
#include "core/Record/gift_bag_data.h"
#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "protobuf/common.pb.h"
#include "protobuf/login.pb.h"
#include "tests/support/KeyRecorder.h"
#include "tests/support/LogSecretsCheck.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TempFolders.h"
#include "tools/server/LocalServer.h"
#include "tools/server/Seeds.h"
#include "tools/server/World.h"
#include "tools/server/PushServer.h"

namespace {

// Records the road's keys; the error replies' codes are kept as text.
class Keys : public tests::KeyRecorder {
 public:
  // The base class takes the list of keys first; describe is set afterwards, so it must be in
  // place before the first message goes out. The payload is an untyped pointer, and the cast to
  // m_error is made for kServerError alone. Every other key yields an empty text and its payload
  // is left untouched.
  explicit Keys(const std::vector<int>& keys) : tests::KeyRecorder(keys) {
    describe = [](int key, void* payload) {
      return key == msgkey::kServerError ? std::to_string(static_cast<game::m_error*>(payload)->error_code())
                                         : std::string();
    };
  }
  // Turns the text that describe stored for the last kServerError back into a number. An empty
  // text gives 0, because std::stoi throws on an empty string.
  int lastErrorCode() const {
    const std::string code = lastAbout(msgkey::kServerError);
    return code.empty() ? 0 : std::stoi(code);
  }
};

// kServerError and kNetFailure are listed beside the success keys so that a test can also assert
// that they did not arrive.
const std::vector<int> kRoadKeys = {
    msgkey::kServerList,   msgkey::kAccountVerified, msgkey::kAccountCreated, msgkey::kSessionCreated,
    msgkey::kCardList,     msgkey::kGhostList,       msgkey::kSkillList,      msgkey::kEquipList,
    msgkey::kPropList,     msgkey::kFragmentList,    msgkey::kPackageList,    msgkey::kStoreList,
    msgkey::kRenownList,   msgkey::kPlayerChanged,   msgkey::kGoldChanged,    msgkey::kTaskList,
    msgkey::kHintCampaign, msgkey::kHintMail,        msgkey::kServerError,    msgkey::kNetFailure};

// GoogleTest builds a new fixture object for each test, so each one has its own folders and
// server. Client and PlayerRecord are reached through singletons instead, which is why TearDown
// has to reset them.
class SessionRoad : public ::testing::Test {
 protected:
  // The order matters: the resource root is set before a resource is looked up, and the server
  // runs before its token and base URL are asked for. A failed ASSERT here makes GoogleTest skip
  // the test body but still run TearDown.
  void SetUp() override {
    engine::SettingsStore::discardUnflushed();
    const char* build = std::getenv("ZYN_BINARY_DIR");
    // Checked before use, since building a std::string from a null pointer is undefined.
    ASSERT_NE(build, nullptr);
    engine::FileUtils::instance().setResourceRoot(std::string(build) + "/");
    ASSERT_TRUE(engine::FileUtils::instance().isFileExist("res/partskill.bin")) << "resources not built";
    CDataManager::Create();
    ASSERT_TRUE(server.start());
    sdkToken = server.channelLogin(kUser);  // the channel's token for this user
    ASSERT_FALSE(sdkToken.empty());
    Client::setAccountHost(server.baseUrl());
    client = Client::getInstance();
  }
  // Runs after a test that has already stopped the server too, so stop() is called twice there.
  // The account host is cleared because it is set through a static call and would otherwise carry
  // over into the next test.
  void TearDown() override {
    GameReset::resetAll();
    server.stop();
    Client::setAccountHost("");
  }

  // Server list, then the session on the listed server.
  void signIn(Keys& keys) {
    // Each step waits for its reply before the next one uses the result: the server URL comes out
    // of the list, and the login goes to that URL. The counts must be exactly 1, so call this once
    // per recorder. A failed ASSERT leaves this helper, not the test that called it.
    client->request_server_list();
    ASSERT_TRUE(tests::pumpUntil([&] { return keys.count(msgkey::kServerList) == 1; }));
    ASSERT_EQ(client->getServers().size(), 1u);
    game::m_server* chosen = client->getServers()[0];
    client->setSelectedServer(chosen);
    client->setServerURL(chosen->url());
    client->request_login(kUser, "local", sdkToken, "product");
    ASSERT_TRUE(tests::pumpUntil([&] { return keys.count(msgkey::kSessionCreated) == 1; }));
    ASSERT_FALSE(PlayerRecord::GetSingletonPtr()->getToken().empty());
    client->setIsLogin(true);
  }

  // The nine list requests of the login road.
  void fetchLists(Keys& keys) {
    // These four lists are requested by path with no message body; the other five have request
    // methods of their own. All nine are sent before any reply is awaited.
    for (const char* path : {"/cards", "/card_ghosts", "/equips", "/skills"}) client->send(path, kHttpGet, nullptr);
    client->request_props_list();
    client->request_fragment_list();
    client->request_get_package_bag_list();
    client->request_get_item_to_buy_list();
    client->request_renowns();
    // The replies may come in any order. A list that arrives twice before the others are in keeps
    // the condition false, so the wait fails on a duplicate as well as on a missing reply.
    ASSERT_TRUE(tests::pumpUntil([&] {
      for (int k : std::initializer_list<int>{msgkey::kCardList, msgkey::kGhostList, msgkey::kSkillList,
                                              msgkey::kEquipList, msgkey::kPropList, msgkey::kFragmentList,
                                              msgkey::kPackageList, msgkey::kStoreList, msgkey::kRenownList})
        if (keys.count(k) != 1) return false;
      return true;
    }));
  }

  // The channel login, the session request and the read of the stored player must all name this
  // same user, or the comparison of holdings makes no sense.
  static constexpr const char* kUser = zyn_server::Seeds::kMidGame;
  std::string sdkToken;
  tests::TempFolders folders;
  // Declared after the folders, so it is destroyed before them.
  zyn_server::LocalServer server;
  Client* client = nullptr;
};

// Walks the whole road in one test, because each stage needs what the one before it left: the
// session, then the lists, then the push channel.
TEST_F(SessionRoad, SignInOpenTheSessionFetchTheListsAndHearThePushChannel) {
  tests::LogSecretsCheck logs;
  // Each sensitive value is handed to the check as soon as it is known: the digest before the
  // requests that carry it, the token and session id after sign-in.
  logs.addSecret(sdkToken);
  const std::string digest = "5f4dcc3b5aa765d61d8327deb882cf99";
  logs.addSecret(digest);
  Keys keys(kRoadKeys);

  client->request_register("a@b.c", digest);
  ASSERT_TRUE(tests::pumpUntil([&] { return keys.count(msgkey::kAccountCreated) == 1; }));
  client->request_verify("a@b.c", digest);
  ASSERT_TRUE(tests::pumpUntil([&] { return keys.count(msgkey::kAccountVerified) == 1; }));
  client->saveAccountData("a@b.c", digest);

  signIn(keys);
  PlayerRecord* player = PlayerRecord::GetSingletonPtr();
  const std::string token = player->getToken();
  logs.addSecret(token);
  EXPECT_FALSE(client->getSessionId().empty());
  logs.addSecret(client->getSessionId());

  fetchLists(keys);
  // The seeded mid-game player's holdings, as the server stores them.
  zyn_server::Player stored;
  // The expected counts come from the server's own record, so they follow the seed data. The
  // ASSERT inside the lambda returns from the lambda alone.
  server.world()->write([&](zyn_server::Transaction& tx) { ASSERT_TRUE(tx.loadByUser(kUser, stored)); });
  int placed = 0, weapons = 0, armour = 0;
  // A card with a position above 0 counts as placed; the rest must turn up among the pack heroes.
  for (const auto& c : stored.cards.cards()) placed += c.position() > 0 ? 1 : 0;
  for (const auto& e : stored.equips.equips()) {
    // Integer division groups the types by thousands: 2000 to 2999 are weapons and 3000 to 3999
    // armour, so 2001 / 1000 gives 2.
    weapons += e.equip_type() / 1000 == 2 ? 1 : 0;
    armour += e.equip_type() / 1000 == 3 ? 1 : 0;
  }
  EXPECT_EQ(player->GetHeroNum(), placed);
  EXPECT_EQ(player->GetPackHeroNum(), stored.cards.cards_size() - placed);
  EXPECT_EQ(player->getGhostList().size(), static_cast<size_t>(stored.ghosts.card_ghosts_size()));
  EXPECT_EQ(player->GetWeaponNum(), weapons);
  EXPECT_EQ(player->GetDefenceNum(), armour);
  EXPECT_EQ(player->GetSkillNum(), stored.skills.skills_size());
  EXPECT_EQ(player->getConsumableList().size(), static_cast<size_t>(stored.props.props_size()));
  // A fixed number beside the computed one: two empty sides would also be equal, and this rules
  // that out.
  EXPECT_EQ(player->GetHeroNum(), 8);
  ASSERT_NE(player->GetHero(0), nullptr);
  EXPECT_NE(player->GetHero(0)->GetWeapon(), nullptr);  // the piece at equipment position 1 is worn
  EXPECT_GT(item_to_buy_data::instance()->get_num(), 0);
  EXPECT_EQ(pskill_data::instance()->items().size(), static_cast<size_t>(stored.fragments.fragments_size()));

  client->request_sync();
  client->request_tasks_index();
  ASSERT_TRUE(tests::pumpUntil(
      [&] { return keys.count(msgkey::kGoldChanged) == 1 && keys.count(msgkey::kTaskList) == 1; }));

  client->request_wesocket();
  // The registration has to be seen on the server before notify is called, otherwise there may be
  // no channel to deliver to.
  ASSERT_TRUE(tests::pumpUntil([&] { return server.push()->registered(player->getID()) == 1; }));
  EXPECT_EQ(server.notify(player->getID(), {1, 9, 12}), 1);
  ASSERT_TRUE(tests::pumpUntil([&] { return keys.count(msgkey::kHintCampaign) == 1; }));
  EXPECT_EQ(keys.count(msgkey::kHintMail), 1);
  std::vector<int> notices;
  // Keeps just the two hint keys, in the order they were recorded, so other messages in between
  // don't disturb the comparison.
  for (int k : keys.keys())
    if (k == msgkey::kHintCampaign || k == msgkey::kHintMail) notices.push_back(k);
  EXPECT_EQ(notices, (std::vector<int>{msgkey::kHintMail, msgkey::kHintCampaign}));

  // The server closes the channel: the client lets the socket go and hears nothing more.
  server.push()->closeAll();
  ASSERT_TRUE(tests::pumpUntil([&] { return client->getPushSocket() == nullptr; }));
  EXPECT_EQ(server.notify(player->getID(), {1}), 0);

  EXPECT_EQ(server.rejectedRequests(), 0);
  EXPECT_EQ(keys.count(msgkey::kServerError), 0);
  EXPECT_EQ(keys.count(msgkey::kNetFailure), 0);
  // Shows that request lines do reach the captured log, so the check below isn't passing on an
  // empty one.
  EXPECT_TRUE(logs.contains("send request to url : " + server.baseUrl() + "/cards"));
  EXPECT_TRUE(logs.clean());
}

TEST_F(SessionRoad, ServerGoneMidWayReportsTheFailureAndKeepsTheRecord) {
  Keys keys(kRoadKeys);
  signIn(keys);
  fetchLists(keys);
  PlayerRecord* player = PlayerRecord::GetSingletonPtr();
  // Taken before the server stops, to be compared once both requests have failed.
  const int heroes = player->GetHeroNum(), weapons = player->GetWeaponNum(), skills = player->GetSkillNum();

  server.stop();
  client->request_sync();
  ASSERT_TRUE(tests::pumpUntil([&] { return keys.count(msgkey::kNetFailure) == 1; }));
  client->request_server_list();  // the account host is gone too, but it reports nothing
  // No key announces the end of this request, so the test waits until the HTTP client has nothing
  // pending. Checking the count earlier could miss a late second failure.
  ASSERT_TRUE(tests::pumpUntil([&] { return engine::HttpClient::getInstance()->pendingCount() == 0; }));
  EXPECT_EQ(keys.count(msgkey::kNetFailure), 1);
  EXPECT_EQ(player->GetHeroNum(), heroes);
  EXPECT_EQ(player->GetWeaponNum(), weapons);
  EXPECT_EQ(player->GetSkillNum(), skills);
  EXPECT_FALSE(player->getToken().empty());
}

TEST_F(SessionRoad, ServerRefusesAReusedOrForgedSignature) {
  Keys keys(kRoadKeys);
  signIn(keys);
  PlayerRecord* player = PlayerRecord::GetSingletonPtr();
  client->request_sync();
  // A sync that succeeds comes first, which shows the session is accepted before the counter and
  // the token are changed.
  ASSERT_TRUE(tests::pumpUntil([&] { return keys.count(msgkey::kGoldChanged) == 1; }));

  player->setBeat(0);  // the next request reuses counter 1
  client->request_sync();
  ASSERT_TRUE(tests::pumpUntil([&] { return keys.count(msgkey::kServerError) == 1; }));
  EXPECT_EQ(keys.lastErrorCode(), 9991);  // the session is over: log in again

  player->setToken("forged");
  client->request_sync();
  ASSERT_TRUE(tests::pumpUntil([&] { return keys.count(msgkey::kServerError) == 2; }));
  EXPECT_EQ(keys.lastErrorCode(), 9991);
  EXPECT_EQ(server.rejectedRequests(), 2);
  // Still the one from the first sync: neither refused request changed the gold.
  EXPECT_EQ(keys.count(msgkey::kGoldChanged), 1);
}

}  // namespace
