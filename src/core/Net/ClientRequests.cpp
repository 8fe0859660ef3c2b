// The request catalogue of Client: one builder per request the program sends. Builders fill a form,
// name the path and the method and hand both to send (game server) or sendLogin (account host).
// Text appended to a path is percent-encoded; the path is signed as sent.
#include "core/Net/Client.h"
#include "core/Net/RequestForms.h"
#include "core/Record/ItemKind.h"

#include "core/Common/Device_UUID.h"
#include "protobuf/login.pb.h"

namespace {

// Text is escaped here because fill inserts its argument as it is. The overload for numbers needs
// no escaping, since it yields only digits and perhaps a minus sign.
std::string segment(const std::string& text) { return RequestData::escape(text); }
std::string segment(int n) { return std::to_string(n); }

// A path of reqpath with its "*" segment replaced by the argument.
std::string fill(const char* pattern, const std::string& argument) {
  std::string path(pattern);
  path.replace(path.find('*'), 1, argument);
  return path;
}

// Turns numbers into the strings that addFields is given, in the same order: {3, 7} becomes "3",
// "7".
std::vector<std::string> decimals(const std::vector<int>& values) {
  std::vector<std::string> out;
  out.reserve(values.size());
  for (int v : values) out.push_back(std::to_string(v));
  return out;
}

}  // namespace

// ---- lists and state ---------------------------------------------------------------------------

void Client::request_shop_huodong() { send(reqpath::kRechargesEvents, kHttpGet, nullptr); }
// Like most reads here it has no form and passes nullptr. The path is the list of daily tasks; the
// rewards for them are fetched by get_daily_gift.
void Client::request_daily() { send(reqpath::kDailyTasks, kHttpGet, nullptr); }
// Asks for the milestones, not for the stage tasks, which are read by request_tasks_index.
void Client::request_task() { send(reqpath::kMilestones, kHttpGet, nullptr); }
// The reply carries the address with which the client opens its push channel.
void Client::request_wesocket() { send(reqpath::kUsersWebsocket, kHttpGet, nullptr); }
void Client::request_notify() { send(reqpath::kUsersNotify, kHttpGet, nullptr); }
void Client::request_sync() { send(reqpath::kUsersSync, kHttpGet, nullptr); }
void Client::request_explorations() { send(reqpath::kExplorations, kHttpGet, nullptr); }
// The same four paths that request_hero_list, request_ghost_list, request_equip_list and
// request_skill_list read. The vector is built once and lives until the program ends, so the
// reference may be kept. If one of those requests moves to another path, this list has to follow.
const std::vector<std::string>& Client::ownedListPaths() {
  static const std::vector<std::string> paths = {reqpath::kCards, reqpath::kCardGhosts, reqpath::kEquips,
                                                 reqpath::kSkills};
  return paths;
}

void Client::request_renowns() { send(reqpath::kRenowns, kHttpGet, nullptr); }
// Only reads the award list; request_sieges_get_award is the call that collects.
void Client::request_sieges_award_list() { send(reqpath::kSiegesAward, kHttpGet, nullptr); }
void Client::request_sieges_exchange_list() { send(reqpath::kSiegesExtra, kHttpGet, nullptr); }
// The number is part of the path, not a form field, and replaces the "*" of the pattern.
void Client::request_sieges_npcs(int n) { send(fill(reqpath::kSiegesId, segment(n)), kHttpGet, nullptr); }
void Client::request_sieges() { send(reqpath::kSieges, kHttpGet, nullptr); }
// Reads one entry by its number in the path, whereas request_ranks reads the whole list.
void Client::request_rank_view(int n) { send(fill(reqpath::kRanksId, segment(n)), kHttpGet, nullptr); }
void Client::request_ranks() { send(reqpath::kRanks, kHttpGet, nullptr); }
void Client::request_props_list() { send(reqpath::kProps, kHttpGet, nullptr); }
// Has to be answered before a purchase is made: onStorePurchase takes its prices from the list
// that this reply fills.
void Client::request_get_item_to_buy_list() { send(reqpath::kStores, kHttpGet, nullptr); }
void Client::request_get_package_bag_list() { send(reqpath::kPackages, kHttpGet, nullptr); }
void Client::request_fragment_list() { send(reqpath::kFragments, kHttpGet, nullptr); }
// The reply replaces the tasks, the counters and the drinks in the container together.
void Client::request_tasks_index() { send(reqpath::kTasks, kHttpGet, nullptr); }
void Client::request_crusades_rank() { send(reqpath::kCrusadesTop, kHttpGet, nullptr); }
void Client::request_crusades() { send(reqpath::kCrusades, kHttpGet, nullptr); }
void Client::request_messages() { send(reqpath::kMessages, kHttpGet, nullptr); }
void Client::request_relations() { send(reqpath::kRelations, kHttpGet, nullptr); }

