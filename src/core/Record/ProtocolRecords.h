#pragma once
// Where the protocol's elements become records: heroes from cards, pieces and skills from the
// equipment and skill lists, soul and consumable stacks, and every granted item (a reward, the
// login award, a stage's drop), which goes by its kind as itemKindOf names it. Nothing else builds
// a record out of a reply.
//
// A record comes back as a std::unique_ptr or goes straight to its keeper: the player record for
// the player's own things, a hero for what another player's line-up gives it. The keeper owns it
// from then on and hands out raw pointers.

#include <memory>
#include <string>

class Hero;
class PlayerRecord;
class Skill;
class Consumable;

namespace game {
class Card;
class CardGift;
class Equip;
class Gift;
class Prop;
class Skill;
class m_card_ghosts_index;
class m_cards_index;
class m_equips_index;
class m_props_index;
class m_skills_index;
}  // namespace game

namespace records {

// How a card's attack, defense, blood and force read.
enum class CardValues {
  AddedPoints,  // the player's own hero list: potential points added to the table's base values
  FinalValues,  // another player's line-up: the hero's final values, shown as they stand
};

// ---- one element ------------------------------------------------------------------------------

// A hero from a card: its identifiers, level and experience, the attribute fields read as `values`
// says, its own skill from the hero table (level and experience from the card), stage, country,
// line-up position and order, potential.
std::unique_ptr<Hero> heroFromCard(const game::Card& card, CardValues values);
// A whole hero won in a recruitment draw: level 1, in the reserve, attributes from the table.
std::unique_ptr<Hero> heroFromDraw(const game::CardGift& card);
// A learned skill with its unique identifier, level, position and experience.
std::unique_ptr<Skill> skillFrom(const game::Skill& skill);
// A consumable stack with its unique identifier and count; value and star from its table row.
std::unique_ptr<Consumable> consumableFrom(const game::Prop& prop);

// ---- the player's list replies ------------------------------------------------------------------

// Every card becomes a hero of the line-up (position 1 or more) or of the reserve; the line-up is
// sorted by order, and the pieces and skills already held that name a line-up slot go on.
void addCards(PlayerRecord& record, const game::m_cards_index& list);
// Every soul stack, merged into the held stack of its hero; a count of 0 or less adds nothing.
void addSouls(PlayerRecord& record, const game::m_card_ghosts_index& list);
// The equipment replaced: every piece whose identifier names equipment, worn by the line-up hero
// its position names when there is one; the four lists in star order.
void replaceEquipment(PlayerRecord& record, const game::m_equips_index& list);
// The learned skills replaced, each put into the line-up slot its position names when it may go
// there; the list in star order.
void replaceSkills(PlayerRecord& record, const game::m_skills_index& list);
// The consumable stacks replaced.
void replaceConsumables(PlayerRecord& record, const game::m_props_index& list);

// ---- another player's line-up: the hero owns what it is given ------------------------------------

// The piece the element names, worn by the hero (a piece it wore of that kind goes); an identifier
// that names no equipment gives nothing.
void wearOnHero(Hero& hero, const game::Equip& equip);
// The skill, put into the hero's slot its position names; refused (and dropped) for the hero's own
// slot or a skill the hero already has. A skill the slot held goes.
void learnOnHero(Hero& hero, const game::Skill& skill);

// ---- granted items ------------------------------------------------------------------------------

// The rules the replies grant items by.
enum class Grant {
  // A reward list (PlayerRecord::addToRecord): souls of heroes 1-999 merged into the held stack;
  // skills and pieces at the reward's level, a skill with the experience of its level; consumables
  // with the table star; silver, gold, strength and combat points added and player experience
  // gained, each telling the screens. Fragments and the other kinds are left alone.
  Reward,
  // The daily login award: souls as a new stack (merged by the record), skills and pieces at
  // level 1, consumables with their unique identifier. Nothing else.
  LoginAward,
  // A won stage's drop: as the login award, and skill fragments too.
  StageDrop,
};

// One item granted by the rule, routed by the kind of `id`.
void grant(PlayerRecord& record, int id, const std::string& uid, int num, int level, Grant rule);
void grant(PlayerRecord& record, const game::Gift& gift, Grant rule);
// Souls of a hero: the held stack of that hero grows by `count`, or a new stack is added (which the
// record refuses for a count of 0 or less).
void addSouls(PlayerRecord& record, const std::string& uid, int heroId, int count);

}  // namespace records
