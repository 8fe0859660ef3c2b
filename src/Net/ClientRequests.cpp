// The request catalogue of Client: one builder per request the program sends. Builders fill a form,
// name the path and the method and hand both to send (game server) or sendLogin (account host).
// Text appended to a path is percent-encoded; the path is signed as sent.
#include "Game/Record/ItemKind.h"
#include "Net/Client.h"

#include "Common/Device_UUID.h"
#include "protobuf/login.pb.h"

namespace {

// The two segment overloads let a builder write segment(x) for a text or a numeric id alike. Text
// has to pass through here before it joins a path, since a character such as "/" or "?" inside an
// id would otherwise change which path is requested.
std::string segment(const std::string& text) { return RequestData::escape(text); }
// A decimal int consists of digits and perhaps a leading minus, so there is nothing in it to
// escape.
std::string segment(int n) { return std::to_string(n); }

// Turns a list of ints into the strings that addFields is given, keeping order and duplicates: {3,
// -1, 3} becomes "3", "-1", "3". An empty list gives an empty list, and it is up to the caller to
// decide whether to send it.
std::vector<std::string> decimals(const std::vector<int>& values) {
  std::vector<std::string> out;
  out.reserve(values.size());
  for (int v : values) out.push_back(std::to_string(v));
  return out;
}

}  // namespace

// ---- lists and state ---------------------------------------------------------------------------

void Client::request_shop_huodong() { send("/recharges/events", kHttpGet, nullptr); }
void Client::request_daily() { send("/daily_tasks", kHttpGet, nullptr); }
void Client::request_task() { send("/milestones", kHttpGet, nullptr); }
void Client::request_wesocket() { send("/users/websocket", kHttpGet, nullptr); }
void Client::request_notify() { send("/users/notify", kHttpGet, nullptr); }
void Client::request_sync() { send("/users/sync", kHttpGet, nullptr); }
void Client::request_explorations() { send("/explorations", kHttpGet, nullptr); }
// Names the same four paths that request_hero_list, request_ghost_list, request_equip_list and
// request_skill_list send. The strings are written out twice, so a path changed in one place has
// to be changed in the other. The vector is built on the first call and kept for the rest of the
// program, which keeps the returned reference valid.
const std::vector<std::string>& Client::ownedListPaths() {
  static const std::vector<std::string> paths = {"/cards", "/card_ghosts", "/equips", "/skills"};
  return paths;
}

void Client::request_renowns() { send("/renowns", kHttpGet, nullptr); }
void Client::request_sieges_award_list() { send("/sieges/award", kHttpGet, nullptr); }
void Client::request_sieges_exchange_list() { send("/sieges/extra", kHttpGet, nullptr); }
// The number becomes the last part of the path, so 3 asks for "/sieges/3". The fixed words used in
// that position, such as "award", "extra" and "top", cannot clash with it because the argument is
// an int.
void Client::request_sieges_npcs(int n) { send("/sieges/" + segment(n), kHttpGet, nullptr); }
// The method matters as much as the path: a GET on "/sieges" reads, while request_sieges_start
// sends a POST to the same path. "/ranks", "/tasks", "/crusades", "/stores", "/packages",
// "/fragments", "/messages" and "/relations" are split between two builders in the same way.
void Client::request_sieges() { send("/sieges", kHttpGet, nullptr); }
void Client::request_rank_view(int n) { send("/ranks/" + segment(n), kHttpGet, nullptr); }
void Client::request_ranks() { send("/ranks", kHttpGet, nullptr); }
void Client::request_props_list() { send("/props", kHttpGet, nullptr); }
void Client::request_get_item_to_buy_list() { send("/stores", kHttpGet, nullptr); }
void Client::request_get_package_bag_list() { send("/packages", kHttpGet, nullptr); }
void Client::request_fragment_list() { send("/fragments", kHttpGet, nullptr); }
void Client::request_tasks_index() { send("/tasks", kHttpGet, nullptr); }
void Client::request_crusades_rank() { send("/crusades/top", kHttpGet, nullptr); }
void Client::request_crusades() { send("/crusades", kHttpGet, nullptr); }
void Client::request_messages() { send("/messages", kHttpGet, nullptr); }
void Client::request_relations() { send("/relations", kHttpGet, nullptr); }