void Client::request_need_combats() {
  // An empty form is passed here, where the reads above pass nullptr. request_need_stregth does
  // the same.
  RequestData data;
  send(reqpath::kCombatsNeed, kHttpGet, &data);
}

void Client::request_need_stregth() {
  RequestData data;
  send(reqpath::kStrengthsNeed, kHttpGet, &data);
}

void Client::request_recharges() {
  RequestData data;
  // The source field goes with the request although it is a read, so this GET needs a form.
  data.addField(reqfield::kSource, kSource);
  send(reqpath::kRecharges, kHttpGet, &data);
}

void Client::request_sieges_rank(int n) {
  RequestData data;
  // The board to show is chosen by a form field, so one path serves every value of n.
  data.addField(reqfield::kType, n);
  send(reqpath::kSiegesTop, kHttpGet, &data);
}

void Client::request_get_fight_pskill_list(const std::vector<int>& fragTypes) {
  RequestData data;
  // With no types given the field is left out altogether, rather than sent as an empty list.
  if (!fragTypes.empty()) data.addFields(reqfield::kFragTypes, decimals(fragTypes));
  send(reqpath::kFragmentsList, kHttpGet, &data);
}

void Client::resquest_crusades_hero(const std::string& userId) {
  // The user id is text, so it passes through segment before it becomes part of the path.
  send(fill(reqpath::kUsersId, segment(userId)), kHttpGet, nullptr);
}

void Client::request_hero_list() { send(reqpath::kCards, kHttpGet, nullptr); }
void Client::request_ghost_list() { send(reqpath::kCardGhosts, kHttpGet, nullptr); }
void Client::request_equip_list() { send(reqpath::kEquips, kHttpGet, nullptr); }
void Client::request_skill_list() { send(reqpath::kSkills, kHttpGet, nullptr); }
// The reply updates the beat in the player record and publishes no key, so a caller has nothing to
// wait for.
void Client::request_beat() { send(reqpath::kUsersBeat, kHttpGet, nullptr); }

// ---- account host ------------------------------------------------------------------------------

void Client::request_server_list() {
  RequestData data;
  // Goes to the account host. When the reply arrives, onServers rebuilds the list and moves the
  // current selection to the entry with the same id.
  data.addField(reqfield::kSource, kSource);
  sendLogin(reqpath::kServers, kHttpGet, &data);
}

void Client::request_register(const std::string& email, const std::string& passwordDigest) {
  RequestData data;
  data.addField(reqfield::kEmail, email);
  data.addField(reqfield::kPassword, passwordDigest);
  // Password and confirmation are filled from the same digest and can never differ here. If the
  // user types the password twice, the two entries have to be compared before this call.
  data.addField(reqfield::kPasswordConfirmation, passwordDigest);
  data.addField(reqfield::kSource, kSource);
  sendLogin(reqpath::kAccounts, kHttpPost, &data);
}

void Client::request_change_password(const std::string& email, const std::string& oldDigest,
                                     const std::string& newDigest) {
  RequestData data;
  data.addField(reqfield::kEmail, email);
  data.addField(reqfield::kOldPassword, oldDigest);
  data.addField(reqfield::kPassword, newDigest);
  // As in request_register, the confirmation repeats the new digest, so a comparison of two typed
  // entries belongs to the caller. The old digest travels in a field of its own.
  data.addField(reqfield::kPasswordConfirmation, newDigest);
  sendLogin(reqpath::kAccountsChangePassword, kHttpPost, &data);
}

