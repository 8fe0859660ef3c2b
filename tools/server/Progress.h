#pragma once
// How a player and the heroes grow, by the same rules the client applies to its copy: player
// experience and levels (a level reached refills strength to 30 and combat points to 12), hero
// experience for the line-up (capped at three times the player level, 15 potential a level), and
// the regeneration of strength and combat points (one point every 1800 s up to 30 and 12).

#include <cstdint>

namespace zyn_server {

class StaticTables;
struct Player;

class Progress {
 public:
  static constexpr int kStrengthMax = 30, kCombatMax = 12, kRegenSeconds = 1800;

  // Experience needed to go from level L to L + 1 (0 outside 1-60).
  static int playerLevelNeed(int level);
  // Adds player experience, raising the level as far as it reaches; each level reached brings its
  // silver (levelUpSilver), strength and combat points refilled.
  static void addPlayerExp(Player& p, int exp);
  // The silver for reaching player level L.
  static int levelUpSilver(int L);
  // The level a hero of that star has at that much experience (hero_exp.xml).
  static int heroLevelByExp(const StaticTables& tables, int exp, int star);
  // The experience at which a hero of that star reaches that level (the threshold above; 0 at level 1).
  static int heroExpAtLevel(const StaticTables& tables, int level, int star);
  // Adds experience to every line-up hero below three times the player level.
  static void addHeroExp(Player& p, const StaticTables& tables, int exp);
  // Player experience one fight gives at a player level (the exp table; 0 past its end).
  static int fightExp(const StaticTables& tables, int level);
  // A fight outside the campaign (a fragment robbery, the arena), as the result panel shows it: the
  // player gains the fight's experience of the level, and on a win every line-up hero below the cap
  // gains the experience skill_book.xml gives at that level.
  static void addOutsideFightGains(Player& p, const StaticTables& tables, bool won);

  // Brings strength and combat points up to now and sets the seconds to the next point in the
  // profile (0 when full). Call before reading or spending either.
  static void regenerate(Player& p, int64_t now);
  // Spends strength / combat points, starting the regeneration clock when they fall below full.
  // False (nothing spent) when there are fewer.
  [[nodiscard]] static bool spendStrength(Player& p, int n, int64_t now);
  [[nodiscard]] static bool spendCombat(Player& p, int n, int64_t now);
};

}  // namespace zyn_server
