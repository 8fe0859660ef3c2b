/*
 * Holds the shared wire vocabulary as compile-time strings, in two namespaces: reqpath for URL
 * paths and reqfield for form keys. A path constant is either complete as it stands or a pattern
 * whose "*" is replaced before sending, while a field constant is the bare key under which a value
 * goes into RequestData. Client and server compile the same text in, so a changed value takes
 * effect only when both are rebuilt. Four names (kCardGhosts, kCards, kEquips, kSkills) exist in
 * both namespaces with different text, so they need their qualifier wherever both namespaces are
 * in scope.
 */
#pragma once
// The requests the game sends, as the client writes them and the local server reads them: every
// path and every form field name, in one place. A path with a "*" segment takes one argument there
// (the client fills it in, percent-encoded; the server's route matches any one segment).
// Plain constants and no includes, so that tools/server includes it as it is.

namespace reqpath {

// Being inline, each array has one definition across the program however many sources include the
// header. These are arrays, not pointers, so sizeof counts the closing zero: "/cards" has six
// characters and sizeof gives 7.
inline constexpr char kAccounts[] = "/accounts";
inline constexpr char kAccountsChangePassword[] = "/accounts/change_password";
inline constexpr char kAccountsVerify[] = "/accounts/verify";
inline constexpr char kAlerts[] = "/alerts";
inline constexpr char kCardGhosts[] = "/card_ghosts";
// With the argument 12 this becomes "/card_ghosts/12". RequestData::escape encodes a slash inside
// the argument, which keeps it to one segment; left raw, "1/2" would make three segments in all
// and no longer fit the pattern.
inline constexpr char kCardGhostsId[] = "/card_ghosts/*";
inline constexpr char kCards[] = "/cards";
inline constexpr char kCardsId[] = "/cards/*";
inline constexpr char kCardsIdApplyChange[] = "/cards/*/apply_change";
inline constexpr char kChats[] = "/chats";
inline constexpr char kCodesId[] = "/codes/*";
inline constexpr char kCombats[] = "/combats";
inline constexpr char kCombatsNeed[] = "/combats/need";
inline constexpr char kCrusades[] = "/crusades";
inline constexpr char kCrusadesTop[] = "/crusades/top";
inline constexpr char kDailyTasks[] = "/daily_tasks";
inline constexpr char kDailyTasksGetAward[] = "/daily_tasks/get_award";
inline constexpr char kEquips[] = "/equips";
// "/equips/sold" also fits this pattern, segment by segment. The literal path has to win over the
// wildcard, or "sold" would be read as the argument.
inline constexpr char kEquipsId[] = "/equips/*";
inline constexpr char kEquipsSold[] = "/equips/sold";
inline constexpr char kExplorations[] = "/explorations";
inline constexpr char kFeedbacks[] = "/feedbacks";
inline constexpr char kFragments[] = "/fragments";
inline constexpr char kFragmentsList[] = "/fragments/list";
inline constexpr char kGifts[] = "/gifts";
inline constexpr char kMessages[] = "/messages";
inline constexpr char kMessagesId[] = "/messages/*";
inline constexpr char kMilestones[] = "/milestones";
inline constexpr char kMilestonesGetAward[] = "/milestones/get_award";
inline constexpr char kNotices[] = "/notices";
inline constexpr char kPackages[] = "/packages";
inline constexpr char kProps[] = "/props";
inline constexpr char kPropsId[] = "/props/*";
inline constexpr char kRanks[] = "/ranks";
// The same overlap holds for "/ranks/exchange" and "/ranks/gift": the literal paths take
// precedence over this one.
inline constexpr char kRanksId[] = "/ranks/*";
inline constexpr char kRanksExchange[] = "/ranks/exchange";
inline constexpr char kRanksGift[] = "/ranks/gift";
inline constexpr char kRecharges[] = "/recharges";
inline constexpr char kRechargesCancel[] = "/recharges/cancel";
inline constexpr char kRechargesCheck[] = "/recharges/check";
inline constexpr char kRechargesEvents[] = "/recharges/events";
inline constexpr char kRechargesGenerateOrderno[] = "/recharges/generate_orderno";
inline constexpr char kRechargesGetAward[] = "/recharges/get_award";
// The sender is the payment provider rather than the game client, so changing this text also means
// changing the address the provider calls.
inline constexpr char kRechargeNotice[] = "/recharges/quelmora";  // the payment provider's notice of a paid order
inline constexpr char kRelations[] = "/relations";
// Overlaps with "accept" and "search" below, which must be matched as words before this pattern
// takes them as arguments.
inline constexpr char kRelationsId[] = "/relations/*";
inline constexpr char kRelationsAccept[] = "/relations/accept";
inline constexpr char kRelationsSearch[] = "/relations/search";
inline constexpr char kRenowns[] = "/renowns";
inline constexpr char kServers[] = "/servers";
inline constexpr char kSessions[] = "/sessions";
inline constexpr char kSieges[] = "/sieges";
// Seven literal paths below share this two-segment shape, from "addition" to "top". A new
// "/sieges/word" path joins them and needs the same precedence over the wildcard.
inline constexpr char kSiegesId[] = "/sieges/*";
inline constexpr char kSiegesAddition[] = "/sieges/addition";
inline constexpr char kSiegesAward[] = "/sieges/award";
inline constexpr char kSiegesBattle[] = "/sieges/battle";
inline constexpr char kSiegesExchangeExtra[] = "/sieges/exchange_extra";
inline constexpr char kSiegesExtra[] = "/sieges/extra";
inline constexpr char kSiegesGetAward[] = "/sieges/get_award";
inline constexpr char kSiegesTop[] = "/sieges/top";
inline constexpr char kSkills[] = "/skills";
// "/skills/talent" fits this pattern too and must be told apart first.
inline constexpr char kSkillsId[] = "/skills/*";
inline constexpr char kSkillsTalent[] = "/skills/talent";
inline constexpr char kStores[] = "/stores";
inline constexpr char kStrengths[] = "/strengths";
inline constexpr char kStrengthsNeed[] = "/strengths/need";
inline constexpr char kTasks[] = "/tasks";
inline constexpr char kTasksDrink[] = "/tasks/drink";
inline constexpr char kTasksNowait[] = "/tasks/nowait";
inline constexpr char kTeamsUpdateCards[] = "/teams/update_cards";
inline constexpr char kTeamsUpdateEquips[] = "/teams/update_equips";
inline constexpr char kTeamsUpdateOrders[] = "/teams/update_orders";
inline constexpr char kTeamsUpdateSkills[] = "/teams/update_skills";
inline constexpr char kTeamsUpgrade[] = "/teams/upgrade";
inline constexpr char kTrails[] = "/trails";
inline constexpr char kTreasures[] = "/treasures";
// Ten literal "/users/..." paths follow, and each of them fits this pattern as well. An argument
// equal to one of those words, such as "sync", could not be told from the literal path.
inline constexpr char kUsersId[] = "/users/*";
inline constexpr char kUsersBeat[] = "/users/beat";
inline constexpr char kUsersGetAward[] = "/users/get_award";
inline constexpr char kUsersInit[] = "/users/init";
inline constexpr char kUsersInvite[] = "/users/invite";
inline constexpr char kUsersNotify[] = "/users/notify";
inline constexpr char kUsersSetName[] = "/users/set_name";
inline constexpr char kUsersSetWeibo[] = "/users/set_weibo";
inline constexpr char kUsersShare[] = "/users/share";
inline constexpr char kUsersSync[] = "/users/sync";
inline constexpr char kUsersWebsocket[] = "/users/websocket";

}  // namespace reqpath

