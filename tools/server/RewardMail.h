#pragma once
// The reward mails the world posts on its own. Once a day has turned: the arena's ranking reward (a
// gift pack by the place the player holds on the ladder) and the siege ranking reward (the gold and
// silver of the siege rule table, xml/weijiao_rule.xml, for the first three places among the players
// who field as many heroes); the first settlement only marks the day, so every daily reward is for a
// day that had begun before it. Once a crusade the player struck has ended (its boss fell or its
// day is over): silver by the player's place among the day's damage dealers. A player's mail is
// settled when the player logs in or asks for the mail list.

#include <string>

namespace zyn_server {

struct Player;
class Transaction;

class RewardMail {
 public:
  static constexpr const char* kSettledDay = "mail.settled_day";
  static constexpr const char* kCrusadeDay = "mail.crusade_day";

  // Posts the rewards due since the player's last settlement (one of each kind at most).
  static void settle(Transaction& tx, Player& p);

  // The silver of the crusade's ranking reward for a place: 1, 2-3, 4-10, beyond.
  static int crusadeSilver(int place);
  // The gift pack of the arena ranking reward for a place (xml/gifts.xml).
  static int arenaPack(int place);
  // The gift pack of the siege ranking reward for a rule type (5-8) and a rank (1-3); its contents
  // are the rule table's gold and silver.
  static int siegePack(int ruleType, int rank) { return 6200 + ruleType * 10 + rank; }
};

}  // namespace zyn_server