void Client::request_need_combats() {
  // An empty form is passed here rather than a null pointer. As in the other builders, the form is
  // a local that dies when the builder returns, so send cannot hold on to its address after the
  // call.
  RequestData data;
  send("/combats/need", kHttpGet, &data);
}

void Client::request_need_stregth() {
  RequestData data;
  send("/strengths/need", kHttpGet, &data);
}

void Client::request_recharges() {
  RequestData data;
  data.addField("source", kSource);
  send("/recharges", kHttpGet, &data);
}

void Client::request_sieges_rank(int n) {
  RequestData data;
  // This number travels as a form field, whereas request_sieges_npcs puts its number in the path.
  data.addField("type", n);
  send("/sieges/top", kHttpGet, &data);
}

void Client::request_get_fight_pskill_list(const std::vector<int>& fragTypes) {
  RequestData data;
  // With no types given, the field is left out altogether instead of being sent as an empty list.
  // A call with {4, 7} sends "4" and "7" under frag_types.
  if (!fragTypes.empty()) data.addFields("frag_types", decimals(fragTypes));
  send("/fragments/list", kHttpGet, &data);
}

void Client::resquest_crusades_hero(const std::string& userId) {
  send("/users/" + segment(userId), kHttpGet, nullptr);
}

void Client::request_hero_list() { send("/cards", kHttpGet, nullptr); }
void Client::request_ghost_list() { send("/card_ghosts", kHttpGet, nullptr); }
void Client::request_equip_list() { send("/equips", kHttpGet, nullptr); }
void Client::request_skill_list() { send("/skills", kHttpGet, nullptr); }
void Client::request_beat() { send("/users/beat", kHttpGet, nullptr); }

// ---- account host ------------------------------------------------------------------------------

void Client::request_server_list() {
  // No server_id is added, unlike in the notice and chat requests below, so this works before
  // selectedServer_ is set.
  RequestData data;
  data.addField("source", kSource);
  sendLogin("/servers", kHttpGet, &data);
}

// Both password fields are filled from the one argument, so they always agree. Comparing what the
// player typed in two boxes is therefore left to the caller. The digest goes into the form as
// passed; no hashing happens in this builder.
void Client::request_register(const std::string& email, const std::string& passwordDigest) {
  RequestData data;
  data.addField("email", email);
  data.addField("password", passwordDigest);
  data.addField("password_confirmation", passwordDigest);
  data.addField("source", kSource);
  sendLogin("/accounts", kHttpPost, &data);
}

// The old digest goes out as old_password and the new one as both password and its confirmation.
// All three parameters are strings, so the compiler will not notice swapped arguments.
void Client::request_change_password(const std::string& email, const std::string& oldDigest,
                                     const std::string& newDigest) {
  RequestData data;
  data.addField("email", email);
  data.addField("old_password", oldDigest);
  data.addField("password", newDigest);
  data.addField("password_confirmation", newDigest);
  sendLogin("/accounts/change_password", kHttpPost, &data);
}

void Client::request_verify(const std::string& email, const std::string& passwordDigest) {
  RequestData data;
  data.addField("email", email);
  data.addField("password", passwordDigest);
  sendLogin("/accounts/verify", kHttpPost, &data);
}

void Client::request_alerts() { sendLogin("/alerts", kHttpGet, nullptr); }

void Client::request_notices(int lastId) {
  RequestData data;
  // selectedServer_ may be null. The test avoids reading through the null pointer, and the request
  // still goes out, with server_id present but empty.
  data.addField("server_id", selectedServer_ ? selectedServer_->id() : std::string());
  data.addField("last_id", lastId);
  sendLogin("/notices", kHttpGet, &data);
}

