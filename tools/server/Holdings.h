#pragma once
// What a player holds, changed the way the client changes its own copy: rewards given by item
// identifier (souls 1-999, skills 1000s, equipment 2000s-5000s, consumables 6000s, skill fragments
// 9000s, silver 21001, gold 21002, strength 21003, combat points 21004, player experience 21005),
// and things taken (stacks by count, pieces by unique id, silver and gold). Each given reward comes
// back as the Gift the client applies: a new piece carries its new unique id, a stack the stack's id.

#include <string>
#include <vector>

#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"

namespace zyn_server {

class Transaction;
struct Player;

class Holdings {
 public:
  static constexpr int kSilver = 21001, kGold = 21002, kStrength = 21003, kCombat = 21004, kPlayerExp = 21005;

  // Gives num of an item; the gifts that tell the client (several for pieces, one per piece).
  // Nothing for an identifier of no kind above.
  static std::vector<game::Gift> give(Transaction& tx, Player& p, int itemType, int num);

  // A new hero in the reserve: level 1, nothing added, its own skill at level 1.
  static game::Card& addHero(Transaction& tx, Player& p, int heroType);
  // Souls of a hero of that star that recruiting the hero costs (0 for a star outside 2-6).
  static int soulsToRecruit(int star);
  // Fills every field of a hero record as a fresh hero of that level has it.
  static void freshHero(game::Card& c, const std::string& id, int heroType, int level);
  // Opens a gift pack of the gift table (xml/gifts.xml) into the player's holdings; false when the
  // table has no such pack.
  [[nodiscard]] static bool givePack(Transaction& tx, Player& p, int packType, std::vector<game::Gift>& out);

  // The count held of a stack (souls, consumables, fragments) or of silver and gold.
  static int count(const Player& p, int itemType);
  // Takes num from a stack, or silver or gold; false (and nothing taken) when there is less.
  [[nodiscard]] static bool take(Player& p, int itemType, int num);
  // Removes the equipment piece / skill with that unique id; false when the player has none.
  [[nodiscard]] static bool removeEquip(Player& p, const std::string& id);
  [[nodiscard]] static bool removeSkill(Player& p, const std::string& id);
};

}  // namespace zyn_server