namespace reqfield {

// Not the same key as kMethod, which has no underscore and carries "_delete" instead of "delete";
// the two cannot stand in for each other. In RequestData's byte order the underscore sorts before
// lower-case letters, so this field comes first among the plain fields named here.
inline constexpr char kMethodOverride[] = "_method";  // "put" / "delete": the method a POST stands for
// RequestData writes names without encoding them, so a constant here must stay free of characters
// such as "&" and "=" that separate the form's parts.
inline constexpr char kAppVersion[] = "appversion";
inline constexpr char kCardGhosts[] = "card_ghosts";
inline constexpr char kCardId[] = "card_id";
inline constexpr char kCardType[] = "card_type";
// The constant is the bare name even when the field is sent as a list: addFields("cards", {1, 2}
// as text) goes out as "cards[]=1&cards[]=2&". Brackets in the constant itself would be doubled.
inline constexpr char kCards[] = "cards";
inline constexpr char kChannel[] = "channel";
inline constexpr char kCode[] = "code";
inline constexpr char kContent[] = "content";
inline constexpr char kDailyTaskType[] = "daily_task_type";
inline constexpr char kEmail[] = "email";
inline constexpr char kEquipId[] = "equip_id";
inline constexpr char kEquips[] = "equips";
inline constexpr char kFragType[] = "frag_type";
inline constexpr char kFragTypes[] = "frag_types";
inline constexpr char kImei[] = "imei";
inline constexpr char kIpAddress[] = "ipaddress";
inline constexpr char kKey[] = "key";
inline constexpr char kLastId[] = "last_id";
inline constexpr char kMacAddress[] = "macaddress";
inline constexpr char kMessageId[] = "message_id";
inline constexpr char kMessageType[] = "message_type";
inline constexpr char kMethod[] = "method";  // "_delete" on the logout post
inline constexpr char kMilestoneType[] = "milestone_type";
inline constexpr char kName[] = "name";
inline constexpr char kNum[] = "num";
// A key of its own next to card_id, so one form can carry both. Adding card_id twice would not do
// that, because the second value is dropped.
inline constexpr char kOldCardId[] = "old_card_id";
inline constexpr char kOldEquipId[] = "old_equip_id";
inline constexpr char kOldPassword[] = "old_password";
inline constexpr char kOldSkillId[] = "old_skill_id";
inline constexpr char kOrders[] = "orders";
inline constexpr char kPassword[] = "password";
inline constexpr char kPasswordConfirmation[] = "password_confirmation";
inline constexpr char kPosition[] = "position";
inline constexpr char kPrice[] = "price";
// Keys are compared byte by byte, so the capital letter is part of the name and must not be evened
// out to match its neighbours.
inline constexpr char kProductCode[] = "productCode";
inline constexpr char kProductId[] = "product_id";
inline constexpr char kPropType[] = "prop_type";
inline constexpr char kRank[] = "rank";
inline constexpr char kReceipt[] = "receipt";
inline constexpr char kServerId[] = "server_id";
inline constexpr char kSkillId[] = "skill_id";
inline constexpr char kSkillType[] = "skill_type";
inline constexpr char kSkills[] = "skills";
inline constexpr char kSource[] = "source";
inline constexpr char kStage[] = "stage";
inline constexpr char kTaskType[] = "task_type";
inline constexpr char kText[] = "text";
inline constexpr char kTitle[] = "title";
inline constexpr char kToken[] = "token";
inline constexpr char kType[] = "type";
inline constexpr char kUdid[] = "udid";
inline constexpr char kUseGold[] = "use_gold";
inline constexpr char kUseVip[] = "use_vip";
// "userId" and "user_id" are two distinct keys, and a form may hold both; swapping the constants
// sends the value under the other name.
inline constexpr char kChannelUserId[] = "userId";  // the channel account of a channel login
inline constexpr char kUserId[] = "user_id";
inline constexpr char kWid[] = "wid";inline constexpr char kFiller[] = "a";

}  // namespace reqfield
