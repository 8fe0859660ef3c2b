#pragma once
// Every message key the game publishes or subscribes to on MessageCenter, by name. A key is a plain
// int on the hub; nobody spells one as a number anywhere else. A reply key carries the decoded reply
// as payload unless its comment says "null"; a key 0 (an empty deferred-key queue) is never observed.
//
// Add a key here, with its number, before a screen publishes or observes it; a key that a reply
// publishes also goes into kReplyKeys below.

namespace msgkey {

// ---- replies of the account host and the session --------------------------------------------
constexpr int kServerList = 101;       // null; the client's server list was refilled
constexpr int kAccountVerified = 102;  // m_account_verify
constexpr int kAccountCreated = 103;   // m_accounts (ok 0: refused)
constexpr int kPasswordChanged = 104;  // null, only when ok
constexpr int kSessionCreated = 105;   // m_sessions_create (login)
constexpr int kLogout = 106;           // null: the session ended (reply or channel logout)
constexpr int kTrialCreated = 107;     // m_trails_create (trial login)
constexpr int kUserInit = 108;         // m_users_init
constexpr int kNameSet = 109;          // null, only when ok
constexpr int kCardList = 110;         // null; heroes added to the player record
constexpr int kGhostList = 111;        // null; souls added
constexpr int kSkillList = 112;        // null; skills replaced
constexpr int kEquipList = 113;        // null; equipment replaced
constexpr int kLoginAward = 134;       // m_users_get_award
constexpr int kWeiboSet = 190;         // m_users_set_weibo, only when ok
constexpr int kUserShow = 150;         // m_users_show
constexpr int kInvite = 209;           // m_users_invite
constexpr int kUserNotify = 194;       // m_users_notify (timed and waiting notices)

// ---- line-up, equipment, skills, heroes ------------------------------------------------------
constexpr int kLineUpCards = 114;      // m_teams_update_cards, only when ok
constexpr int kLineUpSkills = 115;     // m_teams_update_skills
constexpr int kLineUpEquips = 116;     // m_teams_update_equips
constexpr int kEquipUpdated = 117;     // m_equips_update (enhancement)
constexpr int kLineUpChanged = 118;    // the line-up changed; the hero overlays refresh
constexpr int kPropList = 119;         // m_props_index; consumables replaced
constexpr int kExploration = 120;      // m_explorations_create (recruitment)
constexpr int kEquipSold = 121;        // m_equips_sold, only when ok
constexpr int kSkillUpdated = 122;     // m_skills_update and m_skills_talent
constexpr int kPropUsed = 123;         // m_props_destroy
constexpr int kTeamUpgrade = 124;      // m_teams_upgrade (altar), only when ok
constexpr int kCardDestroyed = 126;    // m_cards_destroy
constexpr int kCardUpdated = 127;      // m_cards_update
constexpr int kCardApplyChange = 128;  // m_cards_apply_change, only when ok
constexpr int kGhostDestroyed = 129;   // m_card_ghosts_destroy
constexpr int kLineUpOrders = 131;     // m_teams_update_orders
constexpr int kSkillCreated = 159;     // m_skills_create
constexpr int kRenownList = 166;       // m_renowns_index
constexpr int kEquipDestroyed = 301;   // m_equips_destroy

// ---- campaign, trials, arena, events ---------------------------------------------------------
constexpr int kStageResult = 130;         // m_tasks_create (a fight or a sweep)
constexpr int kTaskList = 601;            // m_tasks_index
constexpr int kTaskNoWait = 604;          // m_tasks_nowait
constexpr int kMeal = 181;                // m_tasks_drink
constexpr int kStageGifts = 179;          // queued: the stage-reward pop-up
constexpr int kChapterStory = 180;        // queued: the chapter-end story
constexpr int kStageCoolDown = 207;       // the stage screen's remaining cool-down, once a second
constexpr int kStageAttemptsReset = 208;  // the stage's daily attempts were bought back
constexpr int kRankList = 132;            // m_ranks_index
constexpr int kRankFight = 133;           // m_ranks_create
constexpr int kRankExchange = 135;        // m_ranks_exchange
constexpr int kRankGift = 136;            // m_ranks_gift
constexpr int kRankShow = 182;            // m_ranks_show (another player's line-up)
constexpr int kSiegeList = 137;           // m_sieges_index
constexpr int kSiegeTop = 138;            // m_sieges_top
constexpr int kSiegeFight = 139;          // m_sieges_create, only when ok
constexpr int kSiegeAddition = 140;       // m_sieges_addition
constexpr int kSiegeShow = 141;           // m_sieges_show
constexpr int kSiegeBattle = 142;         // m_sieges_battle
constexpr int kSiegeExtra = 143;          // m_sieges_extra
constexpr int kSiegeExchangeExtra = 144;  // m_sieges_exchange_extra
constexpr int kSiegeAward = 145;          // m_sieges_award
constexpr int kSiegeGetAward = 146;       // m_sieges_get_award
constexpr int kCrusadeList = 147;         // m_crusades_index
constexpr int kCrusadeFight = 148;        // m_crusades_create
constexpr int kCrusadeTop = 149;          // m_crusades_top
constexpr int kFragmentList = 152;        // m_fragments_index
constexpr int kFragmentFight = 154;       // m_fragments_create
constexpr int kFragmentTargets = 157;     // m_fragments_list
constexpr int kFragmentGift = 186;        // m_fragments_create, when it carries a gift
constexpr int kExplorationList = 167;     // m_explorations_index

// ---- bag, market, recharge -------------------------------------------------------------------
constexpr int kTreasureOpened = 155;    // m_treasures_create
constexpr int kGiftOpened = 156;        // m_gifts_create
constexpr int kPackageList = 160;       // m_packages_index
constexpr int kStoreList = 161;         // m_stores_index
constexpr int kStorePurchase = 162;     // m_stores_create
constexpr int kPackagePurchase = 163;   // m_packages_create
constexpr int kRechargeList = 168;      // m_recharges_index
constexpr int kRechargeDone = 169;      // m_recharges_create
constexpr int kIAPFailed = 171;         // null: the store purchase failed
constexpr int kIAPSuccess = 172;        // the store purchase succeeded
constexpr int kOrderNo = 174;           // m_recharges_generate_orderno
constexpr int kOrderVerify = 175;       // m_recharges_check
constexpr int kOrderCancel = 176;       // m_recharges_cancel
constexpr int kStrengthBought = 192;    // m_stores_buy_strength
constexpr int kCombatBought = 193;      // m_stores_buy_combat
constexpr int kRechargeEvents = 212;    // m_recharges_events
constexpr int kRechargeAward = 213;     // m_recharges_get_award
constexpr int kStrengthNeed = 1901;     // m_strengths_need
constexpr int kStrengthCreated = 1902;  // m_strengths_create
constexpr int kCombatNeed = 1903;       // m_combats_need
constexpr int kCombatCreated = 1904;    // m_combats_create

// ---- social ----------------------------------------------------------------------------------
constexpr int kChatList = 164;           // m_chats_index
constexpr int kChatSent = 165;           // m_chats_create
constexpr int kMailUpdated = 185;        // m_messages_update (after kPlayerChanged)
constexpr int kMailList = 1301;          // m_messages_index
constexpr int kMailSent = 1303;          // m_messages_create
constexpr int kMailDeleted = 1304;       // m_messages_destroy
constexpr int kRelationDeleted = 1305;   // m_relations_destroy
constexpr int kRelationList = 1401;      // m_relations_index
constexpr int kRelationSearch = 1402;    // m_relations_search
constexpr int kRelationCreated = 1403;   // m_relations_create
constexpr int kRelationAccepted = 1404;  // m_relations_accept
constexpr int kAlertList = 151;          // m_alerts_index (announcement board)
constexpr int kNotices = 1702;           // m_notices_index (broadcast bar)
constexpr int kGiftCode = 210;           // m_codes_destroy
constexpr int kFeedback = 3001;          // m_feedbacks_create
constexpr int kMilestones = 21001;       // m_milestones_index
constexpr int kMilestoneAward = 21002;   // m_milestones_get_award
constexpr int kDailyTasks = 21003;       // m_daily_tasks_index
constexpr int kDailyTaskAward = 21004;   // m_daily_tasks_get_award

// ---- player state and shared notices ---------------------------------------------------------
constexpr int kPlayerChanged = 177;    // null: player data changed (info board, compact strip)
constexpr int kExpChanged = 178;       // null: player experience changed (the level orb)
constexpr int kRenownPopup = 183;      // queued: the renown pop-up
constexpr int kLevelUp = 184;          // queued: the level-up pop-up
constexpr int kGoldChanged = 187;      // null: after a sync
constexpr int kAltarGuide = 188;       // queued at level 5: the altar tutorial
constexpr int kSecondHeroGuide = 189;  // the second-hero tutorial
constexpr int kVideoFinished = 204;    // null: the Java side finished the video
constexpr int kBuyResult = 205;        // the purchase result text of the Java side
constexpr int kExitGame = 206;         // null: the player asked to leave the game
constexpr int kOpenRecharge = 211;     // null: open the recharge shop
constexpr int kServerError = 9999;     // m_error
constexpr int kNetFailure = 10000;     // null: a request to the game server failed

// ---- hint marks (pushed and timed notices) ---------------------------------------------------
constexpr int kHintMeal = 195;      // welfare button (meal time)
constexpr int kHintReward1 = 196;   // welfare button
constexpr int kHintReward2 = 197;   // welfare button
constexpr int kHintReward3 = 198;   // welfare button
constexpr int kHintMarket = 199;    // market button
constexpr int kHintTrials = 200;    // trials button
constexpr int kHintCampaign = 201;  // campaign button
constexpr int kHintMail = 202;      // the mail buttons of the main city; payload a Notify copy
constexpr int kHintLineUp = 203;    // line-up button of the hero strip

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
