#pragma once
// The request families of zyn-server, one file each under families/. A family registers every
// request it answers on the router (Router::game / Router::account) and its own tables
// (Router::schema). To add a family: write families/<Name>Family.cpp with its add function,
// declare the function here and call it from addAllFamilies (Families.cpp).

namespace zyn_server {

class Router;

void addChannelFamily(Router& router);    // the local channel's login (tokens for /sessions)
void addAccountFamily(Router& router);    // account host: servers, accounts, alerts, notices
void addSessionFamily(Router& router);    // the session and the push address
void addNewPlayerFamily(Router& router);  // role name and first hero
void addListFamily(Router& router);     // the owned lists of the login road
void addUserFamily(Router& router);     // sync and the player's own state
void addChatFamily(Router& router);     // chat lines (read on the account host, posted signed)
void addAwardFamily(Router& router);     // login award draw, pending notices
void addActivityFamily(Router& router);  // daily tasks and milestones
void addRechargeFamily(Router& router);  // recharge products, orders, milestones
void addSettingsFamily(Router& router);  // feedback, gift codes, invite codes
void addEquipFamily(Router& router);     // equipment upgrade
void addStageFamily(Router& router);    // campaign stages, strength and combat-point purchases
void addTeamFamily(Router& router);     // the line-up and the altar
void addHeroFamily(Router& router);     // skill feeding, equipment sale, inheritance, re-roll, souls
void addMarketFamily(Router& router);   // recruitment, store, gift packs, using what the bag holds
void addSocialFamily(Router& router);   // mail and relations
void addArenaFamily(Router& router);    // the arena ladder, challenges, score exchange, milestones
void addFragmentFamily(Router& router); // fragment opponents and robbery
void addCrusadeFamily(Router& router);  // the crusade boss shared by every player
void addSiegeFamily(Router& router);    // siege runs, bonuses, stage rewards and the ranking

// Every family above, in this order.
void addAllFamilies(Router& router);

}  // namespace zyn_server