// Sends the same email and digest fields as request_login but goes to the account host, and adds
// neither a device id nor a source.
void Client::request_verify(const std::string& email, const std::string& passwordDigest) {
  RequestData data;
  data.addField(reqfield::kEmail, email);
  data.addField(reqfield::kPassword, passwordDigest);
  sendLogin(reqpath::kAccountsVerify, kHttpPost, &data);
}

void Client::request_alerts() { sendLogin(reqpath::kAlerts, kHttpGet, nullptr); }

void Client::request_notices(int lastId) {
  RequestData data;
  // Without a selected server the field is still sent, as an empty string; the request is not held
  // back.
  data.addField(reqfield::kServerId, selectedServer_ ? selectedServer_->id() : std::string());
  data.addField(reqfield::kLastId, lastId);
  sendLogin(reqpath::kNotices, kHttpGet, &data);
}

void Client::request_chat_list(int lastId) {
  RequestData data;
  data.addField(reqfield::kServerId, selectedServer_ ? selectedServer_->id() : std::string());
  // This overload adds the last id the caller knows. The one without an argument leaves the field
  // out entirely, which is not the same as sending 0.
  data.addField(reqfield::kLastId, lastId);
  sendLogin(reqpath::kChats, kHttpGet, &data);
}

void Client::request_chat_list() {
  RequestData data;
  // As above, an empty server id is sent when nothing is selected.
  data.addField(reqfield::kServerId, selectedServer_ ? selectedServer_->id() : std::string());
  sendLogin(reqpath::kChats, kHttpGet, &data);
}

// ---- session and player ------------------------------------------------------------------------

void Client::request_login(const std::string& userId, const std::string& channel, const std::string& token,
                           const std::string& productCode) {
  // Login through a channel: the account is named by the channel's user id and token, and no email
  // or password is sent. Both overloads post to the same path, so the fields are all that tells
  // them apart. The device id is read here rather than passed in.
  RequestData data;
  data.addField(reqfield::kChannelUserId, userId);
  data.addField(reqfield::kChannel, channel);
  data.addField(reqfield::kToken, token);
  data.addField(reqfield::kProductCode, productCode);
  data.addField(reqfield::kUdid, Device_UUID::getUUID());
  data.addField(reqfield::kSource, kSource);
  send(reqpath::kSessions, kHttpPost, &data);
}

void Client::request_login(const std::string& email, const std::string& passwordDigest) {
  // Login with an email and a digest. The caller hashes the password; what is passed in goes into
  // the form unchanged.
  RequestData data;
  data.addField(reqfield::kEmail, email);
  data.addField(reqfield::kPassword, passwordDigest);
  data.addField(reqfield::kUdid, Device_UUID::getUUID());
  data.addField(reqfield::kSource, kSource);
  send(reqpath::kSessions, kHttpPost, &data);
}

void Client::request_trial(const std::string& udid) {
  RequestData data;
  // Here the device id comes from the caller, while request_login reads it itself. No source field
  // is added.
  data.addField(reqfield::kUdid, udid);
  send(reqpath::kTrails, kHttpPost, &data);
}

// Path and HTTP method are the same as in request_login, so only the form separates a logout from
// a login.
void Client::request_logout() {
  RequestData data;
  data.addField(reqfield::kMethod, "_delete");
  send(reqpath::kSessions, kHttpPost, &data);
}

void Client::request_select_hero(int cardType) {
  RequestData data;
  // The chosen hero is sent as a card type, that is, a kind of card and not the id of an owned
  // one.
  data.addField(reqfield::kCardType, cardType);
  send(reqpath::kUsersInit, kHttpPost, &data);
}

void Client::request_set_name(const std::string& name) {
  RequestData data;
  data.addField(reqfield::kName, name);
  send(reqpath::kUsersSetName, kHttpPost, &data);
}

// Uses the path of request_set_name. The extra prop type names the rename card, and that field is
// the only difference between the two requests.
void Client::request_reset_name(const std::string& name) {
  RequestData data;
  data.addField(reqfield::kName, name);
  data.addField(reqfield::kPropType, std::to_string(itemid::kRenameCard));
  send(reqpath::kUsersSetName, kHttpPost, &data);
}

