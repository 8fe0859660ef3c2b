#pragma once
// Every message key the game publishes or subscribes to on MessageCenter, by name, with the type of
// its payload (MessageKey<T>; void for a key published with a null payload). A key is a plain int on
// the hub; nobody spells one as a number anywhere else. A reply key carries the decoded reply as
// payload unless its comment says "null"; a key 0 (an empty deferred-key queue) is never observed.
//
// Add a key here, with its number, before a screen publishes or observes it; a key that a reply
// publishes also goes into kReplyKeys below.

#include "core/Net/MessageCenter.h"

namespace game {
class Notify;
class m_account_verify;
class m_accounts;
class m_alerts_index;
class m_card_ghosts_destroy;
class m_cards_apply_change;
class m_cards_destroy;
class m_cards_update;
class m_chats_create;
class m_chats_index;
class m_codes_destroy;
class m_combats_create;
class m_combats_need;
class m_crusades_create;
class m_crusades_index;
class m_crusades_top;
class m_daily_tasks_get_award;
class m_daily_tasks_index;
class m_equips_destroy;
class m_equips_sold;
class m_equips_update;
class m_error;
class m_explorations_create;
class m_explorations_index;
class m_feedbacks_create;
class m_fragments_create;
class m_fragments_index;
class m_fragments_list;
class m_gifts_create;
class m_messages_create;
class m_messages_destroy;
class m_messages_index;
class m_messages_update;
class m_milestones_get_award;
class m_milestones_index;
class m_notices_index;
class m_packages_create;
class m_packages_index;
class m_props_destroy;
class m_props_index;
class m_ranks_create;
class m_ranks_exchange;
class m_ranks_gift;
class m_ranks_index;
class m_ranks_show;
class m_recharges_cancel;
class m_recharges_check;
class m_recharges_create;
class m_recharges_events;
class m_recharges_generate_orderno;
class m_recharges_get_award;
class m_recharges_index;
class m_relations_accept;
class m_relations_create;
class m_relations_destroy;
class m_relations_index;
class m_relations_search;
class m_renowns_index;
class m_sessions_create;
class m_sieges_addition;
class m_sieges_award;
class m_sieges_battle;
class m_sieges_create;
class m_sieges_exchange_extra;
class m_sieges_extra;
class m_sieges_get_award;
class m_sieges_index;
class m_sieges_show;
class m_sieges_top;
class m_skills_create;
class m_skills_talent;
class m_skills_update;
class m_stores_buy_combat;
class m_stores_buy_strength;
class m_stores_create;
class m_stores_index;
class m_strengths_create;
class m_strengths_need;
class m_tasks_create;
class m_tasks_drink;
class m_tasks_index;
class m_tasks_nowait;
class m_teams_update_cards;
class m_teams_update_equips;
class m_teams_update_orders;
class m_teams_update_skills;
class m_teams_upgrade;
class m_trails_create;
class m_treasures_create;
class m_users_get_award;
class m_users_init;
class m_users_invite;
class m_users_notify;
class m_users_set_weibo;
class m_users_show;
}  // namespace game