// Chat is read from the account host, whereas request_chat posts a new line to "/chats" on the
// game server. The two share a path but not a host, which is why this one has to say which server
// it means.
void Client::request_chat_list(int lastId) {
  RequestData data;
  data.addField("server_id", selectedServer_ ? selectedServer_->id() : std::string());
  data.addField("last_id", lastId);
  sendLogin("/chats", kHttpGet, &data);
}

// Same request without last_id. The field is left out, which differs from calling the other
// overload with 0, where last_id=0 is sent.
void Client::request_chat_list() {
  RequestData data;
  data.addField("server_id", selectedServer_ ? selectedServer_->id() : std::string());
  sendLogin("/chats", kHttpGet, &data);
}

// ---- session and player ------------------------------------------------------------------------

void Client::request_login(const std::string& userId, const std::string& channel, const std::string& token,
                           const std::string& productCode) {
  // Both request_login overloads post to "/sessions"; they differ in the credentials they put in
  // the form. This one sends a channel's user id and token along with a product code, the other an
  // e-mail and a password digest. The device id and source are added to both.
  RequestData data;
  data.addField("userId", userId);
  data.addField("channel", channel);
  data.addField("token", token);
  data.addField("productCode", productCode);
  data.addField("udid", Device_UUID::getUUID());
  data.addField("source", kSource);
  send("/sessions", kHttpPost, &data);
}

void Client::request_login(const std::string& email, const std::string& passwordDigest) {
  RequestData data;
  data.addField("email", email);
  data.addField("password", passwordDigest);
  data.addField("udid", Device_UUID::getUUID());
  data.addField("source", kSource);
  send("/sessions", kHttpPost, &data);
}

// The device id comes from the caller here, while the request_login overloads read it from
// Device_UUID themselves.
void Client::request_trial(const std::string& udid) {
  RequestData data;
  data.addField("udid", udid);
  send("/trails", kHttpPost, &data);
}

void Client::request_logout() {
  RequestData data;
  data.addField("method", "_delete");
  send("/sessions", kHttpPost, &data);
}

void Client::request_select_hero(int cardType) {
  RequestData data;
  data.addField("card_type", cardType);
  send("/users/init", kHttpPost, &data);
}

void Client::request_set_name(const std::string& name) {
  RequestData data;
  data.addField("name", name);
  send("/users/set_name", kHttpPost, &data);
}

void Client::request_reset_name(const std::string& name) {
  RequestData data;
  data.addField("name", name);
  // This field is what sets the request apart from request_set_name, which posts the name to the
  // same path without it. It tells the server which item the change of name is tied to.
  data.addField("prop_type", std::to_string(itemid::kRenameCard));
  send("/users/set_name", kHttpPost, &data);
}

void Client::request_get_award() { send("/users/get_award", kHttpPost); }

void Client::request_message_YaoQin(const std::string& code) {
  RequestData data;
  data.addField("code", code);
  send("/users/invite", kHttpPost, &data);
}

void Client::request_message_duihuan(const std::string& code) {
  RequestData data;
  // The request itself is sent as a POST, and the _method field names the verb that is meant, a
  // convention several web frameworks support. The builders below that add "put" or "delete" under
  // this name rely on it too; without the field, the server would see a plain POST to that path.
  data.addField("_method", "delete");
  send("/codes/" + segment(code), kHttpPost, &data);
}

void Client::request_opinion(const std::string& title, const std::string& content) {
  RequestData data;
  data.addField("title", title);
  data.addField("content", content);
  send("/feedbacks", kHttpPost, &data);
}

void Client::request_chat(const std::string& text) {
  RequestData data;
  data.addField("text", text);
  send("/chats", kHttpPost, &data);
}