// The form argument is left at its default, as in the other posts that have nothing to send.
void Client::request_get_award() { send(reqpath::kUsersGetAward, kHttpPost); }

void Client::request_message_YaoQin(const std::string& code) {
  RequestData data;
  data.addField(reqfield::kCode, code);
  send(reqpath::kUsersInvite, kHttpPost, &data);
}

void Client::request_message_duihuan(const std::string& code) {
  RequestData data;
  // The request goes out as POST and the form names the intended method, here a delete. The same
  // field with "put" or "delete" is used below wherever one path serves several actions, so
  // leaving it out would change what is asked for.
  data.addField(reqfield::kMethodOverride, "delete");
  // The code is placed in the path and not in the form, so it has to be escaped first.
  send(fill(reqpath::kCodesId, segment(code)), kHttpPost, &data);
}

void Client::request_opinion(const std::string& title, const std::string& content) {
  RequestData data;
  data.addField(reqfield::kTitle, title);
  data.addField(reqfield::kContent, content);
  send(reqpath::kFeedbacks, kHttpPost, &data);
}

void Client::request_chat(const std::string& text) {
  RequestData data;
  data.addField(reqfield::kText, text);
  // Posting goes to the game server through send, although request_chat_list reads the same path
  // from the account host through sendLogin.
  send(reqpath::kChats, kHttpPost, &data);
}

void Client::request_share(int n) {
  RequestData data;
  // The source field names the share target here, not the constant kSource that other requests
  // send. Only 2 gives "weixin"; every other number, 0 and 1 included, gives "weibo".
  data.addField(reqfield::kSource, n == 2 ? "weixin" : "weibo");
  send(reqpath::kUsersShare, kHttpPost, &data);
}

void Client::request_set_weibo(const std::string& wid) {
  RequestData data;
  data.addField(reqfield::kWid, wid);
  send(reqpath::kUsersSetWeibo, kHttpPost, &data);
}

// ---- stages, strength, combat ------------------------------------------------------------------

void Client::request_tasks(int taskType, bool sweep) {
  RequestData data;
  data.addField(reqfield::kTaskType, taskType);
  // The field is present only for a sweep. The number of fights is not sent: stageResult later
  // reads both the sweep flag and the count from the container, so the caller has to set them to
  // match this request before the reply comes in.
  if (sweep) data.addField(reqfield::kType, "1");
  send(reqpath::kTasks, kHttpPost, &data);
}

void Client::request_tasks_driank(int stage) {
  RequestData data;
  // The strength is not changed here; meal adds the 10 points once the reply has arrived.
  data.addField(reqfield::kStage, stage);
  send(reqpath::kTasksDrink, kHttpPost, &data);
}

void Client::request_nowait(int type, int taskType) {
  RequestData data;
  data.addField(reqfield::kType, type);
  // The task type is sent only with type 0. For other types the argument is ignored, so its value
  // does not matter.
  if (type == 0) data.addField(reqfield::kTaskType, taskType);
  send(reqpath::kTasksNowait, kHttpPost, &data);
}

void Client::request_buy_strength() {
  RequestData data;
  // The gold field is always set, so this call always asks to pay with gold. request_need_stregth
  // is the matching read and request_need_combats the one for request_buy_combat.
  data.addField(reqfield::kUseGold, "1");
  send(reqpath::kStrengths, kHttpPost, &data);
}

void Client::request_buy_combat() {
  RequestData data;
  data.addField(reqfield::kUseGold, "1");
  send(reqpath::kCombats, kHttpPost, &data);
}

void Client::get_daily_gift(int n) {
  RequestData data;
  // The argument is the type of the daily task. The gifts enter the player record when the reply
  // is applied, not here.
  data.addField(reqfield::kDailyTaskType, n);
  send(reqpath::kDailyTasksGetAward, kHttpPost, &data);
}