namespace msgkey {

// ---- replies of the account host and the session --------------------------------------------
inline constexpr MessageKey<void> kServerList{101};  // null; the client's server list was refilled
inline constexpr MessageKey<game::m_account_verify> kAccountVerified{102};  // m_account_verify
inline constexpr MessageKey<game::m_accounts> kAccountCreated{103};         // m_accounts (ok 0: refused)
inline constexpr MessageKey<void> kPasswordChanged{104};                    // null, only when ok
inline constexpr MessageKey<game::m_sessions_create> kSessionCreated{105};  // m_sessions_create (login)
inline constexpr MessageKey<void> kLogout{106};  // null: the session ended (reply or channel logout)
inline constexpr MessageKey<game::m_trails_create> kTrialCreated{107};  // m_trails_create (trial login)
inline constexpr MessageKey<game::m_users_init> kUserInit{108};         // m_users_init
inline constexpr MessageKey<void> kNameSet{109};                        // null, only when ok
inline constexpr MessageKey<void> kCardList{110};   // null; heroes added to the player record
inline constexpr MessageKey<void> kGhostList{111};  // null; souls added
inline constexpr MessageKey<void> kSkillList{112};  // null; skills replaced
inline constexpr MessageKey<void> kEquipList{113};  // null; equipment replaced
inline constexpr MessageKey<game::m_users_get_award> kLoginAward{134};  // m_users_get_award
inline constexpr MessageKey<game::m_users_set_weibo> kWeiboSet{190};    // m_users_set_weibo, only when ok
inline constexpr MessageKey<game::m_users_show> kUserShow{150};         // m_users_show
inline constexpr MessageKey<game::m_users_invite> kInvite{209};         // m_users_invite
inline constexpr MessageKey<game::m_users_notify> kUserNotify{
    194};  // m_users_notify (timed and waiting notices)

// ---- line-up, equipment, skills, heroes ------------------------------------------------------
inline constexpr MessageKey<game::m_teams_update_cards> kLineUpCards{
    114};  // m_teams_update_cards, only when ok
inline constexpr MessageKey<game::m_teams_update_skills> kLineUpSkills{115};  // m_teams_update_skills
inline constexpr MessageKey<game::m_teams_update_equips> kLineUpEquips{116};  // m_teams_update_equips
inline constexpr MessageKey<game::m_equips_update> kEquipUpdated{117};        // m_equips_update (enhancement)
inline constexpr MessageKey<void> kLineUpChanged{118};  // the line-up changed; the hero overlays refresh
inline constexpr MessageKey<game::m_props_index> kPropList{119};  // m_props_index; consumables replaced
inline constexpr MessageKey<game::m_explorations_create> kExploration{
    120};                                                               // m_explorations_create (recruitment)
inline constexpr MessageKey<game::m_equips_sold> kEquipSold{121};       // m_equips_sold, only when ok
inline constexpr MessageKey<game::m_skills_update> kSkillUpdated{122};  // m_skills_update
// The same key as published for the talent reply (m_skills_talent, a hero's own skill).
inline constexpr MessageKey<game::m_skills_talent> kSkillTalentUpdated{122};
inline constexpr MessageKey<game::m_props_destroy> kPropUsed{123};  // m_props_destroy
inline constexpr MessageKey<game::m_teams_upgrade> kTeamUpgrade{
    124};  // m_teams_upgrade (altar), only when ok
inline constexpr MessageKey<game::m_cards_destroy> kCardDestroyed{126};  // m_cards_destroy
inline constexpr MessageKey<game::m_cards_update> kCardUpdated{127};     // m_cards_update
inline constexpr MessageKey<game::m_cards_apply_change> kCardApplyChange{
    128};  // m_cards_apply_change, only when ok
inline constexpr MessageKey<game::m_card_ghosts_destroy> kGhostDestroyed{129};  // m_card_ghosts_destroy
inline constexpr MessageKey<game::m_teams_update_orders> kLineUpOrders{131};    // m_teams_update_orders
inline constexpr MessageKey<game::m_skills_create> kSkillCreated{159};          // m_skills_create
inline constexpr MessageKey<game::m_renowns_index> kRenownList{166};            // m_renowns_index
inline constexpr MessageKey<game::m_equips_destroy> kEquipDestroyed{301};       // m_equips_destroy

// ---- campaign, trials, arena, events ---------------------------------------------------------
inline constexpr MessageKey<game::m_tasks_create> kStageResult{130};  // m_tasks_create (a fight or a sweep)
inline constexpr MessageKey<game::m_tasks_index> kTaskList{601};      // m_tasks_index
inline constexpr MessageKey<game::m_tasks_nowait> kTaskNoWait{604};   // m_tasks_nowait
inline constexpr MessageKey<game::m_tasks_drink> kMeal{181};          // m_tasks_drink
inline constexpr MessageKey<void> kStageGifts{179};                   // queued: the stage-reward pop-up
inline constexpr MessageKey<void> kChapterStory{180};                 // queued: the chapter-end story
inline constexpr MessageKey<int> kStageCoolDown{
    207};  // the stage screen's remaining cool-down, once a second
inline constexpr MessageKey<int> kStageAttemptsReset{208};  // the stage's daily attempts were bought back
inline constexpr MessageKey<game::m_ranks_index> kRankList{132};         // m_ranks_index
inline constexpr MessageKey<game::m_ranks_create> kRankFight{133};       // m_ranks_create
inline constexpr MessageKey<game::m_ranks_exchange> kRankExchange{135};  // m_ranks_exchange
inline constexpr MessageKey<game::m_ranks_gift> kRankGift{136};          // m_ranks_gift
inline constexpr MessageKey<game::m_ranks_show> kRankShow{182};     // m_ranks_show (another player's line-up)
inline constexpr MessageKey<game::m_sieges_index> kSiegeList{137};  // m_sieges_index
inline constexpr MessageKey<game::m_sieges_top> kSiegeTop{138};     // m_sieges_top
inline constexpr MessageKey<game::m_sieges_create> kSiegeFight{139};       // m_sieges_create, only when ok
inline constexpr MessageKey<game::m_sieges_addition> kSiegeAddition{140};  // m_sieges_addition
inline constexpr MessageKey<game::m_sieges_show> kSiegeShow{141};          // m_sieges_show
inline constexpr MessageKey<game::m_sieges_battle> kSiegeBattle{142};      // m_sieges_battle
inline constexpr MessageKey<game::m_sieges_extra> kSiegeExtra{143};        // m_sieges_extra
inline constexpr MessageKey<game::m_sieges_exchange_extra> kSiegeExchangeExtra{
    144};                                                                   // m_sieges_exchange_extra
inline constexpr MessageKey<game::m_sieges_award> kSiegeAward{145};         // m_sieges_award
inline constexpr MessageKey<game::m_sieges_get_award> kSiegeGetAward{146};  // m_sieges_get_award
inline constexpr MessageKey<game::m_crusades_index> kCrusadeList{147};      // m_crusades_index
inline constexpr MessageKey<game::m_crusades_create> kCrusadeFight{148};    // m_crusades_create
inline constexpr MessageKey<game::m_crusades_top> kCrusadeTop{149};         // m_crusades_top
inline constexpr MessageKey<game::m_fragments_index> kFragmentList{152};    // m_fragments_index
inline constexpr MessageKey<game::m_fragments_create> kFragmentFight{154};  // m_fragments_create
inline constexpr MessageKey<game::m_fragments_list> kFragmentTargets{157};  // m_fragments_list
inline constexpr MessageKey<game::m_fragments_create> kFragmentGift{
    186};  // m_fragments_create, when it carries a gift
inline constexpr MessageKey<game::m_explorations_index> kExplorationList{167};  // m_explorations_index

// ---- bag, market, recharge -------------------------------------------------------------------
inline constexpr MessageKey<game::m_treasures_create> kTreasureOpened{155};  // m_treasures_create
inline constexpr MessageKey<game::m_gifts_create> kGiftOpened{156};          // m_gifts_create
inline constexpr MessageKey<game::m_packages_index> kPackageList{160};       // m_packages_index
inline constexpr MessageKey<game::m_stores_index> kStoreList{161};           // m_stores_index
inline constexpr MessageKey<game::m_stores_create> kStorePurchase{162};      // m_stores_create
inline constexpr MessageKey<game::m_packages_create> kPackagePurchase{163};  // m_packages_create
inline constexpr MessageKey<game::m_recharges_index> kRechargeList{168};     // m_recharges_index
inline constexpr MessageKey<game::m_recharges_create> kRechargeDone{169};    // m_recharges_create
inline constexpr MessageKey<void> kIAPFailed{171};   // null: the store purchase failed
inline constexpr MessageKey<void> kIAPSuccess{172};  // the store purchase succeeded
inline constexpr MessageKey<game::m_recharges_generate_orderno> kOrderNo{
    174};                                                                 // m_recharges_generate_orderno
inline constexpr MessageKey<game::m_recharges_check> kOrderVerify{175};   // m_recharges_check
inline constexpr MessageKey<game::m_recharges_cancel> kOrderCancel{176};  // m_recharges_cancel
inline constexpr MessageKey<game::m_stores_buy_strength> kStrengthBought{192};  // m_stores_buy_strength
inline constexpr MessageKey<game::m_stores_buy_combat> kCombatBought{193};      // m_stores_buy_combat
inline constexpr MessageKey<game::m_recharges_events> kRechargeEvents{212};     // m_recharges_events
inline constexpr MessageKey<game::m_recharges_get_award> kRechargeAward{213};   // m_recharges_get_award
inline constexpr MessageKey<game::m_strengths_need> kStrengthNeed{1901};        // m_strengths_need
inline constexpr MessageKey<game::m_strengths_create> kStrengthCreated{1902};   // m_strengths_create
inline constexpr MessageKey<game::m_combats_need> kCombatNeed{1903};            // m_combats_need
inline constexpr MessageKey<game::m_combats_create> kCombatCreated{1904};       // m_combats_create

// ---- social ----------------------------------------------------------------------------------
inline constexpr MessageKey<game::m_chats_index> kChatList{164};   // m_chats_index
inline constexpr MessageKey<game::m_chats_create> kChatSent{165};  // m_chats_create
inline constexpr MessageKey<game::m_messages_update> kMailUpdated{
    185};  // m_messages_update (after kPlayerChanged)
inline constexpr MessageKey<game::m_messages_index> kMailList{1301};            // m_messages_index
inline constexpr MessageKey<game::m_messages_create> kMailSent{1303};           // m_messages_create
inline constexpr MessageKey<game::m_messages_destroy> kMailDeleted{1304};       // m_messages_destroy
inline constexpr MessageKey<game::m_relations_destroy> kRelationDeleted{1305};  // m_relations_destroy
inline constexpr MessageKey<game::m_relations_index> kRelationList{1401};       // m_relations_index
inline constexpr MessageKey<game::m_relations_search> kRelationSearch{1402};    // m_relations_search
inline constexpr MessageKey<game::m_relations_create> kRelationCreated{1403};   // m_relations_create
inline constexpr MessageKey<game::m_relations_accept> kRelationAccepted{1404};  // m_relations_accept
inline constexpr MessageKey<game::m_alerts_index> kAlertList{151};      // m_alerts_index (announcement board)
inline constexpr MessageKey<game::m_notices_index> kNotices{1702};      // m_notices_index (broadcast bar)
inline constexpr MessageKey<game::m_codes_destroy> kGiftCode{210};      // m_codes_destroy
inline constexpr MessageKey<game::m_feedbacks_create> kFeedback{3001};  // m_feedbacks_create
inline constexpr MessageKey<game::m_milestones_index> kMilestones{21001};           // m_milestones_index
inline constexpr MessageKey<game::m_milestones_get_award> kMilestoneAward{21002};   // m_milestones_get_award
inline constexpr MessageKey<game::m_daily_tasks_index> kDailyTasks{21003};          // m_daily_tasks_index
inline constexpr MessageKey<game::m_daily_tasks_get_award> kDailyTaskAward{21004};  // m_daily_tasks_get_award

// ---- player state and shared notices ---------------------------------------------------------
inline constexpr MessageKey<void> kPlayerChanged{
    177};                                             // null: player data changed (info board, compact strip)
inline constexpr MessageKey<void> kExpChanged{178};   // null: player experience changed (the level orb)
inline constexpr MessageKey<void> kRenownPopup{183};  // queued: the renown pop-up
inline constexpr MessageKey<void> kLevelUp{184};      // queued: the level-up pop-up
inline constexpr MessageKey<void> kGoldChanged{187};  // null: after a sync
inline constexpr MessageKey<void> kAltarGuide{188};   // queued at level 5: the altar tutorial
inline constexpr MessageKey<void> kSecondHeroGuide{189};        // the second-hero tutorial
inline constexpr MessageKey<void> kVideoFinished{204};          // null: the Java side finished the video
inline constexpr MessageKey<char> kBuyResult{205};              // the purchase result text of the Java side
inline constexpr MessageKey<void> kExitGame{206};               // null: the player asked to leave the game
inline constexpr MessageKey<void> kOpenRecharge{211};           // null: open the recharge shop
inline constexpr MessageKey<game::m_error> kServerError{9999};  // m_error
inline constexpr MessageKey<void> kNetFailure{10000};           // null: a request to the game server failed

// ---- hint marks (pushed and timed notices) ---------------------------------------------------
inline constexpr MessageKey<void> kHintMeal{195};      // welfare button (meal time)
inline constexpr MessageKey<void> kHintReward1{196};   // welfare button
inline constexpr MessageKey<void> kHintReward2{197};   // welfare button
inline constexpr MessageKey<void> kHintReward3{198};   // welfare button
inline constexpr MessageKey<void> kHintMarket{199};    // market button
inline constexpr MessageKey<void> kHintTrials{200};    // trials button
inline constexpr MessageKey<void> kHintCampaign{201};  // campaign button
inline constexpr MessageKey<game::Notify> kHintMail{
    202};  // the mail buttons of the main city; payload a Notify copy
inline constexpr MessageKey<void> kHintLineUp{203};  // line-up button of the hero strip

// Every key a server reply publishes (the reply table's keys column) and the failure key.
constexpr int kReplyKeys[] = {
    kServerList,      kAccountVerified, kAccountCreated,     kPasswordChanged, kSessionCreated,
    kLogout,          kTrialCreated,    kUserInit,           kNameSet,         kCardList,
    kGhostList,       kSkillList,       kEquipList,          kLoginAward,      kWeiboSet,
    kUserShow,        kInvite,          kUserNotify,         kLineUpCards,     kLineUpSkills,
    kLineUpEquips,    kEquipUpdated,    kPropList,           kExploration,     kEquipSold,
    kSkillUpdated,    kPropUsed,        kTeamUpgrade,        kCardDestroyed,   kCardUpdated,
    kCardApplyChange, kGhostDestroyed,  kLineUpOrders,       kSkillCreated,    kRenownList,
    kEquipDestroyed,  kStageResult,     kTaskList,           kTaskNoWait,      kMeal,
    kRankList,        kRankFight,       kRankExchange,       kRankGift,        kRankShow,
    kSiegeList,       kSiegeTop,        kSiegeFight,         kSiegeAddition,   kSiegeShow,
    kSiegeBattle,     kSiegeExtra,      kSiegeExchangeExtra, kSiegeAward,      kSiegeGetAward,
    kCrusadeList,     kCrusadeFight,    kCrusadeTop,         kFragmentList,    kFragmentFight,
    kFragmentTargets, kFragmentGift,    kExplorationList,    kTreasureOpened,  kGiftOpened,
    kPackageList,     kStoreList,       kStorePurchase,      kPackagePurchase, kRechargeList,
    kRechargeDone,    kOrderNo,         kOrderVerify,        kOrderCancel,     kStrengthBought,
    kCombatBought,    kRechargeEvents,  kRechargeAward,      kStrengthNeed,    kStrengthCreated,
    kCombatNeed,      kCombatCreated,   kChatList,           kChatSent,        kMailUpdated,
    kMailList,        kMailSent,        kMailDeleted,        kRelationDeleted, kRelationList,
    kRelationSearch,  kRelationCreated, kRelationAccepted,   kAlertList,       kNotices,
    kGiftCode,        kFeedback,        kMilestones,         kMilestoneAward,  kDailyTasks,
    kDailyTaskAward,  kPlayerChanged,   kExpChanged,         kGoldChanged,     kServerError,
    kNetFailure};

}  // namespace msgkey