void Client::request_share(int n) {
  RequestData data;
  // Only 2 selects "weixin". Every other value, 0 and negatives included, is sent as "weibo".
  data.addField("source", n == 2 ? "weixin" : "weibo");
  send("/users/share", kHttpPost, &data);
}

void Client::request_set_weibo(const std::string& wid) {
  RequestData data;
  data.addField("wid", wid);
  send("/users/set_weibo", kHttpPost, &data);
}

// ---- stages, strength, combat ------------------------------------------------------------------

void Client::request_tasks(int taskType, bool sweep) {
  RequestData data;
  data.addField("task_type", taskType);
  // A sweep is marked by an extra type=1. For an ordinary fight the field is missing, not sent as
  // 0.
  if (sweep) data.addField("type", "1");
  send("/tasks", kHttpPost, &data);
}

void Client::request_tasks_driank(int stage) {
  RequestData data;
  data.addField("stage", stage);
  send("/tasks/drink", kHttpPost, &data);
}

void Client::request_nowait(int type, int taskType) {
  RequestData data;
  data.addField("type", type);
  // task_type is sent for type 0 only; for other types the second argument is ignored. So (0, 12)
  // sends type=0 and task_type=12, while (3, 12) sends just type=3.
  if (type == 0) data.addField("task_type", taskType);
  send("/tasks/nowait", kHttpPost, &data);
}

void Client::request_buy_strength() {
  RequestData data;
  // Always sent here and in request_buy_combat, whereas request_hero_update and
  // request_explorations add use_gold only when their flag is set.
  data.addField("use_gold", "1");
  send("/strengths", kHttpPost, &data);
}

void Client::request_buy_combat() {
  RequestData data;
  data.addField("use_gold", "1");
  send("/combats", kHttpPost, &data);
}

void Client::get_daily_gift(int n) {
  RequestData data;
  // Daily tasks and milestones have separate numbers, field names and paths. A number meant for
  // get_task_gift would be sent here as a daily_task_type.
  data.addField("daily_task_type", n);
  send("/daily_tasks/get_award", kHttpPost, &data);
}

void Client::get_task_gift(int n) {
  RequestData data;
  data.addField("milestone_type", n);
  send("/milestones/get_award", kHttpPost, &data);
}

// ---- heroes, equipment, skills, line-up --------------------------------------------------------

namespace {

// Fills the form shared by the three line-up builders below, which differ only in field names and
// path. The position is passed on unchecked. An empty oldId means there is no old entry to name,
// and its field is left out: card "a1" at position 2 with no old card gives card_id=a1 and
// position=2. It only fills the form, so the builder must call it before send.
void slotChange(RequestData& data, const char* idName, const std::string& id, int position, const char* oldName,
                const std::string& oldId) {
  data.addField(idName, id);
  data.addField("position", position);
  if (!oldId.empty()) data.addField(oldName, oldId);
}

}  // namespace

void Client::request_team_update_cards(const std::string& cardId, int position, const std::string& oldCardId) {
  RequestData data;
  slotChange(data, "card_id", cardId, position, "old_card_id", oldCardId);
  send("/teams/update_cards", kHttpPost, &data);
}

void Client::request_team_update_skills(const std::string& skillId, int position, const std::string& oldSkillId) {
  RequestData data;
  slotChange(data, "skill_id", skillId, position, "old_skill_id", oldSkillId);
  send("/teams/update_skills", kHttpPost, &data);
}

void Client::request_team_update_equips(const std::string& equipId, int position, const std::string& oldEquipId) {
  RequestData data;
  slotChange(data, "equip_id", equipId, position, "old_equip_id", oldEquipId);
  send("/teams/update_equips", kHttpPost, &data);
}

void Client::request_team_update_orders(const std::vector<int>& orders) {
  // Nothing is sent for an empty list, so no reply follows either. A caller that waits for the
  // reply should not pass one.
  if (orders.empty()) return;
  RequestData data;
  data.addFields("orders", decimals(orders));
  send("/teams/update_orders", kHttpPost, &data);
}