void Client::get_task_gift(int n) {
  RequestData data;
  // Same shape as get_daily_gift, with the milestone type in a different field and a different
  // path.
  data.addField(reqfield::kMilestoneType, n);
  send(reqpath::kMilestonesGetAward, kHttpPost, &data);
}

// ---- heroes, equipment, skills, line-up --------------------------------------------------------

namespace {

// Shared by the three line-up requests below, which differ only in field names and path; the names
// are therefore parameters. The caller keeps the form and sends it.
void slotChange(RequestData& data, const char* idName, const std::string& id, int position, const char* oldName,
                const std::string& oldId) {
  data.addField(idName, id);
  data.addField(reqfield::kPosition, position);
  // An empty old id means that nothing is being replaced, and the field is then left out instead
  // of sent empty.
  if (!oldId.empty()) data.addField(oldName, oldId);
}

}  // namespace

void Client::request_team_update_cards(const std::string& cardId, int position, const std::string& oldCardId) {
  RequestData data;
  // The new card comes first and the replaced one last. Both are strings, so the compiler would
  // not notice if they were swapped.
  slotChange(data, reqfield::kCardId, cardId, position, reqfield::kOldCardId, oldCardId);
  send(reqpath::kTeamsUpdateCards, kHttpPost, &data);
}

void Client::request_team_update_skills(const std::string& skillId, int position, const std::string& oldSkillId) {
  RequestData data;
  slotChange(data, reqfield::kSkillId, skillId, position, reqfield::kOldSkillId, oldSkillId);
  send(reqpath::kTeamsUpdateSkills, kHttpPost, &data);
}

void Client::request_team_update_equips(const std::string& equipId, int position, const std::string& oldEquipId) {
  RequestData data;
  slotChange(data, reqfield::kEquipId, equipId, position, reqfield::kOldEquipId, oldEquipId);
  send(reqpath::kTeamsUpdateEquips, kHttpPost, &data);
}

void Client::request_team_update_orders(const std::vector<int>& orders) {
  // With no orders nothing is sent at all. No reply will follow, so a caller must not wait for one
  // after passing an empty list.
  if (orders.empty()) return;
  RequestData data;
  data.addFields(reqfield::kOrders, decimals(orders));
  send(reqpath::kTeamsUpdateOrders, kHttpPost, &data);
}

void Client::request_team_upgrade(int type, const std::vector<std::string>& cards,
                                  const std::map<std::string, int>& cardGhosts) {
  RequestData data;
  data.addField(reqfield::kType, type);
  // The cards are added even if the list is empty, while the ghosts below are added only when
  // there are some.
  data.addFields(reqfield::kCards, cards);
  if (!cardGhosts.empty()) {
    std::map<std::string, std::string> ghosts;
    // The counts become strings because the map fields are built from string pairs: an entry "g1"
    // with 3 is passed on as "g1" with "3".
    for (const auto& g : cardGhosts) ghosts.emplace(g.first, std::to_string(g.second));
    data.addMapFields(reqfield::kCardGhosts, ghosts);
  }
  send(reqpath::kTeamsUpgrade, kHttpPost, &data);
}

void Client::request_equip_update(const std::string& equipId) {
  RequestData data;
  // A put on the path of a single piece of equipment. The sale of one piece uses the same path
  // with "delete", so this value alone decides between updating and selling.
  data.addField(reqfield::kMethodOverride, "put");
  send(fill(reqpath::kEquipsId, segment(equipId)), kHttpPost, &data);
}

void Client::request_equip_sell(const std::vector<std::string>& equips) {
  // An empty selection sends nothing, and no reply follows.
  if (equips.empty()) return;
  RequestData data;
  data.addFields(reqfield::kEquips, equips);
  send(reqpath::kEquipsSold, kHttpPost, &data);
}

// Sells a single piece through its own path, whereas the overload with a list posts all ids in one
// form to another path.
void Client::request_equip_sell(const std::string& equipId) {
  RequestData data;
  data.addField(reqfield::kMethodOverride, "delete");
  send(fill(reqpath::kEquipsId, segment(equipId)), kHttpPost, &data);
}

