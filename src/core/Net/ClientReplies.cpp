// Reply handling of Client. Every reply is one envelope: the rewards in `presents` are applied
// first, then the typed reply named by the envelope's identifier is decoded, applied to the player
// record, the session container and the lists, and published under its message keys with the
// decoded reply as payload. Last, every envelope goes to the script function onNetResponse.
#include <cstring>
#include <unordered_map>

#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/ProtocolRecords.h"
#include "core/Record/gift_bag_data.h"
#include "core/Record/item_to_buy_data.h"
#include "core/Record/pskill_data.h"
#include "engine/base/Log.h"
#include "engine/script/LuaEngine.h"
#include "protobuf/MessageCodec.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"
#include "protobuf/login.pb.h"

namespace {

// ---- helpers -----------------------------------------------------------------------------------

template <class T>
void publish(MessageKey<T> key, const T* payload) {
  // T is deduced from both arguments, so a key paired with a reply of another type does not
  // compile. The callers below pass the address of a reply that lives on the stack of simple or
  // custom: a subscriber that needs it after this call has to copy it.
  MessageCenter::getInstance()->publish(key, payload);
}
// The overload for keys without a payload. A key declared MessageKey<void> fits here and carries
// nothing, so its subscribers read the new state from the player record or the container.
void publish(MessageKey<void> key) { MessageCenter::getInstance()->publish(key); }

// The functions below use the result without a null check, so the player record has to exist
// before the first reply is applied.
PlayerRecord* player() { return PlayerRecord::GetSingletonPtr(); }
DataContainer* container() { return DataContainer::getInstance(); }

// ---- state changes -----------------------------------------------------------------------------

void onServers(Client& client, const game::m_servers& r) {
  // A selection taken from the old list follows its server into the new one.
  const game::m_server* selected = client.getSelectedServer();
  // Compares pointers, not ids: only a selection that is an element of the current list is carried
  // over. One that was set from somewhere else, or none at all, leaves fromList false and is not
  // touched by the loop below.
  bool fromList = false;
  for (const game::m_server* s : client.getServers()) fromList = fromList || s == selected;
  // The id is copied out as a string before clearServers runs, because the selected entry belongs
  // to the list that is about to be cleared.
  std::string selectedId = fromList ? selected->id() : std::string();
  client.clearServers();
  for (const game::m_server& s : r.servers()) {
    // Each entry is a heap copy because r is a local of simple and is gone once the handler
    // returns. The list takes over the raw pointer.
    client.getServers().push_back(new game::m_server(s));
    // Points the selection at the new copy with the same id. Example: with "s2" selected and a new
    // list of s1, s2 and s3, the second copy becomes the selection. If no entry has the old id,
    // this line never runs and the selection stays as clearServers left it.
    if (fromList && s.id() == selectedId) client.setSelectedServer(client.getServers().back());
  }
}

void onCards(Client&, const game::m_cards_index& r) { records::addCards(*player(), r); }
void onGhosts(Client&, const game::m_card_ghosts_index& r) { records::addSouls(*player(), r); }
void onEquips(Client&, const game::m_equips_index& r) { records::replaceEquipment(*player(), r); }
void onSkills(Client&, const game::m_skills_index& r) { records::replaceSkills(*player(), r); }

// This reply carries its single reward in plain fields instead of a Gift message, so the parts are
// passed one by one. The last argument tells grant that the source is the login award.
void onLoginAward(Client&, const game::m_users_get_award& r) {
  records::grant(*player(), r.gift_type(), r.id(), r.num(), 1, records::Grant::LoginAward);
}

// Each gift goes to two places: into the player record, and into the container's gift data. Row
// 120 publishes no key, so nothing announces the change from here.
void onShare(Client&, const game::m_users_share& r) {
  for (const game::Gift& g : r.gifts()) {
    player()->addToRecord(g);
    container()->addGiftData(g.gift_type(), g.id(), g.num(), g.level());
  }
}

void onTasksIndex(Client&, const game::m_tasks_index& r) {
  DataContainer* c = container();
  // The clear has to stay ahead of all three loops, since each of them only adds entries. Placed
  // after a loop, it would drop what that loop had just stored.
  c->clearTaskAll();
  for (const game::Task& t : r.tasks()) c->addTask(t.task_type(), t.rank());
  for (const game::TaskCounter& t : r.counters()) c->addTaskCounter(t.task_type(), t.num());
  for (const game::TaskDrink& t : r.drinks()) c->addTaskDrink(t.stage(), t.num());
}

void onProps(Client&, const game::m_props_index& r) { records::replaceConsumables(*player(), r); }

void onFragments(Client&, const game::m_fragments_index& r) {
  // create comes before instance because the pointer is used unchecked on the next lines. The list
  // is then cleared and refilled, so fragments missing from the reply do not linger.
  pskill_data::create();
  pskill_data* list = pskill_data::instance();
  list->clearAll();
  for (const game::Fragment& f : r.fragments()) list->add_item(f.frag_type(), f.id(), f.num());
}

void onDraw(Client&, const game::m_explorations_create& r) {
  for (const game::CardGift& card : r.cards()) {
    // A card flagged as ghost is booked as souls, with its count. Any other card becomes exactly
    // one hero built from the draw, and its num is not read here.
    if (card.ghost())
      records::addSouls(*player(), card.id(), card.card_type(), card.num());
    else
      player()->AddPackHero(records::heroFromDraw(card));
  }
  // The gifts of a draw are booked as souls too, with the gift type standing where a ghost card
  // passes its card type.
  for (const game::Gift& g : r.gifts()) records::addSouls(*player(), g.id(), g.gift_type(), g.num());
}

void onStorePurchase(Client&, const game::m_stores_create& r) {
  // The prices come from the offers that onStoreIndex loaded, not from the reply. Without that
  // list there is nothing to price against and the handler returns early; simple still publishes
  // the purchase key.
  item_to_buy_data* store = item_to_buy_data::instance();
  if (!store) return;
  PlayerRecord* p = player();
  for (const game::Gift& g : r.gifts()) {
    for (int i = 0; i < store->get_num(); ++i) {
      const item_to_buy_item* offer = store->get_item(i);
      if (offer->gift_type != g.gift_type()) continue;
      p->addToRecord(g);
      // The field discount is used as the price of one piece, not as a percentage. Example: 3
      // pieces at a discount of 80 take 240, so 1000 gold becomes 760.
      p->setGoldNum(p->getGoldNum() - g.num() * offer->discount);
    }
  }
}

// Works for any list class with create, instance, clear and add_item, and any reply with items().
// The list is created before it is fetched, and cleared so that a later reply replaces the offers
// instead of adding to them.
template <class List, class Reply>
void fillOffers(const Reply& r) {
  List::create();
  List* list = List::instance();
  list->clear();
  for (const game::Item& item : r.items()) list->add_item(item.gift_type(), item.price(), item.discount(), item.off());
}

void onStoreIndex(Client&, const game::m_stores_index& r) {
  fillOffers<item_to_buy_data>(r);
  // Sorting comes last because it needs the filled list. The instance is used unchecked here, as
  // fillOffers has just created it. onPackages keeps the order of the reply.
  item_to_buy_data::instance()->SortBuyVec();
}

void onPackages(Client&, const game::m_packages_index& r) { fillOffers<gift_bag_data>(r); }

template <class Reply>
void addGifts(const Reply& r) {
  for (const game::Gift& g : r.gifts()) player()->addToRecord(g);
}

template <class Reply>
void clearQueueAndAddGifts(const Reply& r) {
  // The container is cleared before the gifts are added. stageResult does it the other way round
  // and grants its drops first, so the two orders should not be merged without checking both.
  container()->clearTest();
  addGifts(r);
}

// ---- replies with their own order of changes and keys ------------------------------------------

// 601: a stage fight or a sweep.
void stageResult(Client&, game::m_tasks_create& r) {
  PlayerRecord* p = player();
  DataContainer* c = container();
  // A reply without a battle counts as rank 0. Drops are granted from rank 1 upwards, so gifts
  // that come with rank 0 are not granted here.
  const int rank = r.has_battle() ? r.battle().rank() : 0;
  if (rank >= 1) {
    for (const game::Gift& g : r.gifts()) records::grant(*p, g, records::Grant::StageDrop);
  }
  const CDataManager* data = CDataManager::Instance();
  // The experience is looked up at the level held before any of it is added. Missing data or a
  // missing row for the level gives 0 instead of an error.
  const cPairItem* lordExp = data ? data->GetLordExp(p->getLevel()) : nullptr;
  const int exp = lordExp ? lordExp->value : 0;
  // The reply is not asked whether it was a sweep or how many fights it covered: both come from
  // the container and must still describe the request being answered. They are copied into locals
  // here, ahead of clearTest.
  const bool sweep = c->getIsLianZhan();
  const int n = sweep ? c->getLianNum() : 1;
  // Each fight costs one point, so a sweep of 5 takes 32 down to 27 in one step.
  p->setFightPowerNum(p->getFightPowerNum() - n);
  // Tested after the deduction, and only while the seconds are 0, so a value already set is not
  // overwritten. Example: one fight from 30 leaves 29 and sets 1800; one fight from 31 leaves 30
  // and sets nothing.
  if (p->getStrength_seconds() == 0 && p->getFightPowerNum() <= 29) p->setStrength_seconds(1800);
  c->clearTest();
  // Only a sweep adds experience here. It is added once per fight, always with the amount of the
  // starting level, even if the player rises a level midway: 5 fights at 40 are five calls of 40.
  if (sweep) {
    for (int i = 0; i < n; ++i) p->addPlayerExp(exp);
    publish(msgkey::kExpChanged);
  }
  // The result is stored before the key goes out, so a subscriber can read it from the container
  // as well as from the payload. It also comes after clearTest.
  c->setFightResultData(r);
  publish(msgkey::kStageResult, &r);
}

// 603: a meal; the strength rises between the two keys.
void meal(Client&, game::m_tasks_drink& r) {
  // The order matters to subscribers: at this key the record still holds the old strength, at the
  // next one the new. With 12 points, the first key sees 12 and the second 22.
  publish(msgkey::kMeal, &r);
  PlayerRecord* p = player();
  p->setFightPowerNum(p->getFightPowerNum() + 10);
  publish(msgkey::kPlayerChanged);
}

// 1402: a fragment fight spends one combat point.
void fragmentFight(Client&, game::m_fragments_create& r) {
  PlayerRecord* p = player();
  p->setPowerNUm(p->getPowerNUm() - 1);
  // Same pattern as in stageResult with its own limit: going from 12 to 11 sets 1800 if the
  // seconds are 0, going from 13 to 12 does not. The point is spent before either key, so
  // subscribers see the lower number.
  if (p->getCombat_seconds() == 0 && p->getPowerNUm() <= 11) p->setCombat_seconds(1800);
  publish(msgkey::kFragmentFight, &r);
  publish(msgkey::kPlayerChanged);
  // A gift whose type is 0 counts as no gift. The payload is the whole reply, so a subscriber has
  // to take the gift out of it.
  if (r.has_gift() && r.gift().gift_type() != 0) publish(msgkey::kFragmentGift, &r);
}

// Uses custom because one reply raises two keys, while simple publishes at most one. Neither key
// carries the reply, so the record must be updated first.
void sync(Client&, game::m_users_sync& r) {
  player()->setSessionData(r);
  publish(msgkey::kPlayerChanged);
  publish(msgkey::kGoldChanged);
}

void errorReply(Client& client, game::m_error& r) {
  client.logPorotobufError(r);
  publish(msgkey::kServerError, &r);
}

// ---- the table ---------------------------------------------------------------------------------

// Decodes data into a reply of type T; false (nothing changed) when it does not decode. `first`
// runs once the reply has decoded, before anything of it is applied (the envelope's rewards).
using First = void (*)(const game::m_message&);
using Handler = bool (*)(Client&, const game::m_message& envelope, First first);

// What a table row does with its key. Msg passes the decoded reply and Null passes nothing; the
// WhenOk forms do the same, but only for a reply whose ok is 1. The choice affects the key alone:
// the state change of a row runs before the ok test and regardless of it.
enum class Publish { Msg, Null, MsgWhenOk, NullWhenOk, None };

template <class T>
bool hasOk(const T& r, std::true_type) {
  // Only the value 1 counts as success; any other number, 0 included, holds the key back.
  return r.ok() == 1;
}
// Chosen for replies without an ok field, which count as successful. It has to be a separate
// overload, because a call of r.ok() would not compile for such a type.
template <class T>
bool hasOk(const T&, std::false_type) {
  return true;
}
// Detects at compile time whether a reply has ok(). The specialization below applies only if that
// call is valid for T; otherwise this general form answers false. Its base class then selects the
// matching hasOk overload.
template <class T, class = void>
struct HasOkField : std::false_type {};
template <class T>
struct HasOkField<T, decltype(void(std::declval<const T&>().ok()))> : std::true_type {};

// The default state change of simple, for rows that only publish.
template <class T>
void noChange(Client&, const T&) {}

// The key a row publishes fits the row: a key of the reply's own type for Msg and MsgWhenOk, a key
// of no payload for Null and NullWhenOk, none (the number 0) for None.
struct NoKey {};
// It has to be an object with static storage, since simple takes its key by reference as a
// template argument.
inline constexpr NoKey kNone{};

// Runs in the compiler only, through the static_assert in simple. A row such as Null with a key
// that carries a payload therefore fails to build instead of misbehaving when the reply arrives.
template <class T, Publish How, class K>
constexpr bool rowFits() {
  if (How == Publish::None) return std::is_same<K, NoKey>::value;
  if (How == Publish::Null || How == Publish::NullWhenOk) return std::is_same<K, MessageKey<void>>::value;
  return std::is_same<K, MessageKey<T>>::value;
}

// A reply with an optional state change followed by one key.
template <class T, const auto& Key, Publish How, void (*Change)(Client&, const T&) = noChange<T>>
bool simple(Client& client, const game::m_message& envelope, First first) {
  // Every row instantiates its own copy of this function, with key, mode and change fixed as
  // template arguments. That lets a row be stored as a plain function pointer of type Handler.
  static_assert(rowFits<T, How, std::decay_t<decltype(Key)>>(), "the row's key does not carry its reply");
  T reply;
  // Nothing has been touched yet at this point, so returning here leaves the player, the container
  // and the subscribers as they were.
  if (!MessageCodec::decode(envelope.data(), reply)) return false;
  first(envelope);
  Change(client, reply);
  // The branches must be if constexpr: the ones that do not fit the row are dropped for that
  // instantiation. With an ordinary if, a key without payload would also have to compile in the
  // call that passes &reply, and it does not.
  if constexpr (How == Publish::Msg) {
    publish(Key, &reply);
  } else if constexpr (How == Publish::Null) {
    publish(Key);
  } else if constexpr (How == Publish::MsgWhenOk) {
    if (hasOk(reply, HasOkField<T>())) publish(Key, &reply);
  } else if constexpr (How == Publish::NullWhenOk) {
    if (hasOk(reply, HasOkField<T>())) publish(Key);
  }
  // True means the reply decoded. It says nothing about ok, so a refused request also returns
  // true.
  return true;
}

// A reply that orders its own changes and keys.
template <class T, void (*Apply)(Client&, T&)>
bool custom(Client& client, const game::m_message& envelope, First first) {
  // The reply is handed on as a mutable reference. Unlike simple, no key is published here, so
  // Apply has to publish whatever its subscribers need.
  T reply;
  if (!MessageCodec::decode(envelope.data(), reply)) return false;
  first(envelope);
  Apply(client, reply);
  return true;
}

// These small functions give each change the exact signature that simple expects of its Change
// argument, which is why calls that would fit in a row have a name of their own.
void beat(Client&, const game::m_users_beat& r) { player()->setBeat(r.beat()); }
void session(Client&, const game::m_sessions_create& r) { player()->setSessionData(r); }
void trial(Client&, const game::m_trails_create& r) { player()->setSessionData(r); }
// The address for the push channel comes from the reply, so the channel can be opened only after
// request_wesocket has been answered.
void websocket(Client& client, const game::m_users_websocket& r) { client.openPushChannel(r.url()); }
void renowns(Client&, const game::m_renowns_index& r) { player()->setRenowns(r); }
void mailList(Client&, const game::m_messages_index& r) {
  container()->clearMessageData();
  container()->addMessageData(r);
}
void relations(Client&, const game::m_relations_index& r) {
  container()->clearrelationsData();
  container()->addRelationsUser(r);
}
void searchResults(Client&, const game::m_relations_search& r) {
  container()->clearAllFriead();
  container()->addAllFriead(r);
}
void mailGifts(Client&, const game::m_messages_update& r) { addGifts(r); }
void milestoneGifts(Client&, const game::m_milestones_get_award& r) { clearQueueAndAddGifts(r); }
void dailyGifts(Client&, const game::m_daily_tasks_get_award& r) { clearQueueAndAddGifts(r); }

// 1202: gifts, then 177, then 185.
void mailUpdate(Client& client, game::m_messages_update& r) {
  // The gifts are in the record before the first key goes out, so a subscriber that redraws the
  // player finds them there.
  mailGifts(client, r);
  publish(msgkey::kPlayerChanged);
  publish(msgkey::kMailUpdated, &r);
}

using namespace game;
// Short names that keep each table row on one line.
constexpr Publish M = Publish::Msg;
constexpr Publish N = Publish::Null;
constexpr Publish MO = Publish::MsgWhenOk;
constexpr Publish NO = Publish::NullWhenOk;

const std::unordered_map<int, Handler>& replyTable() {
  // Built on the first call and then shared by replyIdentifiers and applyMessage. An identifier
  // may appear once: of two rows with the same number the map would keep one, without a warning. A
  // reply with one key and at most one change fits simple; several keys, or changes between keys,
  // need custom.
  static const std::unordered_map<int, Handler> table = {
      {100, simple<m_account_verify, msgkey::kAccountVerified, M>},
      {101, simple<m_servers, msgkey::kServerList, N, onServers>},
      {102, simple<m_accounts, msgkey::kAccountCreated, M>},
      {103, simple<m_change_password, msgkey::kPasswordChanged, NO>},
      {104, simple<m_sessions_create, msgkey::kSessionCreated, M, session>},
      {105, simple<m_trails_create, msgkey::kTrialCreated, M, trial>},
      {106, simple<m_sessions_destroy, msgkey::kLogout, NO>},
      {107, simple<m_users_init, msgkey::kUserInit, M>},
      {108, simple<m_users_set_name, msgkey::kNameSet, NO>},
      {109, simple<m_cards_index, msgkey::kCardList, N, onCards>},
      {110, simple<m_card_ghosts_index, msgkey::kGhostList, N, onGhosts>},
      {111, simple<m_equips_index, msgkey::kEquipList, N, onEquips>},
      {112, simple<m_skills_index, msgkey::kSkillList, N, onSkills>},
      {113, simple<m_users_get_award, msgkey::kLoginAward, M, onLoginAward>},
      {114, simple<m_users_set_weibo, msgkey::kWeiboSet, MO>},
      {115, simple<m_users_beat, kNone, Publish::None, beat>},
      {116, simple<m_users_show, msgkey::kUserShow, M>},
      {117, custom<m_users_sync, sync>},
      {118, simple<m_users_invite, msgkey::kInvite, M>},
      {119, simple<m_users_notify, msgkey::kUserNotify, M>},
      {120, simple<m_users_share, kNone, Publish::None, onShare>},
      {121, simple<m_users_websocket, kNone, Publish::None, websocket>},
      {201, simple<m_teams_update_orders, msgkey::kLineUpOrders, M>},
      {202, simple<m_teams_update_cards, msgkey::kLineUpCards, MO>},
      {203, simple<m_teams_update_skills, msgkey::kLineUpSkills, M>},
      {204, simple<m_teams_update_equips, msgkey::kLineUpEquips, M>},
      {205, simple<m_teams_upgrade, msgkey::kTeamUpgrade, MO>},
      {206, simple<m_renowns_index, msgkey::kRenownList, M, renowns>},
      {301, simple<m_equips_update, msgkey::kEquipUpdated, M>},
      {302, simple<m_equips_destroy, msgkey::kEquipDestroyed, M>},
      {303, simple<m_equips_sold, msgkey::kEquipSold, MO>},
      {401, simple<m_skills_update, msgkey::kSkillUpdated, M>},
      {402, simple<m_skills_create, msgkey::kSkillCreated, M>},
      {403, simple<m_skills_talent, msgkey::kSkillTalentUpdated, M>},
      {501, simple<m_cards_destroy, msgkey::kCardDestroyed, M>},
      {502, simple<m_cards_update, msgkey::kCardUpdated, M>},
      {503, simple<m_card_ghosts_destroy, msgkey::kGhostDestroyed, M>},
      {504, simple<m_cards_apply_change, msgkey::kCardApplyChange, MO>},
      {601, custom<m_tasks_create, stageResult>},
      {602, simple<m_tasks_index, msgkey::kTaskList, M, onTasksIndex>},
      {603, custom<m_tasks_drink, meal>},
      {604, simple<m_tasks_nowait, msgkey::kTaskNoWait, M>},
      {701, simple<m_props_index, msgkey::kPropList, M, onProps>},
      {702, simple<m_props_destroy, msgkey::kPropUsed, M>},
      {703, simple<m_treasures_create, msgkey::kTreasureOpened, M>},
      {704, simple<m_gifts_create, msgkey::kGiftOpened, M>},
      {801, simple<m_fragments_index, msgkey::kFragmentList, M, onFragments>},
      {901, simple<m_explorations_create, msgkey::kExploration, M, onDraw>},
      {902, simple<m_explorations_index, msgkey::kExplorationList, M>},
      {1001, simple<m_ranks_index, msgkey::kRankList, M>},
      {1002, simple<m_ranks_show, msgkey::kRankShow, M>},
      {1003, simple<m_ranks_create, msgkey::kRankFight, M>},
      {1004, simple<m_ranks_exchange, msgkey::kRankExchange, M>},
      {1005, simple<m_ranks_gift, msgkey::kRankGift, M>},
      {1101, simple<m_sieges_top, msgkey::kSiegeTop, M>},
      {1102, simple<m_sieges_index, msgkey::kSiegeList, M>},
      {1103, simple<m_sieges_create, msgkey::kSiegeFight, MO>},
      {1104, simple<m_sieges_addition, msgkey::kSiegeAddition, M>},
      {1105, simple<m_sieges_award, msgkey::kSiegeAward, M>},
      {1106, simple<m_sieges_get_award, msgkey::kSiegeGetAward, M>},
      {1107, simple<m_sieges_show, msgkey::kSiegeShow, M>},
      {1108, simple<m_sieges_battle, msgkey::kSiegeBattle, M>},
      {1109, simple<m_sieges_extra, msgkey::kSiegeExtra, M>},
      {1110, simple<m_sieges_exchange_extra, msgkey::kSiegeExchangeExtra, M>},
      {1201, simple<m_messages_index, msgkey::kMailList, M, mailList>},
      {1202, custom<m_messages_update, mailUpdate>},
      {1203, simple<m_messages_create, msgkey::kMailSent, M>},
      {1204, simple<m_messages_destroy, msgkey::kMailDeleted, M>},
      {1301, simple<m_relations_index, msgkey::kRelationList, M, relations>},
      {1302, simple<m_relations_search, msgkey::kRelationSearch, M, searchResults>},
      {1303, simple<m_relations_create, msgkey::kRelationCreated, M>},
      {1304, simple<m_relations_accept, msgkey::kRelationAccepted, M>},
      {1305, simple<m_relations_destroy, msgkey::kRelationDeleted, M>},
      {1401, simple<m_fragments_list, msgkey::kFragmentTargets, M>},
      {1402, custom<m_fragments_create, fragmentFight>},
      {1501, simple<m_crusades_index, msgkey::kCrusadeList, M>},
      {1502, simple<m_crusades_create, msgkey::kCrusadeFight, M>},
      {1503, simple<m_crusades_top, msgkey::kCrusadeTop, M>},
      {1601, simple<m_stores_create, msgkey::kStorePurchase, M, onStorePurchase>},
      {1602, simple<m_stores_index, msgkey::kStoreList, M, onStoreIndex>},
      {1603, simple<m_packages_index, msgkey::kPackageList, M, onPackages>},
      {1604, simple<m_packages_create, msgkey::kPackagePurchase, M>},
      {1605, simple<m_recharges_index, msgkey::kRechargeList, M>},
      {1606, simple<m_recharges_create, msgkey::kRechargeDone, M>},
      {1607, simple<m_stores_buy_strength, msgkey::kStrengthBought, M>},
      {1608, simple<m_stores_buy_combat, msgkey::kCombatBought, M>},
      {1609, simple<m_recharges_generate_orderno, msgkey::kOrderNo, M>},
      {1610, simple<m_recharges_check, msgkey::kOrderVerify, M>},
      {1611, simple<m_recharges_cancel, msgkey::kOrderCancel, M>},
      {1612, simple<m_recharges_events, msgkey::kRechargeEvents, M>},
      {1613, simple<m_recharges_get_award, msgkey::kRechargeAward, M>},
      {1701, simple<m_alerts_index, msgkey::kAlertList, M>},
      {1702, simple<m_notices_index, msgkey::kNotices, M>},
      {1703, simple<m_chats_index, msgkey::kChatList, M>},
      {1704, simple<m_chats_create, msgkey::kChatSent, M>},
      {1801, simple<m_codes_destroy, msgkey::kGiftCode, M>},
      {1901, simple<m_strengths_need, msgkey::kStrengthNeed, M>},
      {1902, simple<m_strengths_create, msgkey::kStrengthCreated, M>},
      {1903, simple<m_combats_need, msgkey::kCombatNeed, M>},
      {1904, simple<m_combats_create, msgkey::kCombatCreated, M>},
      {3001, simple<m_feedbacks_create, msgkey::kFeedback, M>},
      {9999, custom<m_error, errorReply>},
      {21001, simple<m_milestones_index, msgkey::kMilestones, M>},
      {21002, simple<m_milestones_get_award, msgkey::kMilestoneAward, M, milestoneGifts>},
      {21003, simple<m_daily_tasks_index, msgkey::kDailyTasks, M>},
      {21004, simple<m_daily_tasks_get_award, msgkey::kDailyTaskAward, M, dailyGifts>},
  };
  return table;
}

// Hands the envelope to the script function onNetResponse(id, text, bytes): the text stops at the
// first zero byte, the table holds every byte as a number 0-255.
void forwardToScripts(int id, const std::string& data) {
  // Leaves quietly if the script engine is not Lua, or if its state is absent or already closed,
  // so replies can still be applied without scripts.
  if (!engine::ScriptEngineManager::instance().isLua()) return;
  engine::LuaEngine* lua = engine::LuaEngine::current();
  if (!lua || lua->isClosed()) return;
  // Lua's require loads a module once and afterwards returns the stored result, so running this
  // for every envelope does not reload it.
  lua->executeString("require \"netResponse\"");
  if (lua->pushGlobalFunction("onNetResponse")) {
    lua->pushNumber(id);
    // The length is measured up to the first zero byte. For the four bytes a, b, 0, c the text is
    // "ab" while the table below still has four numbers, so scripts must read binary replies from
    // the table.
    lua->pushString(data.c_str(), std::strlen(data.c_str()));
    std::vector<double> bytes;
    bytes.reserve(data.size());
    // The cast through unsigned char keeps high bytes positive: where char is signed, byte 0xFF
    // would otherwise arrive as -1 instead of 255.
    for (const char b : data) bytes.push_back(static_cast<unsigned char>(b));
    lua->pushNumberTable(bytes);
    // The 3 must match the number of values pushed above, and 0 means no result is taken back.
    lua->callFunction(3, 0);
  }
  lua->collectGarbage();
}

}  // namespace

