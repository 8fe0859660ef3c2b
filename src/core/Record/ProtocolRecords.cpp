/*
 * Turns protobuf reply elements into record objects and hands them to the player record or to a
 * hero. The hero and consumable builders also read the static tables of CDataManager and do
 * without them when a row is missing. itemKindOf() sorts an equipment or gift identifier into a
 * kind, and the templates at the top turn that run-time kind into a class, so one lambda serves
 * the different piece classes. The list functions join pieces to line-up heroes from both sides,
 * so the hero list and the equipment or skill list may arrive in either order.
 */
#include "core/Record/ProtocolRecords.h"

#include <type_traits>
#include <utility>
#include <vector>

#include "core/Record/CDataManager.h"
#include "core/Record/Consumable.h"
#include "core/Record/Defence.h"
#include "core/Record/Ghost.h"
#include "core/Record/Helper.h"
#include "core/Record/Hero.h"
#include "core/Record/Horse.h"
#include "core/Record/ItemKind.h"
#include "core/Record/Ornament.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/Skill.h"
#include "core/Record/Weapon.h"
#include "core/Record/pskill_data.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"

namespace records {
namespace {

const cHeroItem* heroRow(int heroId) {
  const CDataManager* data = CDataManager::Instance();
  return data ? data->GetHero(heroId) : nullptr;
}

// Calls `make` with a null pointer of the record class of an equipment kind; false for any other
// kind. The one place that says which class holds which kind of piece.
template <class Make>
bool withEquipmentClass(ItemKind kind, Make&& make) {
  // The null pointer is never dereferenced; only its static type matters, and the callback reads
  // that with PieceOf. The callback's body is compiled for every class listed here, so it must be
  // valid for each of them.
  switch (kind) {
    case ItemKind::Weapon: make(static_cast<Weapon*>(nullptr)); return true;
    case ItemKind::Armour: make(static_cast<Defence*>(nullptr)); return true;
    case ItemKind::Horse: make(static_cast<Horse*>(nullptr)); return true;
    case ItemKind::Ornament: make(static_cast<Ornament*>(nullptr)); return true;
    default: return false;
  }
}

// The same with the skill among them.
template <class Make>
bool withPieceClass(ItemKind kind, Make&& make) {
  if (kind == ItemKind::Skill) {
    make(static_cast<Skill*>(nullptr));
    return true;
  }
  return withEquipmentClass(kind, std::forward<Make>(make));
}

template <class Tag>
using PieceOf = std::remove_pointer_t<Tag>;

// A new piece of a class, given its identifier and unique identifier.
template <class Piece>
std::unique_ptr<Piece> newPiece(int id, const std::string& uid) {
  auto piece = std::make_unique<Piece>(id);
  piece->setUniqueId(uid);
  return piece;
}

// Overloads on the piece type let the generic lambda in grant() call one name and reach the
// matching list. A class added to withPieceClass() needs its own overload here, or that lambda
// does not compile.
void give(PlayerRecord& r, std::unique_ptr<Skill> p) { r.AddSkill(std::move(p)); }
void give(PlayerRecord& r, std::unique_ptr<Weapon> p) { r.AddWeapon(std::move(p)); }
void give(PlayerRecord& r, std::unique_ptr<Defence> p) { r.AddDefence(std::move(p)); }
void give(PlayerRecord& r, std::unique_ptr<Horse> p) { r.AddHorse(std::move(p)); }
void give(PlayerRecord& r, std::unique_ptr<Ornament> p) { r.AddOrnament(std::move(p)); }

// The pieces of one equipment list, gathered by kind before the record takes them at once.
struct EquipmentLists {
  std::vector<std::unique_ptr<Weapon>> weapons;
  std::vector<std::unique_ptr<Defence>> defences;
  std::vector<std::unique_ptr<Horse>> horses;
  std::vector<std::unique_ptr<Ornament>> ornaments;
  void add(std::unique_ptr<Weapon> p) { weapons.push_back(std::move(p)); }
  void add(std::unique_ptr<Defence> p) { defences.push_back(std::move(p)); }
  void add(std::unique_ptr<Horse> p) { horses.push_back(std::move(p)); }
  void add(std::unique_ptr<Ornament> p) { ornaments.push_back(std::move(p)); }
};

void wearIfPlaced(Equipment* piece) {
  // Position 0 or less means no line-up slot, the same test that sends a card to the reserve in
  // addCards().
  if (piece && piece->getPosition() > 0) Helper::addEquipToHero(piece);
}

}  // namespace

// ---- one element ------------------------------------------------------------------------------

std::unique_ptr<Hero> heroFromCard(const game::Card& card, CardValues values) {
  auto hero = std::make_unique<Hero>();
  hero->setUniqueId(card.id());
  hero->SetID(card.card_type());
  const cHeroItem* row = heroRow(card.card_type());
  hero->SetExp(card.exp());
  hero->SetLevel(card.level());
  // The two readings must not be mixed: added points are stored as they are and also summed with
  // the table's base. With a table attack of 100 and card.attack() of 20, setAttAdd() gets 20 and
  // SetBaseAttack() gets 120; without a row the base is 20.
  if (values == CardValues::AddedPoints) {
    hero->setAttAdd(card.attack());
    hero->setDefAdd(card.defense());
    hero->setHpAdd(card.blood());
    hero->setQiAdd(card.force());
    hero->SetBaseAttack((row ? row->attack : 0) + card.attack());
    hero->SetBaseDefence((row ? row->defence : 0) + card.defense());
    hero->SetBaseLife((row ? row->life : 0) + card.blood());
    hero->SetBasePower((row ? row->power : 0) + card.force());
  } else {
    hero->SetDestAttack(card.attack());
    hero->SetDestDefence(card.defense());
    hero->SetDestLife(card.blood());
    hero->SetDestPower(card.force());
  }
  if (row) hero->SetSkill(0, row->skillId);
  hero->SetStage(card.stage());
  hero->SetSkillLevel(card.skill_level());
  hero->SetSkillExp(static_cast<int>(card.skill_exp()));
  if (row) hero->SetCountry(row->country);
  hero->SetPosition(card.position());
  hero->SetOrderable(card.orderable());
  hero->SetPotential(card.potential());
  return hero;
}

std::unique_ptr<Hero> heroFromDraw(const game::CardGift& card) {
  auto hero = std::make_unique<Hero>();
  hero->SetID(card.card_type());
  hero->setUniqueId(card.id());
  hero->SetPosition(0);
  hero->SetOrderable(0);
  hero->SetLevel(1);
  hero->SetExp(0);
  if (const cHeroItem* row = heroRow(card.card_type())) {
    // The cast drops any fraction of the growth: 2.5 goes in as 2. Without a row, attributes,
    // skill and country keep the constructor's values.
    hero->SetBaseAttack(Helper::heroAttack(row->attack, 1, static_cast<int>(row->attackGrowth), 0));
    hero->SetBaseDefence(Helper::heroDefense(row->defence, 1, static_cast<int>(row->defenceGrowth), 0));
    hero->SetBaseLife(Helper::heroHp(row->life, 1, static_cast<int>(row->lifeGrowth), 0));
    hero->SetBasePower(Helper::heroForce(row->power, 1, static_cast<int>(row->powerGrowth), 0));
    hero->SetSkill(0, row->skillId);
    hero->SetCountry(row->country);
  }
  hero->SetStage(0);
  hero->SetSkillLevel(1);
  hero->SetSkillExp(0);
  return hero;
}

std::unique_ptr<Skill> skillFrom(const game::Skill& s) {
  auto skill = newPiece<Skill>(s.skill_type(), s.id());
  skill->setLevel(s.level());
  skill->setPosition(s.position());
  skill->setExp(s.exp());
  return skill;
}

std::unique_ptr<Consumable> consumableFrom(const game::Prop& prop) {
  auto stack = std::make_unique<Consumable>(prop.prop_type());
  stack->setUniqueId(prop.id());
  stack->setCount(prop.num());
  const CDataManager* data = CDataManager::Instance();
  if (const cConsumablesItem* row = data ? data->GetConsumables(prop.prop_type()) : nullptr) {
    stack->setValue(row->value);
    stack->setStar(row->star);
  }
  return stack;
}

// ---- the player's list replies ------------------------------------------------------------------

void addCards(PlayerRecord& record, const game::m_cards_index& list) {
  for (const game::Card& card : list.cards()) {
    std::unique_ptr<Hero> hero = heroFromCard(card, CardValues::AddedPoints);
    if (card.position() <= 0)
      record.AddPackHero(std::move(hero));
    else
      record.AddHero(std::move(hero));
  }
  record.SortHeroByOrder();
  // The owned lists come back in any order: what the line-up wears and came before its heroes goes on now.
  for (int i = 0; i < record.GetWeaponNum(); ++i) wearIfPlaced(record.GetWeaponByIndex(i));
  for (int i = 0; i < record.GetDefenceNum(); ++i) wearIfPlaced(record.GetDefenceByIndex(i));
  for (int i = 0; i < record.GetHorseNum(); ++i) wearIfPlaced(record.GetHorseByIndex(i));
  for (int i = 0; i < record.GetOrnamentNum(); ++i) wearIfPlaced(record.GetOrnamentByIndex(i));
  // A skill is an Equipment too, so wearIfPlaced() would accept it, but skills go on through
  // addSkillToHero().
  for (int i = 0; i < record.GetSkillNum(); ++i) {
    Skill* skill = record.GetSkillByIndex(i);
    if (skill && skill->getPosition() > 0) Helper::addSkillToHero(skill);
  }
}

void addSouls(PlayerRecord& record, const game::m_card_ghosts_index& list) {
  for (const game::CardGhost& g : list.card_ghosts())
    record.addGhost(std::make_unique<Ghost>(g.id(), g.card_type(), g.num()));
}

void replaceEquipment(PlayerRecord& record, const game::m_equips_index& list) {
  record.RemoveAllWeapon();
  record.RemoveAllDefence();
  record.RemoveAllHorse();
  record.RemoveAllOrnament();
  EquipmentLists pieces;
  for (const game::Equip& e : list.equips()) {
    (void)withEquipmentClass(itemKindOf(e.equip_type()), [&](auto tag) {  // another kind is skipped
      auto piece = newPiece<PieceOf<decltype(tag)>>(e.equip_type(), e.id());
      // Extra value before level, the reverse of wearOnHero(). There the order keeps the shown
      // value to the level's alone, so the two orders are not interchangeable.
      piece->setExtraValue(e.value());
      piece->setLevel(e.level());
      piece->setPosition(e.position());
      // The position must be set by now, because it names the hero. The raw pointer handed over
      // stays valid: moving the unique_ptr into the list and later into the record does not move
      // the piece itself.
      Helper::addEquipToHero(piece.get());
      pieces.add(std::move(piece));
    });
  }
  record.AddWeapons(std::move(pieces.weapons));
  record.AddDefences(std::move(pieces.defences));
  record.AddHorses(std::move(pieces.horses));
  record.AddOrnaments(std::move(pieces.ornaments));
}

void replaceSkills(PlayerRecord& record, const game::m_skills_index& list) {
  record.RemoveAllSkill();
  std::vector<std::unique_ptr<Skill>> skills;
  skills.reserve(static_cast<size_t>(list.skills_size()));
  for (const game::Skill& s : list.skills()) {
    std::unique_ptr<Skill> skill = skillFrom(s);
    Helper::addSkillToHero(skill.get());
    skills.push_back(std::move(skill));
  }
  record.AddSkills(std::move(skills));
}

void replaceConsumables(PlayerRecord& record, const game::m_props_index& list) {
  record.RemoveAllConsumable();
  for (const game::Prop& prop : list.props()) record.addConsumable(consumableFrom(prop));
}

// ---- another player's line-up -------------------------------------------------------------------

void wearOnHero(Hero& hero, const game::Equip& equip) {
  (void)withEquipmentClass(itemKindOf(equip.equip_type()), [&](auto tag) {  // another kind is skipped
    auto piece = newPiece<PieceOf<decltype(tag)>>(equip.equip_type(), equip.id());
    // The level before the extra value: the value shown is the level's alone, as the line-up sends it.
    piece->setLevel(equip.level());
    piece->setExtraValue(equip.value());
    hero.wearOwned(std::move(piece));
  });
}

// getSkillPosition() turns the element's position into a slot of this hero, while skillFrom() has
// stored the raw position in the skill.
void learnOnHero(Hero& hero, const game::Skill& skill) {
  (void)hero.learnSkill(skillFrom(skill), Helper::getSkillPosition(skill.position()));  // refused: dropped
}

// ---- granted items ------------------------------------------------------------------------------

void addSouls(PlayerRecord& record, const std::string& uid, int heroId, int count) {
  // A held stack keeps its own unique identifier and uid goes unused: 30 held and 5 granted give
  // 35. Only a hero without a stack gets a new one.
  if (Ghost* held = record.GetGhostByType(heroId)) {
    held->setCount(held->getCount() + count);
    return;
  }
  record.addGhost(std::make_unique<Ghost>(uid, heroId, count));
}

void grant(PlayerRecord& record, int id, const std::string& uid, int num, int level, Grant rule) {
  const bool reward = rule == Grant::Reward;
  const ItemKind kind = itemKindOf(id);
  switch (kind) {
    case ItemKind::Souls:
      if (!reward)
        record.addGhost(std::make_unique<Ghost>(uid, id, num));
      else if (id >= 1)  // a reward names heroes 1-999 only
        addSouls(record, uid, id, num);
      return;
    case ItemKind::Consumable: {
      // A reward stack is given no unique identifier and takes its star from the record's lookup;
      // an award or drop carries the identifier and leaves the star as constructed.
      auto stack = std::make_unique<Consumable>(id);
      if (reward) {
        stack->setCount(num);
        stack->setStar(record.getStarByType(id));
      } else {
        stack->setUniqueId(uid);
        stack->setCount(num);
      }
      record.addConsumable(std::move(stack));
      return;
    }
    case ItemKind::Fragment:
      if (rule == Grant::StageDrop) {
        // Fragments go to the pskill_data store, not to the player record. Under the other two
        // rules a fragment is dropped.
        pskill_data::create();
        pskill_data::instance()->add_item(id, uid, num);
      }
      return;
    case ItemKind::Currency:
      if (reward) record.addCurrency(id, num);
      return;
    // Skills and equipment go on to the class dispatch below; a kind it does not know is dropped
    // without notice.
    default: break;
  }
  (void)withPieceClass(kind, [&](auto tag) {
    using Piece = PieceOf<decltype(tag)>;
    auto piece = newPiece<Piece>(id, uid);
    // Only a reward uses the level argument: with level 7 a login award still makes a level 1
    // piece.
    piece->setLevel(reward ? level : 1);
    // Experience decides a skill's level on the upgrade screens, so it has to match the level just
    // set. The branch is compiled for Skill alone, so the other piece classes need no setExp().
    if constexpr (std::is_same_v<Piece, Skill>) {
      if (reward) piece->setExp(static_cast<float>(Helper::getExpForSkill(level, piece->GetStar())));
    }
    give(record, std::move(piece));
  });
}

void grant(PlayerRecord& record, const game::Gift& gift, Grant rule) {
  // gift_type() is the item identifier that decides the kind, while id() is the unique identifier
  // of this one item.
  grant(record, gift.gift_type(), gift.id(), gift.num(), gift.level(), rule);
}

}  // namespace records