void Client::request_skill_update(const std::string& skillId, const std::vector<std::string>& skills) {
  RequestData data;
  data.addField(reqfield::kMethodOverride, "put");
  // The skill in the path is the one being updated; the list names the skills that go with it. The
  // list is added without a check for being empty.
  data.addFields(reqfield::kSkills, skills);
  send(fill(reqpath::kSkillsId, segment(skillId)), kHttpPost, &data);
}

void Client::request_skill_talent_update(const std::string& cardId, const std::vector<std::string>& skills) {
  RequestData data;
  // Here the card is a form field and the path is fixed, unlike in request_skill_update, where the
  // path names the skill.
  data.addField(reqfield::kCardId, cardId);
  data.addFields(reqfield::kSkills, skills);
  send(reqpath::kSkillsTalent, kHttpPost, &data);
}

void Client::request_pskill_compound(int skillType) {
  // A skill type is sent, not an id. The path is the one that request_skill_list reads with GET.
  RequestData data;
  data.addField(reqfield::kSkillType, skillType);
  send(reqpath::kSkills, kHttpPost, &data);
}

// A second name for the same request, so a change to request_pskill_compound applies to both.
void Client::request_skill_combine(int skillType) { request_pskill_compound(skillType); }

void Client::request_hero_destory(const std::string& cardId, const std::string& keptCardId, int propType) {
  RequestData data;
  data.addField(reqfield::kMethodOverride, "delete");
  // Two cards are involved: the one in the path is deleted, the one in the form is kept.
  // Exchanging the two arguments would give up the wrong card, and as both are strings the
  // compiler cannot tell.
  data.addField(reqfield::kCardId, keptCardId);
  data.addField(reqfield::kPropType, propType);
  send(fill(reqpath::kCardsId, segment(cardId)), kHttpPost, &data);
}

void Client::request_hero_update(const std::string& cardId, int type, bool gold) {
  RequestData data;
  data.addField(reqfield::kMethodOverride, "put");
  data.addField(reqfield::kType, type);
  // The gold field is added only when gold is wanted; its absence stands for no. Other optional
  // flags here, such as the sweep and vip ones, work the same way.
  if (gold) data.addField(reqfield::kUseGold, "1");
  send(fill(reqpath::kCardsId, segment(cardId)), kHttpPost, &data);
}

void Client::request_hero_break(const std::string& ghostId, const std::string& cardId) {
  RequestData data;
  data.addField(reqfield::kMethodOverride, "delete");
  // Breaking and recruiting both send a delete for the ghost in the path and are told apart by
  // this type: "1" here together with a card id, "0" in request_hero_recruit together with a card
  // type.
  data.addField(reqfield::kType, "1");
  data.addField(reqfield::kCardId, cardId);
  send(fill(reqpath::kCardGhostsId, segment(ghostId)), kHttpPost, &data);
}

void Client::request_hero_recruit(const std::string& ghostId, int cardType) {
  RequestData data;
  data.addField(reqfield::kMethodOverride, "delete");
  data.addField(reqfield::kType, "0");
  // A card type and not a card id, since the recruited hero is not yet an owned card.
  data.addField(reqfield::kCardType, cardType);
  send(fill(reqpath::kCardGhostsId, segment(ghostId)), kHttpPost, &data);
}

void Client::request_hero_update_apply(const std::string& cardId) {
  // The card id in the path is all this request needs, so there is no form.
  send(fill(reqpath::kCardsIdApplyChange, segment(cardId)), kHttpPost);
}

// ---- bag, market, recharge ---------------------------------------------------------------------

void Client::request_props_use(int propType) {
  RequestData data;
  data.addField(reqfield::kMethodOverride, "delete");
  // The prop type takes the place of an id in the path, and the number overload of segment turns
  // it into digits.
  send(fill(reqpath::kPropsId, segment(propType)), kHttpPost, &data);
}

void Client::request_props_treasures(int type, bool vip) {
  RequestData data;
  data.addField(reqfield::kType, type);
  // Sent only when vip is true, otherwise left out.
  if (vip) data.addField(reqfield::kUseVip, "1");
  send(reqpath::kTreasures, kHttpPost, &data);
}