// The cards go out as a list of ids and the ghosts as a map from id to number. addMapFields is
// given string values, so the map is copied with its numbers as text: {"g7": 3} becomes {"g7":
// "3"}. An empty ghost map is left out of the form, but the cards field is added without such a
// test.
void Client::request_team_upgrade(int type, const std::vector<std::string>& cards,
                                  const std::map<std::string, int>& cardGhosts) {
  RequestData data;
  data.addField("type", type);
  data.addFields("cards", cards);
  if (!cardGhosts.empty()) {
    std::map<std::string, std::string> ghosts;
    for (const auto& g : cardGhosts) ghosts.emplace(g.first, std::to_string(g.second));
    data.addMapFields("card_ghosts", ghosts);
  }
  send("/teams/upgrade", kHttpPost, &data);
}

void Client::request_equip_update(const std::string& equipId) {
  RequestData data;
  data.addField("_method", "put");
  send("/equips/" + segment(equipId), kHttpPost, &data);
}

// Sells several items in one request, with the ids in the form. An empty list returns before
// anything is sent, so no reply will come. The overload below handles a single item differently,
// as a delete on the item's own path.
void Client::request_equip_sell(const std::vector<std::string>& equips) {
  if (equips.empty()) return;
  RequestData data;
  data.addFields("equips", equips);
  send("/equips/sold", kHttpPost, &data);
}

void Client::request_equip_sell(const std::string& equipId) {
  RequestData data;
  data.addField("_method", "delete");
  send("/equips/" + segment(equipId), kHttpPost, &data);
}

void Client::request_skill_update(const std::string& skillId, const std::vector<std::string>& skills) {
  RequestData data;
  data.addField("_method", "put");
  // The skill being changed is named in the path and the list of other skills in the form.
  // request_skill_talent_update also sends a skills list, but it applies to a card, named by
  // card_id in the form.
  data.addFields("skills", skills);
  send("/skills/" + segment(skillId), kHttpPost, &data);
}

void Client::request_skill_talent_update(const std::string& cardId, const std::vector<std::string>& skills) {
  RequestData data;
  data.addField("card_id", cardId);
  data.addFields("skills", skills);
  send("/skills/talent", kHttpPost, &data);
}

void Client::request_pskill_compound(int skillType) {
  RequestData data;
  data.addField("skill_type", skillType);
  send("/skills", kHttpPost, &data);
}

// The same request under a second name, so a change to request_pskill_compound changes this one
// too.
void Client::request_skill_combine(int skillType) { request_pskill_compound(skillType); }

void Client::request_hero_destory(const std::string& cardId, const std::string& keptCardId, int propType) {
  RequestData data;
  data.addField("_method", "delete");
  // The form's card_id is not the card being removed. That one is cardId, which goes into the path
  // of the delete; keptCardId is sent beside it. Exchanging the two would direct the delete at the
  // wrong card.
  data.addField("card_id", keptCardId);
  data.addField("prop_type", propType);
  send("/cards/" + segment(cardId), kHttpPost, &data);
}

void Client::request_hero_update(const std::string& cardId, int type, bool gold) {
  RequestData data;
  data.addField("_method", "put");
  data.addField("type", type);
  if (gold) data.addField("use_gold", "1");
  send("/cards/" + segment(cardId), kHttpPost, &data);
}

// This and request_hero_recruit send a delete to the same path, and the type field tells them
// apart. Type 1 comes with the card_id of an existing card, type 0 with a card_type, so the type
// and the field after it must be changed together.
void Client::request_hero_break(const std::string& ghostId, const std::string& cardId) {
  RequestData data;
  data.addField("_method", "delete");
  data.addField("type", "1");
  data.addField("card_id", cardId);
  send("/card_ghosts/" + segment(ghostId), kHttpPost, &data);
}

