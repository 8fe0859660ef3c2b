#pragma once
// Builds the fighters of a fight: a player's hero with its final attributes (the same formula the
// client shows on the hero card: level growth, worn equipment, learned skills, fulfilled fates and
// the altar), and the non-player fighters of stages and events from their level.

#include <string>
#include <vector>

#include "protobuf/game.pb.h"
#include "tools/server/sim/BattleSide.h"

namespace zyn_server {

class SimTables;

class FighterBuilder {
 public:
  struct WornPiece {
    int id = 0;
    int level = 1;
  };
  // A hero as the player owns it.
  struct HeroCard {
    int cardType = 0;
    int level = 1;
    // Points the server added to the table base values.
    int attackAdd = 0, defenceAdd = 0, lifeAdd = 0, forceAdd = 0;
    int skillLevel = 1;                          // of the hero's own skill
    std::vector<Fighter::CarriedSkill> learned;  // skill slots 1-3
    std::vector<WornPiece> worn;                 // weapon, armour, horse, ornament
  };
  // The player's four altar experiences.
  struct AltarExp {
    int attack = 0, defence = 0, life = 0, force = 0;
  };
  struct Attributes {
    int life = 0, force = 0, attack = 0, defence = 0;
  };

  explicit FighterBuilder(const SimTables& tables) : tables_(tables) {}

  // Final attributes before the altar; lineUp holds the card types of the owner's line-up heroes.
  // The identifiers of the fates that count go to `fulfilled` when it is given.
  Attributes attributes(const HeroCard& hero, const std::vector<int>& lineUp,
                        std::vector<int>* fulfilled = nullptr) const;
  // The hero as a fighter: final attributes plus the altar's bonus, its own skill and learned skills.
  Fighter hero(const HeroCard& hero, const std::vector<int>& lineUp, const AltarExp& altar) const;
  // A line-up hero of a player's lists as the formula takes it (pieces and learned skills at its place).
  static HeroCard cardOf(const game::Card& card, const game::m_equips_index& equips, const game::m_skills_index& skills);
  // A player's line-up as a side: the heroes whose position is 1 to 8, in their order numbers, each
  // with the pieces and learned skills placed at its position (pieces 4p-3 to 4p, skills 4p-2 to 4p).
  BattleSide lineUp(const std::string& name, int renown, const game::m_cards_index& cards,
                    const game::m_equips_index& equips, const game::m_skills_index& skills,
                    const AltarExp& altar) const;
  // A non-player fighter (8000 and up) at a level of the stage or event.
  Fighter npc(int cardType, int level) const;

 private:
  const SimTables& tables_;
};

}  // namespace zyn_server
