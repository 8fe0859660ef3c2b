#pragma once
// The seeded players of a world, made when the world file is created (and whenever one is missing),
// so that a run or a test can start at a known point of the game. Log in as one with its channel
// user id (the host's --user):
//   "seed-new"       a new player: no name, no hero, newbie_step 0 (role creation)
//   "seed-tutorial"  just past the tutorial: named "Apprentice", level 5, two heroes, a little gear
//   "seed-midgame"   mid-game: named "Veteran", level 26, a full line-up of eight heroes, each with
//                    weapon, armour, horse, ornament and a learned skill, reserve heroes, souls,
//                    consumables, fragments, VIP 3
//   "seed-weary"     the mid-game kit, named "Wanderer", with 2 strength left and the campaign's
//                    first stage won with three stars (its first clear to come has a gift)
//   "seed-rising"    the mid-game kit, named "Climber", one point of experience short of level 27,
//                    the first chapter cleared but for its last stage, and a welfare pass
//   "seed-hoarder"   the mid-game kit, named "Hoarder", with a full bag: 99 of every consumable the
//                    tables list (the treasure box 6001 among them) and a welfare pass
//   "seed-besieger"  the mid-game kit, named "Besieger", in the middle of a siege run: 12 stars
//                    from its last run, this run's first three rounds won for 9 stars, and the
//                    bonus offers waiting to be exchanged for them
//   "seed-robber"    a new account late in the tutorial's first half (newbie stage 12: both
//                    fragment robberies won, the skill not yet put together)
//   "seed-pupil"     the same half-way through the tutorial (newbie stage 13, the skill made, the
//                    skill upgrade next), holding what the first half left it

#include <string>

namespace zyn_server {

class StaticTables;
class Transaction;
struct Player;

class Seeds {
 public:
  static constexpr const char* kNew = "seed-new";
  static constexpr const char* kTutorial = "seed-tutorial";
  static constexpr const char* kMidGame = "seed-midgame";
  static constexpr const char* kWeary = "seed-weary";
  static constexpr const char* kRising = "seed-rising";
  static constexpr const char* kHoarder = "seed-hoarder";
  static constexpr const char* kBesieger = "seed-besieger";
  static constexpr const char* kRobber = "seed-robber";
  static constexpr const char* kPupil = "seed-pupil";

  // Makes every seeded player that the world lacks.
  static void addSeededPlayers(Transaction& tx);
  // A small kit of everything (five heroes, three of them in the line-up, souls, equipment worn by
  // the first hero, skills, consumables, fragments), for a player that a test starts mid-way.
  static void starterKit(Transaction& tx, Player& p);
  // What a new account holds from its making, for the tutorial's steps: a gift pack in the bag, a
  // spare weapon to put on and upgrade, all but the last two fragments of the first skill made of
  // fragments (two robberies complete it), a skill to feed into it, souls enough to recruit a hero
  // and offer the rest at the altar, and a reward mail to take. The login's lists, asked for before
  // role creation, carry it to the client.
  static void newPlayerKit(Transaction& tx, Player& p);
  // The hero whose souls the kit holds (a two-star hero that is none of the first heroes; 0 when
  // the tables have none): the tutorial recruits it from them and offers the rest at the altar.
  static int tutorialSoulsHero(const StaticTables& t);
  // A new player of a channel user (or a trial login), with the new account's kit, saved.
  static Player newAccount(Transaction& tx, const std::string& userId);
  // The gift pack in a new player's bag, and the one the welcome mail holds.
  static constexpr int kNewPlayerPack = 6084;
  static constexpr int kWelcomeMailPack = 6200;
  // A hero card of the type on a line-up place (0: the reserve) with that order number.
  static void addHero(Transaction& tx, Player& p, int heroType, int place, int order, int level);
};

}  // namespace zyn_server