void Client::request_props_gift(int type) {
  RequestData data;
  data.addField(reqfield::kType, type);
  send(reqpath::kGifts, kHttpPost, &data);
}

void Client::request_explorations(int type, bool gold) {
  RequestData data;
  // Posting to this path makes a draw, while the overload without arguments reads the list from
  // it. onDraw adds the drawn cards and gifts once the reply arrives.
  data.addField(reqfield::kType, type);
  if (gold) data.addField(reqfield::kUseGold, "1");
  send(reqpath::kExplorations, kHttpPost, &data);
}

void Client::request_buy_item(int propType, int num) {
  RequestData data;
  // No gold is taken at this point: onStorePurchase subtracts the price when the reply comes in,
  // so the amount shown stays unchanged until then.
  data.addField(reqfield::kPropType, propType);
  data.addField(reqfield::kNum, num);
  send(reqpath::kStores, kHttpPost, &data);
}

void Client::request_buy_gift(int propType, int num) {
  RequestData data;
  // The form is the same as in request_buy_item; the path makes it a package instead of a store
  // item.
  data.addField(reqfield::kPropType, propType);
  data.addField(reqfield::kNum, num);
  send(reqpath::kPackages, kHttpPost, &data);
}

void Client::request_recharge(const std::string& productId, const std::string& receipt) {
  RequestData data;
  // Product and receipt are passed on as they are, with no check here. The same path read with GET
  // is request_recharges.
  data.addField(reqfield::kProductId, productId);
  data.addField(reqfield::kReceipt, receipt);
  data.addField(reqfield::kSource, kSource);
  send(reqpath::kRecharges, kHttpPost, &data);
}

void Client::request_exchange_order_no(const std::string& productId) {
  RequestData data;
  // Asks for an order number for a product. request_exchange_order_no_tunmar posts to the same
  // path with more fields.
  data.addField(reqfield::kSource, kSource);
  data.addField(reqfield::kProductId, productId);
  send(reqpath::kRechargesGenerateOrderno, kHttpPost, &data);
}

void Client::request_exchange_order_no_tunmar(const std::string& productId, const std::string& ip,
                                              const std::string& mac, const std::string& imei) {
  RequestData data;
  data.addField(reqfield::kSource, kSource);
  data.addField(reqfield::kProductId, productId);
  // The device details come from the caller and are added even when empty; only the program
  // version is filled in here.
  data.addField(reqfield::kIpAddress, ip);
  data.addField(reqfield::kMacAddress, mac);
  data.addField(reqfield::kImei, imei);
  data.addField(reqfield::kAppVersion, kVersion);
  send(reqpath::kRechargesGenerateOrderno, kHttpPost, &data);
}

void Client::request_verify_order(const std::string& receipt) {
  RequestData data;
  // Verifying and cancelling an order send the same two fields, so the path alone makes the
  // difference.
  data.addField(reqfield::kSource, kSource);
  data.addField(reqfield::kReceipt, receipt);
  send(reqpath::kRechargesCheck, kHttpPost, &data);
}

void Client::request_cancel_order(const std::string& receipt) {
  RequestData data;
  data.addField(reqfield::kSource, kSource);
  data.addField(reqfield::kReceipt, receipt);
  send(reqpath::kRechargesCancel, kHttpPost, &data);
}

void Client::request_shop_gift(int price) {
  RequestData data;
  // The award is identified by its price, not by an id.
  data.addField(reqfield::kPrice, price);
  send(reqpath::kRechargesGetAward, kHttpPost, &data);
}

// ---- arena, siege, crusade, fragments ----------------------------------------------------------

void Client::request_rank(int rank, const char* userId) {
  RequestData data;
  data.addField(reqfield::kRank, rank);
  // Tests the pointer and not the text: null leaves the field out, while an empty string is still
  // sent. The rank is always sent.
  if (userId) data.addField(reqfield::kUserId, userId);
  send(reqpath::kRanks, kHttpPost, &data);
}

void Client::request_ranks_exchange() { send(reqpath::kRanksExchange, kHttpPost); }

void Client::request_ranks_gift(int type) {
  RequestData data;
  data.addField(reqfield::kType, type);
  send(reqpath::kRanksGift, kHttpPost, &data);
}