void Client::request_hero_recruit(const std::string& ghostId, int cardType) {
  RequestData data;
  data.addField("_method", "delete");
  data.addField("type", "0");
  data.addField("card_type", cardType);
  send("/card_ghosts/" + segment(ghostId), kHttpPost, &data);
}

void Client::request_hero_update_apply(const std::string& cardId) {
  // Only the id goes through segment. The literal "/apply_change" stays outside it, since its
  // slash has to remain a path separator.
  send("/cards/" + segment(cardId) + "/apply_change", kHttpPost);
}

// ---- bag, market, recharge ---------------------------------------------------------------------

void Client::request_props_use(int propType) {
  RequestData data;
  // Using an item is expressed as a delete on its type: request_props_use(12) posts to "/props/12"
  // with _method=delete.
  data.addField("_method", "delete");
  send("/props/" + segment(propType), kHttpPost, &data);
}

void Client::request_props_treasures(int type, bool vip) {
  RequestData data;
  data.addField("type", type);
  if (vip) data.addField("use_vip", "1");
  send("/treasures", kHttpPost, &data);
}

void Client::request_props_gift(int type) {
  RequestData data;
  data.addField("type", type);
  send("/gifts", kHttpPost, &data);
}

// The overload without arguments reads the list with a GET; this one posts to the same path.
// use_gold appears only when gold is true and is never sent as 0.
void Client::request_explorations(int type, bool gold) {
  RequestData data;
  data.addField("type", type);
  if (gold) data.addField("use_gold", "1");
  send("/explorations", kHttpPost, &data);
}

// request_buy_gift fills an identical form, so the path alone decides whether the purchase is made
// from "/stores" or "/packages". The number is sent as given, which leaves its range to the
// caller.
void Client::request_buy_item(int propType, int num) {
  RequestData data;
  data.addField("prop_type", propType);
  data.addField("num", num);
  send("/stores", kHttpPost, &data);
}

void Client::request_buy_gift(int propType, int num) {
  RequestData data;
  data.addField("prop_type", propType);
  data.addField("num", num);
  send("/packages", kHttpPost, &data);
}

void Client::request_recharge(const std::string& productId, const std::string& receipt) {
  RequestData data;
  data.addField("product_id", productId);
  data.addField("receipt", receipt);
  data.addField("source", kSource);
  send("/recharges", kHttpPost, &data);
}

void Client::request_exchange_order_no(const std::string& productId) {
  RequestData data;
  data.addField("source", kSource);
  data.addField("product_id", productId);
  send("/recharges/generate_orderno", kHttpPost, &data);
}

// Asks for an order number on the same path as request_exchange_order_no, with the device's
// network and hardware identifiers and the program version added. The three identifiers are all
// strings, so their order in the call matters.
void Client::request_exchange_order_no_tunmar(const std::string& productId, const std::string& ip,
                                              const std::string& mac, const std::string& imei) {
  RequestData data;
  data.addField("source", kSource);
  data.addField("product_id", productId);
  data.addField("ipaddress", ip);
  data.addField("macaddress", mac);
  data.addField("imei", imei);
  data.addField("appversion", kVersion);
  send("/recharges/generate_orderno", kHttpPost, &data);
}

// This and request_cancel_order send the same two fields. The receipt identifies the order in
// both, and only the path separates checking it from cancelling it.
void Client::request_verify_order(const std::string& receipt) {
  RequestData data;
  data.addField("source", kSource);
  data.addField("receipt", receipt);
  send("/recharges/check", kHttpPost, &data);
}

void Client::request_cancel_order(const std::string& receipt) {
  RequestData data;
  data.addField("source", kSource);
  data.addField("receipt", receipt);
  send("/recharges/cancel", kHttpPost, &data);
}

void Client::request_shop_gift(int price) {
  RequestData data;
  // The award is chosen by its price; the form carries no other identifier.
  data.addField("price", price);
  send("/recharges/get_award", kHttpPost, &data);
}

