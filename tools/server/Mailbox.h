#pragma once
// The players' mail, kept in the world file: messages between players, friend requests, notices and
// reward mails that families post (the arena, fragment robbery, the daily ranking rewards). Each player keeps the newest
// kMaxPerPlayer mails.

#include <cstdint>
#include <string>

namespace zyn_server {

class Router;
class Transaction;

class Mailbox {
 public:
  static constexpr int kMaxPerPlayer = 100;
  // Mail kinds as the mail screen treats them.
  static constexpr int kNotice = 0, kMessage = 1, kReward = 2, kArena = 3, kRobbed = 4, kFriendRequest = 10;
  // Reward kinds: 5 a ranking reward (gift pack), 6 silver (the content is the amount), 7 a reward
  // for deeds (gift pack); 11 a notice that leads to the arena.
  static constexpr int kRankingReward = 5, kSilverReward = 6, kDeedReward = 7, kArenaNotice = 11;

  // Creates the mail table (called once by the family that owns it).
  static void addSchema(Router& router);
  // Posts a mail to a player; returns its id.
  static int64_t post(Transaction& tx, const std::string& to, const std::string& from, int kind,
                      const std::string& content, int giftType);
};

}  // namespace zyn_server