// A post without a form; the same path read with GET is request_sieges.
void Client::request_sieges_start() { send(reqpath::kSieges, kHttpPost); }

void Client::request_sieges_addition(int type) {
  RequestData data;
  data.addField(reqfield::kType, type);
  send(reqpath::kSiegesAddition, kHttpPost, &data);
}

void Client::request_sieges_get_award() { send(reqpath::kSiegesGetAward, kHttpPost); }

void Client::request_sieges_fight(int type) {
  RequestData data;
  // The type goes to the battle path. Starting a siege is a separate request,
  // request_sieges_start.
  data.addField(reqfield::kType, type);
  send(reqpath::kSiegesBattle, kHttpPost, &data);
}

void Client::request_sieges_exchange(int type) {
  RequestData data;
  data.addField(reqfield::kType, type);
  send(reqpath::kSiegesExchangeExtra, kHttpPost, &data);
}

void Client::request_crusades_start(int type) {
  RequestData data;
  // Starts a crusade of the given type; request_crusades reads the list from the same path.
  data.addField(reqfield::kType, type);
  send(reqpath::kCrusades, kHttpPost, &data);
}

void Client::request_fragment_get(const std::string& userId, int fragType) {
  RequestData data;
  // The opponent is named by user id and the wanted fragment by type. The combat point is spent in
  // fragmentFight, when the reply arrives.
  data.addField(reqfield::kUserId, userId);
  data.addField(reqfield::kFragType, fragType);
  send(reqpath::kFragments, kHttpPost, &data);
}

void Client::request_pskill_fight(int type) {
  RequestData data;
  // Posts to the same path as request_fragment_get but sends only a type, so the fields present in
  // the form tell the two apart.
  data.addField(reqfield::kType, type);
  send(reqpath::kFragments, kHttpPost, &data);
}

// The overload for a given opponent hands over to request_fragment_get, so both names send an
// identical request.
void Client::request_pskill_fight(const std::string& userId, int fragType) { request_fragment_get(userId, fragType); }

// ---- mail and relations ------------------------------------------------------------------------

void Client::request_messages_Content(const std::string& userId, const std::string& content) {
  RequestData data;
  // The first argument is the receiver's user id. request_messages reads the mail from the same
  // path.
  data.addField(reqfield::kUserId, userId);
  data.addField(reqfield::kContent, content);
  send(reqpath::kMessages, kHttpPost, &data);
}

void Client::request_messages_Put(int messageId, int messageType) {
  RequestData data;
  data.addField(reqfield::kMethodOverride, "put");
  data.addField(reqfield::kMessageType, messageType);
  // The message is named by its number in the path and only its type goes into the form. The gifts
  // it carries are added by mailUpdate once the reply has arrived.
  send(fill(reqpath::kMessagesId, segment(messageId)), kHttpPost, &data);
}

void Client::request_relations_add(const std::string& userId) {
  RequestData data;
  // The user id is a form field here, while request_relations_abandon puts it into the path.
  data.addField(reqfield::kUserId, userId);
  send(reqpath::kRelations, kHttpPost, &data);
}

void Client::request_relations_search(const std::string& key) {
  RequestData data;
  // The search is a post with the key in the form, so the text needs no escaping for the path. Its
  // results replace the earlier ones in the container.
  data.addField(reqfield::kKey, key);
  send(reqpath::kRelationsSearch, kHttpPost, &data);
}

void Client::request_relations_accep(int messageId, int type) {
  RequestData data;
  // An answer refers to the message that brought the request, not to the user who sent it; the
  // type carries the decision.
  data.addField(reqfield::kMessageId, messageId);
  data.addField(reqfield::kType, type);
  send(reqpath::kRelationsAccept, kHttpPost, &data);
}

void Client::request_relations_abandon(const std::string& userId) {
  RequestData data;
  // Without this field the post would not say that the relation named in the path is to be
  // removed.
  data.addField(reqfield::kMethodOverride, "delete");
  send(fill(reqpath::kRelationsId, segment(userId)), kHttpPost, &data);
}