// ---- arena, siege, crusade, fragments ----------------------------------------------------------

void Client::request_rank(int rank, const char* userId) {
  RequestData data;
  data.addField("rank", rank);
  // The test keeps a null pointer away from addField. A null userId leaves the field out, so (5,
  // nullptr) sends rank=5 alone, but an empty string is not null and does send the field.
  if (userId) data.addField("user_id", userId);
  send("/ranks", kHttpPost, &data);
}

void Client::request_ranks_exchange() { send("/ranks/exchange", kHttpPost); }

void Client::request_ranks_gift(int type) {
  RequestData data;
  data.addField("type", type);
  send("/ranks/gift", kHttpPost, &data);
}

void Client::request_sieges_start() { send("/sieges", kHttpPost); }

void Client::request_sieges_addition(int type) {
  RequestData data;
  data.addField("type", type);
  send("/sieges/addition", kHttpPost, &data);
}

void Client::request_sieges_get_award() { send("/sieges/get_award", kHttpPost); }

void Client::request_sieges_fight(int type) {
  RequestData data;
  data.addField("type", type);
  send("/sieges/battle", kHttpPost, &data);
}

void Client::request_sieges_exchange(int type) {
  RequestData data;
  // Posts to "/sieges/exchange_extra", while the list is read from "/sieges/extra" by
  // request_sieges_exchange_list.
  data.addField("type", type);
  send("/sieges/exchange_extra", kHttpPost, &data);
}

void Client::request_crusades_start(int type) {
  RequestData data;
  data.addField("type", type);
  send("/crusades", kHttpPost, &data);
}

// Shares its path and method with request_pskill_fight(int). The server can only tell them apart
// by the fields: user_id with frag_type here, type alone there.
void Client::request_fragment_get(const std::string& userId, int fragType) {
  RequestData data;
  data.addField("user_id", userId);
  data.addField("frag_type", fragType);
  send("/fragments", kHttpPost, &data);
}

void Client::request_pskill_fight(int type) {
  RequestData data;
  data.addField("type", type);
  send("/fragments", kHttpPost, &data);
}

// Picks the form by overload: with a user id the call becomes request_fragment_get, and with a
// single int it is the version above that sends only type.
void Client::request_pskill_fight(const std::string& userId, int fragType) { request_fragment_get(userId, fragType); }

// ---- mail and relations ------------------------------------------------------------------------

void Client::request_messages_Content(const std::string& userId, const std::string& content) {
  RequestData data;
  data.addField("user_id", userId);
  data.addField("content", content);
  send("/messages", kHttpPost, &data);
}

void Client::request_messages_Put(int messageId, int messageType) {
  RequestData data;
  // The message id goes into the path and its type into the form, and the put marks this as a
  // change to an existing message. request_messages_Content posts to the bare "/messages" to
  // create one.
  data.addField("_method", "put");
  data.addField("message_type", messageType);
  send("/messages/" + segment(messageId), kHttpPost, &data);
}

void Client::request_relations_add(const std::string& userId) {
  RequestData data;
  data.addField("user_id", userId);
  send("/relations", kHttpPost, &data);
}

void Client::request_relations_search(const std::string& key) {
  RequestData data;
  // The search text travels in the form, not the path, so it does not go through segment.
  data.addField("key", key);
  send("/relations/search", kHttpPost, &data);
}

void Client::request_relations_accep(int messageId, int type) {
  RequestData data;
  // Here the id is that of a message, not of a user as in the add and abandon requests.
  data.addField("message_id", messageId);
  data.addField("type", type);
  send("/relations/accept", kHttpPost, &data);
}

void Client::request_relations_abandon(const std::string& userId) {
  RequestData data;
  // The user id sits in the path here, whereas request_relations_add sends it as a form field to
  // the bare "/relations". It is text, so it needs segment.
  data.addField("_method", "delete");
  send("/relations/" + segment(userId), kHttpPost, &data);
}