std::vector<int> Client::replyIdentifiers() {
  std::vector<int> ids;
  // The map is unordered, so the identifiers come back in no particular order; a caller that needs
  // them sorted has to sort them.
  for (const auto& entry : replyTable()) ids.push_back(entry.first);
  return ids;
}

namespace {
// Has the signature of First, so it can be passed to the handlers as well as called directly. The
// envelope's identifier goes along with the rewards.
void applyPresents(const game::m_message& message) { player()->applyPresents(message.presents(), message.id()); }
}  // namespace

bool Client::applyMessage(const game::m_message& message) {
  // The envelope's rewards go with its typed reply: a reply that does not decode applies neither.
  const auto& table = replyTable();
  auto it = table.find(message.id());
  bool applied = true;
  // An identifier without a row is not a failure: its rewards are applied here, as no handler will
  // do it, and the result stays true. The scripts can still handle the reply.
  if (it == table.end()) {
    applyPresents(message);
  } else if (!it->second(*this, message, applyPresents)) {
    applied = false;
    // Replies 1702 and 1703, the notices and the chat list, fail without calling parseError, but
    // the result is false for them as well.
    if (message.id() != 1702 && message.id() != 1703) parseError();
  }
  // Runs after the change in the player record, so scripts see the new state. It also runs for a
  // reply that did not decode.
  forwardToScripts(message.id(), message.data());
  return applied;
}

void Client::parseMessage(const game::m_message& message) {
  // A reply fed without a request: whether it decoded is in the log.
  (void)applyMessage(message);
}
