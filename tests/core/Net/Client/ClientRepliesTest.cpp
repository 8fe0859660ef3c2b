// Reply dispatch: every reply identifier with a valid typed reply publishes its keys in order with
// the decoded reply (or null) as payload; the record changes of the replies that carry state;
// malformed envelopes and typed replies publish nothing.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "ClientFixture.h"
#include "core/Common/GameReset.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Consumable.h"
#include "core/Record/Ghost.h"
#include "core/Record/Helper.h"
#include "core/Record/Hero.h"
#include "core/Record/Skill.h"
#include "core/Record/Weapon.h"
#include "core/Record/item_to_buy_data.h"
#include "core/Record/pskill_data.h"
#include "engine/storage/FileUtils.h"
#include "engine/testing/LogCapture.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"
#include "protobuf/login.pb.h"

using namespace client_test;
namespace pb = google::protobuf;

namespace {

// Every key any reply publishes, plus the failure key.
const std::vector<int> kAllKeys(std::begin(msgkey::kReplyKeys), std::end(msgkey::kReplyKeys));

// A key expected with a null payload.
constexpr int nullPayload(int key) { return -key; }

// Sets every required field, at any depth, to its declared default; fields named "ok" to 1.
void fillRequired(pb::Message& m) {
  // Descriptor and reflection let one routine fill a reply of any type, so the table below needs
  // only message names.
  const pb::Descriptor* d = m.GetDescriptor();
  const pb::Reflection* r = m.GetReflection();
  for (int i = 0; i < d->field_count(); ++i) {
    const pb::FieldDescriptor* f = d->field(i);
    // Optional and repeated fields stay absent: a filled reply has empty lists, and keys that
    // depend on an optional part are not published for it.
    if (!f->is_required()) continue;
    switch (f->cpp_type()) {
      case pb::FieldDescriptor::CPPTYPE_INT32:
        // Setting a field to its own default still marks it as present, which is what a required
        // field needs to pass IsInitialized and to parse. An "ok" of 1 lets the replies that
        // publish on success do so.
        r->SetInt32(&m, f, f->name() == "ok" ? 1 : f->default_value_int32());
        break;
      case pb::FieldDescriptor::CPPTYPE_INT64: r->SetInt64(&m, f, f->default_value_int64()); break;
      case pb::FieldDescriptor::CPPTYPE_UINT32: r->SetUInt32(&m, f, f->default_value_uint32()); break;
      case pb::FieldDescriptor::CPPTYPE_UINT64: r->SetUInt64(&m, f, f->default_value_uint64()); break;
      case pb::FieldDescriptor::CPPTYPE_FLOAT: r->SetFloat(&m, f, f->default_value_float()); break;
      case pb::FieldDescriptor::CPPTYPE_DOUBLE: r->SetDouble(&m, f, f->default_value_double()); break;
      case pb::FieldDescriptor::CPPTYPE_BOOL: r->SetBool(&m, f, f->default_value_bool()); break;
      case pb::FieldDescriptor::CPPTYPE_ENUM: r->SetEnum(&m, f, f->default_value_enum()); break;
      case pb::FieldDescriptor::CPPTYPE_STRING: r->SetString(&m, f, f->default_value_string()); break;
      // MutableMessage creates the nested message and marks it as present; the recursion then
      // fills what that one requires.
      case pb::FieldDescriptor::CPPTYPE_MESSAGE: fillRequired(*r->MutableMessage(&m, f)); break;
    }
  }
}

// Builds an empty reply from its name without the "game." prefix, or gives null for a name the
// generated pool does not know, which the caller asserts on.
std::unique_ptr<pb::Message> newReply(const std::string& name) {
  const pb::Descriptor* d = pb::DescriptorPool::generated_pool()->FindMessageTypeByName("game." + name);
  if (!d) return nullptr;
  // The prototype stays with the factory; New makes a separate object, which the caller owns.
  return std::unique_ptr<pb::Message>(pb::MessageFactory::generated_factory()->GetPrototype(d)->New());
}

// Replies go in as envelopes given directly to parseMessage, so these tests cover decoding and
// dispatch without a request having been made. dispatch serializes a typed reply, while
// dispatchBytes takes raw data and so can also carry malformed bytes.
class ClientRepliesTest : public ClientFixture {
 protected:
  void dispatch(int id, const pb::Message& reply) { dispatchBytes(id, reply.SerializeAsString()); }
  void dispatchBytes(int id, const std::string& data) {
    game::m_message m;
    m.set_id(id);
    m.set_data(data);
    client->parseMessage(m);
  }
  PlayerRecord* player() { return PlayerRecord::GetSingletonPtr(); }
};

// One expected outcome per reply identifier. The message name is resolved at run time through
// newReply, so a misspelt one fails the test rather than the build.
struct ReplyRow {
  int id;
  const char* message;
  std::vector<int> keys;  // in order; nullPayload(key) is published with a null payload
  bool onlyWhenOk;
};

// Each row is built by name, filled, dispatched and compared with the recorded keys, then sent
// again with other values of "ok" where it has that field. At the end the identifiers covered are
// compared with the client's own list, so a new reply needs a row here.
TEST_F(ClientRepliesTest, EveryReplyPublishesItsKeysInOrder) {
  const ReplyRow rows[] = {
      {100, "m_account_verify", {msgkey::kAccountVerified}, false},
      {101, "m_servers", {nullPayload(msgkey::kServerList)}, false},
      {102, "m_accounts", {msgkey::kAccountCreated}, false},
      {103, "m_change_password", {nullPayload(msgkey::kPasswordChanged)}, true},
      {104, "m_sessions_create", {msgkey::kSessionCreated}, false},
      {105, "m_trails_create", {msgkey::kTrialCreated}, false},
      {106, "m_sessions_destroy", {nullPayload(msgkey::kLogout)}, true},
      {107, "m_users_init", {msgkey::kUserInit}, false},
      {108, "m_users_set_name", {nullPayload(msgkey::kNameSet)}, true},
      {109, "m_cards_index", {nullPayload(msgkey::kCardList)}, false},
      {110, "m_card_ghosts_index", {nullPayload(msgkey::kGhostList)}, false},
      {111, "m_equips_index", {nullPayload(msgkey::kEquipList)}, false},
      {112, "m_skills_index", {nullPayload(msgkey::kSkillList)}, false},
      {113, "m_users_get_award", {msgkey::kLoginAward}, false},
      {114, "m_users_set_weibo", {msgkey::kWeiboSet}, true},
      {115, "m_users_beat", {}, false},
      {116, "m_users_show", {msgkey::kUserShow}, false},
      {117, "m_users_sync", {nullPayload(msgkey::kPlayerChanged), nullPayload(msgkey::kGoldChanged)}, false},
      {118, "m_users_invite", {msgkey::kInvite}, false},
      {119, "m_users_notify", {msgkey::kUserNotify}, false},
      {120, "m_users_share", {}, false},
      {121, "m_users_websocket", {}, false},
      {201, "m_teams_update_orders", {msgkey::kLineUpOrders}, false},
      {202, "m_teams_update_cards", {msgkey::kLineUpCards}, true},
      {203, "m_teams_update_skills", {msgkey::kLineUpSkills}, false},
      {204, "m_teams_update_equips", {msgkey::kLineUpEquips}, false},
      {205, "m_teams_upgrade", {msgkey::kTeamUpgrade}, true},
      {206, "m_renowns_index", {msgkey::kRenownList}, false},
      {301, "m_equips_update", {msgkey::kEquipUpdated}, false},
      {302, "m_equips_destroy", {msgkey::kEquipDestroyed}, false},
      {303, "m_equips_sold", {msgkey::kEquipSold}, true},
      {401, "m_skills_update", {msgkey::kSkillUpdated}, false},
      {402, "m_skills_create", {msgkey::kSkillCreated}, false},
      {403, "m_skills_talent", {msgkey::kSkillUpdated}, false},
      {501, "m_cards_destroy", {msgkey::kCardDestroyed}, false},
      {502, "m_cards_update", {msgkey::kCardUpdated}, false},
      {503, "m_card_ghosts_destroy", {msgkey::kGhostDestroyed}, false},
      {504, "m_cards_apply_change", {msgkey::kCardApplyChange}, true},
      {601, "m_tasks_create", {msgkey::kStageResult}, false},
      {602, "m_tasks_index", {msgkey::kTaskList}, false},
      {603, "m_tasks_drink", {msgkey::kMeal, nullPayload(msgkey::kPlayerChanged)}, false},
      {604, "m_tasks_nowait", {msgkey::kTaskNoWait}, false},
      {701, "m_props_index", {msgkey::kPropList}, false},
      {702, "m_props_destroy", {msgkey::kPropUsed}, false},
      {703, "m_treasures_create", {msgkey::kTreasureOpened}, false},
      {704, "m_gifts_create", {msgkey::kGiftOpened}, false},
      {801, "m_fragments_index", {msgkey::kFragmentList}, false},
      {901, "m_explorations_create", {msgkey::kExploration}, false},
      {902, "m_explorations_index", {msgkey::kExplorationList}, false},
      {1001, "m_ranks_index", {msgkey::kRankList}, false},
      {1002, "m_ranks_show", {msgkey::kRankShow}, false},
      {1003, "m_ranks_create", {msgkey::kRankFight}, false},
      {1004, "m_ranks_exchange", {msgkey::kRankExchange}, false},
      {1005, "m_ranks_gift", {msgkey::kRankGift}, false},
      {1101, "m_sieges_top", {msgkey::kSiegeTop}, false},
      {1102, "m_sieges_index", {msgkey::kSiegeList}, false},
      {1103, "m_sieges_create", {msgkey::kSiegeFight}, true},
      {1104, "m_sieges_addition", {msgkey::kSiegeAddition}, false},
      {1105, "m_sieges_award", {msgkey::kSiegeAward}, false},
      {1106, "m_sieges_get_award", {msgkey::kSiegeGetAward}, false},
      {1107, "m_sieges_show", {msgkey::kSiegeShow}, false},
      {1108, "m_sieges_battle", {msgkey::kSiegeBattle}, false},
      {1109, "m_sieges_extra", {msgkey::kSiegeExtra}, false},
      {1110, "m_sieges_exchange_extra", {msgkey::kSiegeExchangeExtra}, false},
      {1201, "m_messages_index", {msgkey::kMailList}, false},
      {1202, "m_messages_update", {nullPayload(msgkey::kPlayerChanged), msgkey::kMailUpdated}, false},
      {1203, "m_messages_create", {msgkey::kMailSent}, false},
      {1204, "m_messages_destroy", {msgkey::kMailDeleted}, false},
      {1301, "m_relations_index", {msgkey::kRelationList}, false},
      {1302, "m_relations_search", {msgkey::kRelationSearch}, false},
      {1303, "m_relations_create", {msgkey::kRelationCreated}, false},
      {1304, "m_relations_accept", {msgkey::kRelationAccepted}, false},
      {1305, "m_relations_destroy", {msgkey::kRelationDeleted}, false},
      {1401, "m_fragments_list", {msgkey::kFragmentTargets}, false},
      {1402, "m_fragments_create", {msgkey::kFragmentFight, nullPayload(msgkey::kPlayerChanged)}, false},
      {1501, "m_crusades_index", {msgkey::kCrusadeList}, false},
      {1502, "m_crusades_create", {msgkey::kCrusadeFight}, false},
      {1503, "m_crusades_top", {msgkey::kCrusadeTop}, false},
      {1601, "m_stores_create", {msgkey::kStorePurchase}, false},
      {1602, "m_stores_index", {msgkey::kStoreList}, false},
      {1603, "m_packages_index", {msgkey::kPackageList}, false},
      {1604, "m_packages_create", {msgkey::kPackagePurchase}, false},
      {1605, "m_recharges_index", {msgkey::kRechargeList}, false},
      {1606, "m_recharges_create", {msgkey::kRechargeDone}, false},
      {1607, "m_stores_buy_strength", {msgkey::kStrengthBought}, false},
      {1608, "m_stores_buy_combat", {msgkey::kCombatBought}, false},
      {1609, "m_recharges_generate_orderno", {msgkey::kOrderNo}, false},
      {1610, "m_recharges_check", {msgkey::kOrderVerify}, false},
      {1611, "m_recharges_cancel", {msgkey::kOrderCancel}, false},
      {1612, "m_recharges_events", {msgkey::kRechargeEvents}, false},
      {1613, "m_recharges_get_award", {msgkey::kRechargeAward}, false},
      {1701, "m_alerts_index", {msgkey::kAlertList}, false},
      {1702, "m_notices_index", {msgkey::kNotices}, false},
      {1703, "m_chats_index", {msgkey::kChatList}, false},
      {1704, "m_chats_create", {msgkey::kChatSent}, false},
      {1801, "m_codes_destroy", {msgkey::kGiftCode}, false},
      {1901, "m_strengths_need", {msgkey::kStrengthNeed}, false},
      {1902, "m_strengths_create", {msgkey::kStrengthCreated}, false},
      {1903, "m_combats_need", {msgkey::kCombatNeed}, false},
      {1904, "m_combats_create", {msgkey::kCombatCreated}, false},
      {3001, "m_feedbacks_create", {msgkey::kFeedback}, false},
      {9999, "m_error", {msgkey::kServerError}, false},
      {21001, "m_milestones_index", {msgkey::kMilestones}, false},
      {21002, "m_milestones_get_award", {msgkey::kMilestoneAward}, false},
      {21003, "m_daily_tasks_index", {msgkey::kDailyTasks}, false},
      {21004, "m_daily_tasks_get_award", {msgkey::kDailyTaskAward}, false},
  };
  std::vector<int> covered;
  for (const ReplyRow& row : rows) {
    SCOPED_TRACE(row.id);
    covered.push_back(row.id);
    std::unique_ptr<pb::Message> reply = newReply(row.message);
    ASSERT_NE(reply, nullptr) << row.message;
    // Without this a reply with required fields would not parse on the other side, and its row
    // would record no keys.
    fillRequired(*reply);
    ASSERT_TRUE(reply->IsInitialized());

    // A new recorder for each row, so entries of an earlier reply cannot be counted here.
    tests::KeyRecorder log(kAllKeys);
    // Takes the type name as text when the key is recorded, because the decoded reply may be gone
    // by the time the entries are compared. The cast relies on the payload pointer being that of a
    // generated message.
    log.describe = [](int, void* payload) { return static_cast<pb::Message*>(payload)->GetTypeName(); };
    dispatch(row.id, *reply);
    // The count must stop the row when it differs, since the loop below indexes the entries by the
    // row's keys.
    ASSERT_EQ(log.entries.size(), row.keys.size());
    for (size_t i = 0; i < row.keys.size(); ++i) {
      // The sign carries the payload expectation and the absolute value the key: kServerList is
      // 101, so nullPayload makes it -101, abs gives 101 back, and the negative sign asks for a
      // null payload. This works only while every key is positive.
      EXPECT_EQ(log.entries[i].key, std::abs(row.keys[i]));
      if (row.keys[i] < 0) {
        EXPECT_EQ(log.entries[i].payload, nullptr);
      } else {
        EXPECT_EQ(log.entries[i].about, "game." + std::string(row.message));
      }
    }

    // "Only when ok is 1": any other value publishes nothing. The replies whose only field is ok
    // without that condition publish whatever it holds.
    const pb::FieldDescriptor* ok = reply->GetDescriptor()->FindFieldByName("ok");
    // A row that claims the condition must name a reply that has the field; otherwise the check
    // below would be passed over without a word.
    if (row.onlyWhenOk) {
      ASSERT_NE(ok, nullptr);
    }
    // SetInt32 may be used only on an int32 field, so an "ok" of another type is left out.
    if (ok && ok->cpp_type() == pb::FieldDescriptor::CPPTYPE_INT32) {
      // Both sides of 1 are tried, and a negative value, so a test for "not zero" or "positive" in
      // the client would fail here. The other fields keep the values they were filled with.
      for (int value : {0, 2, -1, 255}) {
        SCOPED_TRACE(testing::Message() << "ok " << value);
        reply->GetReflection()->SetInt32(reply.get(), ok, value);
        tests::KeyRecorder again(kAllKeys);
        dispatch(row.id, *reply);
        EXPECT_EQ(again.entries.size(), row.onlyWhenOk ? 0u : row.keys.size());
      }
    }
  }
  // The table and the client may list the identifiers in different orders, so both are sorted
  // first. They are compared as lists and not as sets: an identifier missing, extra or given twice
  // on one side fails.
  std::vector<int> known = Client::replyIdentifiers();
  std::sort(known.begin(), known.end());
  std::sort(covered.begin(), covered.end());
  EXPECT_EQ(known, covered);
}

// The numbers screens and scripts know the reply keys by, as the reply table gives them.
TEST(ReplyKeys, HaveTheNumbersTheirSubscribersUse) {
  // A key's number need not be the identifier of the reply that publishes it: reply 102 publishes
  // kAccountCreated, which is 103, while kAccountVerified, published by reply 100, is 102.
  // Renumbering a key to match its reply would break subscribers that use the plain number.
  const std::pair<int, int> keys[] = {
      {msgkey::kServerList, 101},      {msgkey::kAccountVerified, 102}, {msgkey::kAccountCreated, 103},
      {msgkey::kPasswordChanged, 104}, {msgkey::kSessionCreated, 105},  {msgkey::kLogout, 106},
      {msgkey::kTrialCreated, 107},    {msgkey::kUserInit, 108},        {msgkey::kNameSet, 109},
      {msgkey::kCardList, 110},        {msgkey::kGhostList, 111},       {msgkey::kSkillList, 112},
      {msgkey::kEquipList, 113},       {msgkey::kLoginAward, 134},      {msgkey::kWeiboSet, 190},
      {msgkey::kUserShow, 150},        {msgkey::kPlayerChanged, 177},   {msgkey::kGoldChanged, 187},
      {msgkey::kInvite, 209},          {msgkey::kUserNotify, 194},      {msgkey::kLineUpOrders, 131},
      {msgkey::kLineUpCards, 114},     {msgkey::kLineUpSkills, 115},    {msgkey::kLineUpEquips, 116},
      {msgkey::kTeamUpgrade, 124},     {msgkey::kRenownList, 166},      {msgkey::kEquipUpdated, 117},
      {msgkey::kEquipDestroyed, 301},  {msgkey::kEquipSold, 121},       {msgkey::kSkillUpdated, 122},
      {msgkey::kSkillCreated, 159},    {msgkey::kCardDestroyed, 126},   {msgkey::kCardUpdated, 127},
      {msgkey::kGhostDestroyed, 129},  {msgkey::kCardApplyChange, 128}, {msgkey::kStageResult, 130},
      {msgkey::kExpChanged, 178},       {msgkey::kTaskList, 601},        {msgkey::kMeal, 181},
      {msgkey::kTaskNoWait, 604},      {msgkey::kPropList, 119},        {msgkey::kPropUsed, 123},
      {msgkey::kTreasureOpened, 155},  {msgkey::kGiftOpened, 156},      {msgkey::kFragmentList, 152},
      {msgkey::kExploration, 120},     {msgkey::kExplorationList, 167}, {msgkey::kRankList, 132},
      {msgkey::kRankShow, 182},        {msgkey::kRankFight, 133},       {msgkey::kRankExchange, 135},
      {msgkey::kRankGift, 136},        {msgkey::kSiegeTop, 138},        {msgkey::kSiegeList, 137},
      {msgkey::kSiegeFight, 139},      {msgkey::kSiegeAddition, 140},   {msgkey::kSiegeAward, 145},
      {msgkey::kSiegeGetAward, 146},   {msgkey::kSiegeShow, 141},       {msgkey::kSiegeBattle, 142},
      {msgkey::kSiegeExtra, 143},      {msgkey::kSiegeExchangeExtra, 144}, {msgkey::kMailList, 1301},
      {msgkey::kMailUpdated, 185},     {msgkey::kMailSent, 1303},       {msgkey::kMailDeleted, 1304},
      {msgkey::kRelationList, 1401},   {msgkey::kRelationSearch, 1402}, {msgkey::kRelationCreated, 1403},
      {msgkey::kRelationAccepted, 1404}, {msgkey::kRelationDeleted, 1305}, {msgkey::kFragmentTargets, 157},
      {msgkey::kFragmentFight, 154},   {msgkey::kFragmentGift, 186},    {msgkey::kCrusadeList, 147},
      {msgkey::kCrusadeFight, 148},    {msgkey::kCrusadeTop, 149},      {msgkey::kStorePurchase, 162},
      {msgkey::kStoreList, 161},       {msgkey::kPackageList, 160},     {msgkey::kPackagePurchase, 163},
      {msgkey::kRechargeList, 168},    {msgkey::kRechargeDone, 169},    {msgkey::kStrengthBought, 192},
      {msgkey::kCombatBought, 193},    {msgkey::kOrderNo, 174},         {msgkey::kOrderVerify, 175},
      {msgkey::kOrderCancel, 176},     {msgkey::kRechargeEvents, 212},  {msgkey::kRechargeAward, 213},
      {msgkey::kAlertList, 151},       {msgkey::kNotices, 1702},        {msgkey::kChatList, 164},
      {msgkey::kChatSent, 165},        {msgkey::kGiftCode, 210},        {msgkey::kStrengthNeed, 1901},
      {msgkey::kStrengthCreated, 1902}, {msgkey::kCombatNeed, 1903},    {msgkey::kCombatCreated, 1904},
      {msgkey::kFeedback, 3001},       {msgkey::kServerError, 9999},    {msgkey::kMilestones, 21001},
      {msgkey::kMilestoneAward, 21002}, {msgkey::kDailyTasks, 21003},   {msgkey::kDailyTaskAward, 21004},
  };
  // EXPECT rather than ASSERT, so one run reports each number that differs.
  for (const auto& [key, number] : keys) EXPECT_EQ(key, number);
}

// The bytes are broken at the wire level, so they fail to parse for every reply type, whatever its
// first field is. That lets one string serve all identifiers.
TEST_F(ClientRepliesTest, MalformedTypedRepliesPublishNothing) {
  const std::string truncated = "\x0a\x05\x61";  // a length that runs past the end
  for (int id : Client::replyIdentifiers()) {
    SCOPED_TRACE(id);
    // Captured anew for each identifier, so a line logged for one reply cannot satisfy the check
    // of the next.
    engine::testing::LogCapture logs;
    tests::KeyRecorder log(kAllKeys);
    dispatchBytes(id, truncated);
    EXPECT_TRUE(log.entries.empty());
    // Replies 1702 and 1703 are expected to drop malformed data without this line; the others must
    // log it.
    EXPECT_EQ(logs.hasLine("parse message error ."), id != 1702 && id != 1703);
  }
}

TEST_F(ClientRepliesTest, UnknownIdentifierChangesNothing) {
  // The 7 is a marker: it must still be there after the dispatch, showing that the record was left
  // alone.
  player()->setGoldNum(7);
  tests::KeyRecorder log(kAllKeys);
  engine::testing::LogCapture logs;
  dispatchBytes(4242, "anything");
  EXPECT_TRUE(log.entries.empty());
  // An unknown identifier is passed over and not reported as a decoding failure, unlike the
  // malformed replies above.
  EXPECT_FALSE(logs.contains("parse message error"));
  EXPECT_EQ(player()->getGoldNum(), 7);
}

TEST_F(ClientRepliesTest, ErrorReplyIsLoggedAndPublished) {
  game::m_error e;
  // This id is the identifier of the request that failed, here 601, and not the envelope's own,
  // which is 9999. It appears as net_id in the log line, after the error code 12.
  e.set_id(601);
  e.set_error_code(12);
  e.set_reason("no strength");
  engine::testing::LogCapture logs;
  tests::KeyRecorder log({msgkey::kServerError});
  log.describe = [](int, void* payload) {
    return std::to_string(static_cast<game::m_error*>(payload)->error_code());
  };
  dispatch(9999, e);
  EXPECT_TRUE(logs.hasLine("system error: 12, net_id:601, no strength"));
  ASSERT_EQ(log.keys(), std::vector<int>{msgkey::kServerError});
  EXPECT_EQ(log.entries[0].about, "12");
}

TEST_F(ClientRepliesTest, PresentsComeBeforeTheTypedReply) {
  // Reads the gold while the key is being published, which is the only way to tell whether the
  // presents were applied before or after it. A value of -1 at the end would mean the key never
  // came.
  struct Seen : engine::Ref {
    void on(void*) { gold = PlayerRecord::GetSingletonPtr()->getGoldNum(); }
    int gold = -1;
  } seen;
  // The observer is a local object and not a heap one, so it is marked as static before it is
  // registered.
  seen.setStaticInstance();
  MessageCenter::getInstance()->addObserver(&seen, int{msgkey::kUserNotify}, &Seen::on);

  // The presents travel on the envelope, beside the typed reply and not inside it, so the same two
  // can be attached to any identifier: 50 gold and a VIP level of 1.
  auto withPresents = [](int id, const pb::Message& reply) {
    game::m_message m;
    m.set_id(id);
    m.set_data(reply.SerializeAsString());
    game::Gift* gold = m.add_presents();
    gold->set_gift_type(21002);
    gold->set_num(50);
    game::Gift* vip = m.add_presents();
    vip->set_gift_type(21006);
    vip->set_level(1);
    return m;
  };
  // Set above the level 1 that the present brings, so that a plain overwrite would show.
  player()->setVipLevel(2);
  game::m_users_notify notify;
  fillRequired(notify);
  client->parseMessage(withPresents(119, notify));
  // Unregistered as soon as the dispatch is over: the message center must not keep an observer
  // that ends with this test.
  MessageCenter::getInstance()->removeAllObservers(&seen);
  EXPECT_EQ(seen.gold, 50);
  EXPECT_EQ(player()->getVipLevel(), 2);  // a lower VIP reward never lowers it
  // The 50 gold of a notify reply goes to the player only; this separate count moves for the
  // session reply below.
  EXPECT_EQ(DataContainer::getInstance()->getDaGold(), 0);

  game::m_sessions_create session;
  fillRequired(session);
  client->parseMessage(withPresents(104, session));
  EXPECT_EQ(DataContainer::getInstance()->getDaGold(), 50);  // the login gold of a session reply
}

TEST_F(ClientRepliesTest, ServerListIsReplaced) {
  // Two servers with identifiers "1" and "2" and addresses built from them, so an entry can be
  // recognised after the list has been replaced.
  game::m_servers list;
  list.set_version("1");
  for (const char* id : {"1", "2"}) {
    game::m_server* s = list.add_servers();
    s->set_id(id);
    s->set_url(std::string("http://s") + id);
    s->set_power(1);
    s->set_name(id);
  }
  dispatch(101, list);
  // The selection is a pointer to an entry of the client's current list, which the next dispatch
  // replaces.
  client->setSelectedServer(client->getServers()[0]);
  dispatch(101, list);
  // The selection follows its server into the new list instead of pointing at a deleted entry.
  ASSERT_NE(client->getSelectedServer(), nullptr);
  EXPECT_EQ(client->getSelectedServer(), client->getServers()[0]);
  EXPECT_EQ(client->getSelectedServer()->id(), "1");

  // The other case: the selected server "2" is taken out of the list before it is sent again, so
  // there is no entry to move the selection to.
  client->setSelectedServer(client->getServers()[1]);
  list.mutable_servers()->RemoveLast();
  dispatch(101, list);
  // One entry and not three: the new list takes the place of the old one and is not appended to
  // it.
  ASSERT_EQ(client->getServers().size(), 1u);
  EXPECT_EQ(client->getServers()[0]->url(), "http://s1");
  EXPECT_EQ(client->getSelectedServer(), nullptr);  // its server is gone from the list
}

TEST_F(ClientRepliesTest, SessionReplySetsTheToken) {
  game::m_sessions_create session;
  // Must come before the setters below, since it writes defaults into the required fields and
  // would wipe values set earlier.
  fillRequired(session);
  session.set_id("p1");
  session.set_token("tk");
  dispatch(104, session);
  EXPECT_EQ(player()->getToken(), "tk");
  EXPECT_EQ(player()->getID(), "p1");
}

TEST_F(ClientRepliesTest, BeatReplySetsTheCounter) {
  game::m_users_beat beat;
  beat.set_beat(41);
  dispatch(115, beat);
  // The record holds the value after the one received: 41 in the reply gives 42.
  EXPECT_EQ(player()->getBeat(), 42);
}

TEST_F(ClientRepliesTest, TaskIndexFillsTheStageData) {
  // One entry in each of the three lists, which end up in separate places: tasks, counters by task
  // type, and drinks.
  game::m_tasks_index r;
  r.set_seconds(0);
  auto* t = r.add_tasks();
  t->set_task_type(102);
  t->set_rank(2);
  auto* c = r.add_counters();
  c->set_task_type(102);
  c->set_num(3);
  auto* d = r.add_drinks();
  d->set_stage(101);
  d->set_num(1);
  // A task left from before. The single entry checked below has type 102, so the reply must
  // replace the stored tasks and not add to them.
  DataContainer::getInstance()->addTask(999, 1);
  dispatch(602, r);
  auto tasks = DataContainer::getInstance()->getTask();
  ASSERT_EQ(tasks.size(), 1u);
  EXPECT_EQ(tasks[0].task_type, 102);
  EXPECT_EQ(DataContainer::getInstance()->getTaskCounterByType(102), 3);
  EXPECT_EQ(DataContainer::getInstance()->getTaskDrink().size(), 1u);
}

TEST_F(ClientRepliesTest, MealPublishesBeforeStrengthRises) {
  // Notes the strength at each of the two keys, so the order of publishing and raising can be read
  // from the values.
  struct Seen : engine::Ref {
    void on(void*) { strength.push_back(PlayerRecord::GetSingletonPtr()->getFightPowerNum()); }
    std::vector<int> strength;
  } seen;
  seen.setStaticInstance();
  MessageCenter::getInstance()->addObserver(&seen, int{msgkey::kMeal}, &Seen::on);
  MessageCenter::getInstance()->addObserver(&seen, msgkey::kPlayerChanged, &Seen::on);
  // The observer is already listening here. Since exactly two values are expected, the setter must
  // publish neither key itself.
  player()->setFightPowerNum(5);
  game::m_tasks_drink r;
  r.set_ok(1);
  dispatch(603, r);
  MessageCenter::getInstance()->removeAllObservers(&seen);
  // The meal key is published while the strength is still 5, then 10 is added, and the
  // player-changed key sees 15. Raising the strength first would give 15 twice.
  EXPECT_EQ(seen.strength, (std::vector<int>{5, 15}));
}

TEST_F(ClientRepliesTest, FragmentFightSpendsACombatPoint) {
  // One fight takes the combat points from 12 to 11 and leaves the seconds counter at 1800.
  player()->setPowerNUm(12);
  game::m_fragments_create r;
  // Touching the battle marks it as present even though the rank is 0; that rank does not spare
  // the player the point.
  r.mutable_battle()->set_rank(0);
  tests::KeyRecorder log(kAllKeys);
  dispatch(1402, r);
  EXPECT_EQ(log.keys(), (std::vector<int>{msgkey::kFragmentFight, msgkey::kPlayerChanged}));
  EXPECT_EQ(player()->getPowerNUm(), 11);
  EXPECT_EQ(player()->getCombat_seconds(), 1800);

  // The same reply with a gift adds a third key after the two usual ones. The table of replies
  // does not list it for 1402, because a reply with only its required fields filled has no gift.
  r.mutable_gift()->set_gift_type(9001);
  tests::KeyRecorder withGift(kAllKeys);
  dispatch(1402, r);
  EXPECT_EQ(withGift.keys(),
            (std::vector<int>{msgkey::kFragmentFight, msgkey::kPlayerChanged, msgkey::kFragmentGift}));
}

TEST_F(ClientRepliesTest, WebsocketReplyWithoutAddressOpensNothing) {
  game::m_users_websocket r;
  // The address is present but empty, which must be treated as no address and not handed on to a
  // socket.
  r.set_url("");
  dispatch(121, r);
  EXPECT_EQ(client->getPushSocket(), nullptr);
}

// ---- replies that fill the record, against the shipped sample tables ------------------------------

class ClientRecordRepliesTest : public ClientRepliesTest {
 protected:
  // The base goes first, so its folders and client are ready before the tables are loaded.
  void SetUp() override {
    ClientRepliesTest::SetUp();
    // The environment variable wins over the directory compiled in, so the tests can run against
    // another build tree. Either is given without its trailing slash, which is added below.
    const char* build = std::getenv("ZYN_BINARY_DIR");
    if (!build) build = ZYN_TEST_BUILD_DIR;
    // Saved before it is changed, because the file utilities are one shared instance and later
    // tests need the old root. It is also set before the assertion below can fail, and TearDown
    // runs even then.
    oldRoot = engine::FileUtils::instance().getResourceRoot();
    engine::FileUtils::instance().setResourceRoot(std::string(build) + "/");
    // res/ is built with the tests: without it the build is broken, not this test's business to pass.
    ASSERT_TRUE(engine::FileUtils::instance().isFileExist("res/hero.bin")) << "no res/ under " << build;
    // Comes after the root is set and the sample data is known to be there; a failed assertion
    // above leaves SetUp and the test body is skipped.
    CDataManager::Create();
  }
  void TearDown() override {
    // The reset runs while the root still points at the sample tables; only then is the old root
    // put back. The base resets everything once more, so resetAll has to bear being called twice
    // in a row.
    GameReset::resetAll();
    engine::FileUtils::instance().setResourceRoot(oldRoot);
    ClientRepliesTest::TearDown();
  }
  std::string oldRoot;
};

TEST_F(ClientRecordRepliesTest, HeroesSoulsEquipmentSkillsAndConsumables) {
  // The card list comes first because the later parts lean on it: the weapon and the skill are
  // given to hero h1 by position, and the same pointer is used to see them taken away again.
  game::m_cards_index cards;
  auto addCard = [&](const char* id, int type, int position, int attack) {
    game::Card* c = cards.add_cards();
    // Fills what the type requires before the values that matter are set over it; the reverse
    // order would lose them.
    fillRequired(*c);
    c->set_id(id);
    c->set_card_type(type);
    c->set_position(position);
    c->set_orderable(position);
    c->set_attack(attack);
    c->set_level(3);
  };
  // Position 1 puts h1 in the line-up and position 0 puts h2 in the pack, so each of the two
  // counts below is 1.
  addCard("h1", 1, 1, 5);
  addCard("h2", 3, 0, 0);
  dispatch(109, cards);
  ASSERT_EQ(player()->GetHeroNum(), 1);
  ASSERT_EQ(player()->GetPackHeroNum(), 1);
  Hero* h1 = player()->getHeroByUniqueId("h1");
  ASSERT_NE(h1, nullptr);
  const cHeroItem* row = CDataManager::Instance()->GetHero(1);
  // The base attack is the table's value for hero type 1 plus the card's own 5, and that 5 can
  // also be read back separately.
  EXPECT_EQ(h1->GetBaseAttack(), row->attack + 5);
  EXPECT_EQ(h1->getAttAdd(), 5);
  EXPECT_EQ(h1->GetLevel(), 3);
  ASSERT_NE(h1->GetSkill(0), nullptr);
  // Slot 0 holds the skill the table gives this hero type; no skill reply has arrived yet.
  EXPECT_EQ(h1->GetSkill(0)->GetID(), row->skillId);

  game::m_card_ghosts_index ghosts;
  auto* g = ghosts.add_card_ghosts();
  g->set_id("g1");
  g->set_card_type(6);
  g->set_num(4);
  dispatch(110, ghosts);
  ASSERT_NE(player()->GetGhostByType(6), nullptr);
  EXPECT_EQ(player()->GetGhostByType(6)->getCount(), 4);

  game::m_equips_index equips;
  auto addEquip = [&](const char* id, int type, int position) {
    game::Equip* e = equips.add_equips();
    e->set_id(id);
    e->set_equip_type(type);
    e->set_position(position);
    e->set_level(2);
    e->set_value(0);
  };
  // The type decides the list: 2001 counts as a weapon and 3001 as defence. Position 0 means that
  // no hero wears the piece.
  addEquip("w1", 2001, 1);  // hero 1's weapon slot
  addEquip("a1", 3001, 0);
  addEquip("x1", 7001, 0);  // no such kind: skipped
  dispatch(111, equips);
  EXPECT_EQ(player()->GetWeaponNum(), 1);
  EXPECT_EQ(player()->GetDefenceNum(), 1);
  // The hero and the record share one object, so the hero must let go of it when the record drops
  // it.
  EXPECT_EQ(h1->GetWeapon(), player()->GetWeaponByUniqueId("w1"));
  // An empty list is a valid reply. It clears the record's weapons and also the slot of h1, which
  // would otherwise point at a piece that is no longer held.
  dispatch(111, game::m_equips_index());  // replaces: nothing left
  EXPECT_EQ(player()->GetWeaponNum(), 0);
  EXPECT_EQ(h1->GetWeapon(), nullptr);

  game::m_skills_index skills;
  game::Skill* s = skills.add_skills();
  s->set_id("s1");
  s->set_skill_type(1003);
  s->set_level(2);
  s->set_position(2);  // hero 1, learned slot 1
  s->set_exp(7);
  dispatch(112, skills);
  ASSERT_EQ(player()->GetSkillNum(), 1);
  EXPECT_EQ(h1->GetSkill(1), player()->getSkillByUniqueId("s1"));
  // Placed after the first skill list, so it records only the empty one, which must still publish
  // the list key.
  tests::KeyRecorder none(kAllKeys);
  dispatch(112, game::m_skills_index());
  EXPECT_EQ(player()->GetSkillNum(), 0);
  EXPECT_EQ(none.keys(), std::vector<int>{msgkey::kSkillList});

  game::m_props_index props;
  game::Prop* p = props.add_props();
  p->set_id("c1");
  p->set_prop_type(6001);
  p->set_num(3);
  dispatch(701, props);
  ASSERT_NE(player()->getConsumableByType(6001), nullptr);
  EXPECT_EQ(player()->getConsumableByType(6001)->getCount(), 3);
  // The reply gives type and number only; the value has to come from the consumables table.
  EXPECT_EQ(player()->getConsumableByType(6001)->getValue(), CDataManager::Instance()->GetConsumables(6001)->value);
  dispatch(701, game::m_props_index());
  EXPECT_EQ(player()->getConsumableByType(6001), nullptr);
}

TEST_F(ClientRecordRepliesTest, PiecesAndSkillsListedBeforeTheirHeroesAreWornOnceTheHeroesCome) {
  // The reverse of the order above: when the pieces and skills arrive there is no hero at position
  // 1, so their positions must be kept until the card list can use them.
  game::m_equips_index equips;
  game::Equip* e = equips.add_equips();
  e->set_id("w1");
  e->set_equip_type(2001);
  e->set_position(1);  // hero 1's weapon slot
  e->set_level(2);
  e->set_value(0);
  dispatch(111, equips);
  game::m_skills_index skills;
  game::Skill* s = skills.add_skills();
  s->set_id("s1");
  s->set_skill_type(1003);
  s->set_level(2);
  s->set_position(2);  // hero 1, learned slot 1
  s->set_exp(7);
  dispatch(112, skills);

  game::m_cards_index cards;
  game::Card* c = cards.add_cards();
  fillRequired(*c);
  c->set_id("h1");
  c->set_card_type(1);
  c->set_position(1);
  c->set_orderable(1);
  dispatch(109, cards);
  // Looked up only after the card list, since the hero does not exist before it. Both slots must
  // now be filled from the earlier replies, without those being sent again.
  Hero* h1 = player()->getHeroByUniqueId("h1");
  ASSERT_NE(h1, nullptr);
  EXPECT_EQ(h1->GetWeapon(), player()->GetWeaponByUniqueId("w1"));
  EXPECT_EQ(h1->GetSkill(1), player()->getSkillByUniqueId("s1"));
}

TEST_F(ClientRecordRepliesTest, StageResults) {
  DataContainer* c = DataContainer::getInstance();
  // A single fight costs one strength even when it is lost, 30 to 29, and sets the seconds counter
  // to 1800.
  player()->setFightPowerNum(30);
  game::m_tasks_create lost;
  // Rank 0 is a lost fight. The gift is put in all the same, so the test can see that it is held
  // back.
  lost.mutable_battle()->set_rank(0);
  game::Gift* gift = lost.add_gifts();
  gift->set_gift_type(2001);
  gift->set_id("w9");
  tests::KeyRecorder one(kAllKeys);
  dispatch(601, lost);
  EXPECT_EQ(one.keys(), std::vector<int>{msgkey::kStageResult});
  EXPECT_EQ(player()->GetWeaponNum(), 0);  // a lost fight adds no gift
  EXPECT_EQ(player()->getFightPowerNum(), 29);
  EXPECT_EQ(player()->getStrength_seconds(), 1800);

  // A copy, so the weapon gift w9 comes along. With rank 3 it is added this time, next to the
  // fragment added here.
  game::m_tasks_create won = lost;
  won.mutable_battle()->set_rank(3);
  game::Gift* frag = won.add_gifts();
  frag->set_gift_type(9001);
  frag->set_id("f1");
  frag->set_num(1);
  // Needed before the dispatch: the fragment gift ends up among this object's items and not in the
  // player record.
  pskill_data::create();
  dispatch(601, won);
  EXPECT_EQ(player()->GetWeaponNum(), 1);
  EXPECT_EQ(pskill_data::instance()->items().size(), 1u);

  // With this flag and a number of 5, one reply stands for five fights: strength goes from 20 to
  // 15 and the experience rises by five times the table's value.
  c->setIsLianZhan(true);
  c->setLianNum(5);
  player()->setFightPowerNum(20);
  // At the start of level 10, where five fights' experience raises no level (a level-up refills
  // the strength).
  player()->setLevel(10);
  player()->setExperienceNum(Helper::getAllLeveExpForPlayer(9));
  // Both numbers are read before the dispatch, while the level is still 10, since the value per
  // fight depends on the level.
  const int expBefore = player()->getExperienceNum();
  const int perFight = CDataManager::Instance()->GetLordExp(player()->getLevel())->value;
  tests::KeyRecorder sweep(kAllKeys);
  // The lost reply again: its rank of 0 keeps the gift away, but the experience of the sweep is
  // still counted.
  dispatch(601, lost);
  // The sweep publishes the experience key before the result, while the single lost fight above
  // published the result alone.
  EXPECT_EQ(sweep.keys(), (std::vector<int>{msgkey::kExpChanged, msgkey::kStageResult}));
  EXPECT_EQ(player()->getFightPowerNum(), 15);
  EXPECT_EQ(player()->getExperienceNum(), expBefore + 5 * perFight);
}

TEST_F(ClientRecordRepliesTest, RecruitmentMergesSoulsAndAddsWholeHeroes) {
  // Two souls of type 6 are held beforehand, so the 3 in the reply must add up to 5 in the same
  // entry.
  player()->addGhost(new Ghost("g1", 6, 2));
  game::m_explorations_create r;
  game::CardGift* soul = r.add_cards();
  soul->set_card_type(6);
  soul->set_num(3);
  // Told from the soul above by its ghost flag, set to false here: this one becomes a hero in the
  // pack and not a count of souls.
  game::CardGift* whole = r.add_cards();
  whole->set_card_type(9);
  whole->set_id("h9");
  whole->set_ghost(false);
  game::Gift* g = r.add_gifts();
  // A soul can also arrive as a gift. None of type 12 is held yet, so a new entry with a count of
  // 1 is made.
  g->set_gift_type(12);
  g->set_id("g12");
  g->set_num(1);
  dispatch(901, r);
  EXPECT_EQ(player()->GetGhostByType(6)->getCount(), 5);
  EXPECT_EQ(player()->GetGhostByType(12)->getCount(), 1);
  ASSERT_EQ(player()->GetPackHeroNum(), 1);
  Hero* h = player()->GetPackHero(0);
  EXPECT_EQ(h->GetUniqueId(), "h9");
  // The reply gives only type and identifier, so the level of 1 and an attack above 0 have to be
  // filled in by the record side.
  EXPECT_EQ(h->GetLevel(), 1);
  EXPECT_GT(h->GetBaseAttack(), 0);
}

TEST_F(ClientRecordRepliesTest, StorePurchaseChargesTheDiscountedPrice) {
  // The store list must be sent first: the purchase reply names goods and numbers but no price, so
  // the charge is worked out from what this list left behind.
  game::m_stores_index index;
  game::Item* item = index.add_items();
  item->set_gift_type(6014);
  item->set_price(20);
  item->set_discount(15);
  dispatch(1602, index);
  ASSERT_EQ(item_to_buy_data::instance()->get_num(), 1);
  player()->setGoldNum(100);
  game::m_stores_create bought;
  game::Gift* g = bought.add_gifts();
  g->set_gift_type(6014);
  g->set_id("c5");
  g->set_num(2);
  // Type 6999 was not in the store list; it must neither change the charge nor appear among the
  // consumables.
  game::Gift* unknown = bought.add_gifts();
  unknown->set_gift_type(6999);
  unknown->set_num(1);
  dispatch(1601, bought);
  // Two at the discounted 15 cost 30, which leaves 70 of 100. At the full price of 20 it would be
  // 60.
  EXPECT_EQ(player()->getGoldNum(), 70);
  EXPECT_EQ(player()->getConsumableByType(6014)->getCount(), 2);
  EXPECT_EQ(player()->getConsumableByType(6999), nullptr);
}

TEST_F(ClientRecordRepliesTest, LoginAwardGoesToTheListOfItsKind) {
  // The look-up gives null while nothing of the type is held, so that case is counted as 0.
  auto souls = [this] { return player()->GetGhostByType(6) ? player()->GetGhostByType(6)->getCount() : 0; };
  auto pouches = [this] {
    return player()->getConsumableByType(6014) ? player()->getConsumableByType(6014)->getCount() : 0;
  };
  // The count is a function and not a number because it has to be read after the dispatch.
  struct AwardCase {
    int giftType;
    std::function<int()> held;
    int expected;
  };
  // The cases share one record, so their order matters: the last expects 2 because the skill and
  // the horse from the earlier cases are still there and 8001 adds nothing. The awarded number of
  // 2 becomes a count for souls and pouches, but only one entry for the skill and the horse.
  const AwardCase cases[] = {
      {6, souls, 2},
      {1003, [this] { return player()->GetSkillNum(); }, 1},
      {4001, [this] { return player()->GetHorseNum(); }, 1},
      {6014, pouches, 2},
      {8001, [this] { return player()->GetSkillNum() + player()->GetHorseNum(); }, 2},  // a fighter: nothing
  };
  for (const AwardCase& c : cases) {
    SCOPED_TRACE(c.giftType);
    game::m_users_get_award r;
    r.set_gift_type(c.giftType);
    // A different identifier for each award, so no two of them can be taken for the same object.
    r.set_id("award-" + std::to_string(c.giftType));
    r.set_num(2);
    dispatch(113, r);
    EXPECT_EQ(c.held(), c.expected);
  }
}

TEST_F(ClientRecordRepliesTest, GiftRepliesAddToTheRecord) {
  DataContainer* c = DataContainer::getInstance();
  // Generic over the reply type, because the replies below have no common base that offers
  // add_gifts.
  auto withGift = [](auto& reply, int type, const char* id) {
    game::Gift* g = reply.add_gifts();
    g->set_gift_type(type);
    g->set_id(id);
    g->set_num(1);
  };

  game::m_messages_update mail;
  withGift(mail, 2001, "w1");
  tests::KeyRecorder mailKeys(kAllKeys);
  dispatch(1202, mail);
  EXPECT_EQ(player()->GetWeaponNum(), 1);
  // The player-changed key comes first, so a subscriber to the mail key finds the record already
  // announced as changed.
  EXPECT_EQ(mailKeys.keys(), (std::vector<int>{msgkey::kPlayerChanged, msgkey::kMailUpdated}));

  // Milestone and daily awards drop the queued pop-up keys before adding their gifts.
  c->addTest(msgkey::kLevelUp);
  game::m_milestones_get_award milestone;
  withGift(milestone, 3001, "a1");
  dispatch(21002, milestone);
  // A test id of 0 stands for an empty queue.
  EXPECT_EQ(c->getTestId(), 0);
  EXPECT_EQ(player()->GetDefenceNum(), 1);
  // Queued again, so the daily reply has to clear it by itself.
  c->addTest(msgkey::kLevelUp);
  game::m_daily_tasks_get_award daily;
  withGift(daily, 5001, "o1");
  dispatch(21004, daily);
  EXPECT_EQ(c->getTestId(), 0);
  EXPECT_EQ(player()->GetOrnamentNum(), 1);

  // A shared post's gifts reach the record and the pop-up data; no key.
  game::m_users_share share;
  withGift(share, 4001, "h1");
  tests::KeyRecorder shareKeys(kAllKeys);
  dispatch(120, share);
  EXPECT_EQ(player()->GetHorseNum(), 1);
  // Exactly one entry, the shared horse, although three other gifts reached the record earlier in
  // this test.
  ASSERT_EQ(c->getGiftData().size(), 1u);
  EXPECT_TRUE(shareKeys.entries.empty());
}

}  // namespace
