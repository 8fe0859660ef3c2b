// The line-up: the order of its heroes, the hero in a place, the learned skill in a slot, the piece
// worn in a slot, and the altar, where reserve heroes and souls are offered for team-wide
// attribute experience.
//
// Places are the heroes' positions 1-8 (0 is the reserve). A hero at place p wears its weapon,
// armour, horse and ornament at equipment positions 4p-3 to 4p and its learned skills (slots 1-3)
// at skill positions 4p-2 to 4p; position 0 is the bag.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "protobuf/game.pb.h"
#include "src/core/Net/RequestForms.h"
#include "tools/server/Battles.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/GameRules.h"
#include "tools/server/Form.h"
#include "tools/server/Router.h"
#include "tools/server/StaticTables.h"
#include "tools/server/Transaction.h"
#include "tools/server/families/Families.h"
#include "tools/server/sim/BattleRandom.h"

namespace zyn_server {

namespace {

// Handles five POST requests that change the player's line-up, gear and altar experience. Each
// handler finds the named cards, skills, pieces or souls in the player's own lists, runs its
// checks, and only then writes, so a refusal leaves those lists as they were. The handlers rely on
// call.refuse not returning, since the lines after it use what was just checked. Heroes, skills
// and pieces are tied together by position numbers alone: whatever holds a place wears what lies
// in that place's four positions, and the helpers below look cards up by id or place.
constexpr int kPlaces = 8;

game::Card* cardById(Player& me, const std::string& id) {
  for (game::Card& c : *me.cards.mutable_cards())
    if (!id.empty() && c.id() == id) return &c;
  return nullptr;
}

// Place 0 would match the first reserve hero, so callers check that the place is 1 to kPlaces
// before asking.
game::Card* cardAt(Player& me, int place) {
  for (game::Card& c : *me.cards.mutable_cards())
    if (c.position() == place) return &c;
  return nullptr;
}

// Also yields the next free place, count + 1, which holds as long as places are filled from 1
// without gaps. The handlers here keep that: a swap hands the place on, and the altar refuses
// line-up heroes.
int lineUpCount(const Player& me) {
  return static_cast<int>(std::count_if(me.cards.cards().begin(), me.cards.cards().end(),
                                        [](const game::Card& c) { return c.position() > 0; }));
}

// Line-up places the player's level opens, as the hero list shows them.
int placesOpen(int level) { return GameRules::heroSlots(level); }

// A whole decimal integer; false for anything else.
[[nodiscard]] bool parseInt(const std::string& text, int& out) {
  // stoi throws on empty text and on numbers beyond int, which ends in false. It stops quietly at
  // the first non-digit, so "12x" reads 12 with used = 2 and fails the length comparison.
  try {
    size_t used = 0;
    out = std::stoi(text, &used);
    return used == text.size();
  } catch (...) {
    return false;
  }
}

int ownSkill(const StaticTables& t, int heroType) {
  const TextTable::Row* r = t.row("hero", heroType);
  return r ? r->integer("own_skill") : 0;
}

template <class Reply>
Reply ok() {
  Reply r;
  r.set_ok(1);
  return r;
}

// The request lists the heroes' present order numbers in the wanted sequence. With orders 1, 2, 3,
// the list "3", "1", "2" gives the hero now third order 1, the first order 2 and the second order
// 3.
void updateOrders(Call& call) {
  Player& me = call.me();
  const std::vector<std::string>& orders = call.list(reqfield::kOrders);
  std::vector<game::Card*> lineUp;
  for (game::Card& c : *me.cards.mutable_cards())
    if (c.position() > 0) lineUp.push_back(&c);
  if (orders.size() != lineUp.size()) call.refuse(error_code::kBadForm, "orders must name every line-up hero");
  std::map<int, game::Card*> byOrder;
  for (game::Card* c : lineUp) byOrder[c->orderable()] = c;
  std::map<game::Card*, int> next;
  for (size_t j = 0; j < orders.size(); ++j) {
    int old = 0;
    if (!parseInt(orders[j], old)) call.refuse(error_code::kBadForm, "orders holds a non-number");
    auto it = byOrder.find(old);
    // A number named twice is refused here. Together with the equal sizes checked above, this
    // means every line-up hero gets exactly one new order from 1 to n.
    if (it == byOrder.end() || next.count(it->second)) call.refuse(error_code::kBadForm, "orders is not the line-up");
    next[it->second] = static_cast<int>(j) + 1;
  }
  // Written only after the whole list has passed, so a bad entry late in it cannot leave the
  // line-up half reordered.
  for (auto& [card, order] : next) card->set_orderable(order);
  call.reply(ok<game::m_teams_update_orders>());
}

// An empty old card id puts the hero in the next free place; otherwise the incoming hero takes
// over the place and order of the one it replaces. Only a reserve hero can come in, so the two
// cards are never the same one.
void updateCards(Call& call) {
  Player& me = call.me();
  const StaticTables& t = call.tables();
  game::Card* incoming = cardById(me, call.text(reqfield::kCardId));
  if (!incoming) call.refuse(error_code::kNotOwned, "no such hero");
  if (incoming->position() > 0) call.refuse(error_code::kNotAllowed, "hero already in the line-up");
  const std::string& oldId = call.field(reqfield::kOldCardId);
  if (oldId.empty()) {
    const int count = lineUpCount(me);
    if (count >= placesOpen(me.profile.level())) call.refuse(error_code::kNotAllowed, "no place open");
    for (const game::Card& c : me.cards.cards())
      if (c.position() > 0 && c.card_type() == incoming->card_type())
        call.refuse(error_code::kNotAllowed, "that hero is already in the line-up");
    incoming->set_position(count + 1);
    incoming->set_orderable(count + 1);
    call.reply(ok<game::m_teams_update_cards>());
    return;
  }
  game::Card* outgoing = cardById(me, oldId);
  if (!outgoing || outgoing->position() <= 0) call.refuse(error_code::kNotOwned, "the replaced hero is not in the line-up");
  // The outgoing card is left out of the comparison, so a hero can be replaced by another card of
  // the same type.
  for (const game::Card& c : me.cards.cards())
    if (c.position() > 0 && &c != outgoing && c.card_type() == incoming->card_type())
      call.refuse(error_code::kNotAllowed, "that hero is already in the line-up");
  // The place is kept in p because the outgoing card's position is cleared before the skill
  // positions are worked out from it.
  const int p = outgoing->position();
  incoming->set_position(p);
  incoming->set_orderable(outgoing->orderable());
  outgoing->set_position(0);
  outgoing->set_orderable(0);
  // Learned skills and pieces stay at the place and so pass to the incoming hero, except a learned
  // skill that is the incoming hero's own, which goes back to the bag.
  const int own = ownSkill(t, incoming->card_type());
  for (game::Skill& s : *me.skills.mutable_skills())
    if (s.position() >= 4 * p - 2 && s.position() <= 4 * p && s.skill_type() == own) s.set_position(0);
  call.reply(ok<game::m_teams_update_cards>());
}

void updateSkills(Call& call) {
  Player& me = call.me();
  const std::string& id = call.text(reqfield::kSkillId);
  const int slotPos = call.integer(reqfield::kPosition);
  game::Skill* skill = nullptr;
  for (game::Skill& s : *me.skills.mutable_skills())
    if (s.id() == id) skill = &s;
  if (!skill) call.refuse(error_code::kNotOwned, "no such skill");
  // Position 7 gives p = 6 / 4 + 1 = 2 and slot = 6 % 4 = 2, the second learned skill of place 2.
  // Slot 0, as at position 5, is no learned-skill slot, and position 33 gives place 9, past the
  // last.
  const int p = (slotPos - 1) / 4 + 1, slot = (slotPos - 1) % 4;
  if (slotPos < 1 || p > kPlaces || slot == 0) call.refuse(error_code::kBadForm, "not a learned-skill slot");
  game::Card* hero = cardAt(me, p);
  if (!hero) call.refuse(error_code::kNotAllowed, "no hero at that place");
  // A hero carries a skill once: its own skill, or one learned in another slot, refuses a second.
  if (ownSkill(call.tables(), hero->card_type()) == skill->skill_type())
    call.refuse(error_code::kNotAllowed, "the hero's own skill");
  // The same skill type already lying in the target slot is no obstacle, because it is about to be
  // replaced. The chosen skill itself is skipped too, so it can move between slots of one hero.
  for (const game::Skill& s : me.skills.skills())
    if (&s != skill && s.skill_type() == skill->skill_type() && s.position() >= 4 * p - 2 && s.position() <= 4 * p &&
        s.position() != slotPos)
      call.refuse(error_code::kNotAllowed, "the hero has that skill");
  // The former occupant goes to the bag first, so that a position never holds two skills. Setting
  // the new position also frees the slot the skill came from.
  for (game::Skill& s : *me.skills.mutable_skills())
    if (&s != skill && s.position() == slotPos) s.set_position(0);
  skill->set_position(slotPos);
  call.reply(ok<game::m_teams_update_skills>());
}

void updateEquips(Call& call) {
  Player& me = call.me();
  const std::string& id = call.text(reqfield::kEquipId);
  const int slotPos = call.integer(reqfield::kPosition);
  game::Equip* piece = nullptr;
  for (game::Equip& e : *me.equips.mutable_equips())
    if (e.id() == id) piece = &e;
  if (!piece) call.refuse(error_code::kNotOwned, "no such piece");
  const int p = (slotPos - 1) / 4 + 1, slot = (slotPos - 1) % 4;
  if (slotPos < 1 || p > kPlaces) call.refuse(error_code::kBadForm, "not an equipment slot");
  // The thousands of the type name the slot: type 3004 gives 3 - 2 = 1, the second position of a
  // place, while types from 2000 to 2999 fit the first.
  if (piece->equip_type() / 1000 - 2 != slot) call.refuse(error_code::kNotAllowed, "the piece does not fit that slot");
  if (!cardAt(me, p)) call.refuse(error_code::kNotAllowed, "no hero at that place");
  // Whatever piece lay in the slot returns to the bag. A piece worn by another hero is simply
  // moved, leaving its old slot empty.
  for (game::Equip& e : *me.equips.mutable_equips())
    if (&e != piece && e.position() == slotPos) e.set_position(0);
  piece->set_position(slotPos);
  call.reply(ok<game::m_teams_update_equips>());
}

// The altar: type 0 attack, 1 defence, 2 life, 3 power; each opens at a player level of its own.
struct AltarKind {
  int openLevel;
  int (game::m_users_sync::*get)() const;
  void (game::m_users_sync::*set)(int32_t);
};
// The request's type is the index into this table, so the row order is fixed by the requests, and
// the range check in altarUpgrade must match the number of rows. The member pointers let one
// handler read and write all four experience fields.
const AltarKind kAltar[] = {
    {20, &game::m_users_sync::attack_exp, &game::m_users_sync::set_attack_exp},
    {15, &game::m_users_sync::defense_exp, &game::m_users_sync::set_defense_exp},
    {5, &game::m_users_sync::blood_exp, &game::m_users_sync::set_blood_exp},
    {10, &game::m_users_sync::force_exp, &game::m_users_sync::set_force_exp},
};

// Experience one offered hero brings by its star. Stars outside 2 to 6 bring 0, which does not by
// itself refuse the offering.
int heroOffering(int star) {
  switch (star) {
    case 2: return 1;
    case 3: return 6;
    case 4: return 27;
    case 5: return 72;
    case 6: return 150;
    default: return 0;
  }
}
// Experience per single soul: a four-star hero's soul brings 3, so five of them bring 15.
int soulOffering(int star) { return star >= 2 && star <= 6 ? star - 1 : 0; }

// Heroes and souls are first checked and summed, then the new experience is tested against the
// player level, and only after that is it stored and the offerings removed. The sums need the
// cards and souls still in place to read their types.
void altarUpgrade(Call& call) {
  Player& me = call.me();
  const StaticTables& t = call.tables();
  const int type = call.integer(reqfield::kType);
  if (type < 0 || type > 3) call.refuse(error_code::kBadForm, "unknown altar attribute");
  const AltarKind& kind = kAltar[type];
  if (me.profile.level() < kind.openLevel) call.refuse(error_code::kNotAllowed, "altar attribute not open");

  auto starOf = [&](int heroType) {
    const TextTable::Row* r = t.row("hero", heroType);
    return r ? r->integer("star") : 0;
  };
  int64_t gained = 0;
  std::set<std::string> offered;
  for (const std::string& id : call.list(reqfield::kCards)) {
    game::Card* c = cardById(me, id);
    // The insert fails for an id already offered, so listing one hero twice is refused instead of
    // counted twice.
    if (!c || !offered.insert(id).second) call.refuse(error_code::kNotOwned, "no such hero");
    if (c->position() > 0) call.refuse(error_code::kNotAllowed, "a line-up hero cannot be offered");
    gained += heroOffering(starOf(c->card_type()));
  }
  // Counts are added up per id before the stock is checked: entries of 3 and 4 for one id are
  // tested as 7, where each alone might pass with only 5 owned.
  std::map<std::string, int> souls;
  for (const auto& [id, numText] : call.form().pairs(reqfield::kCardGhosts)) {
    int n = 0;
    if (!parseInt(numText, n)) call.refuse(error_code::kBadForm, "soul count is not a number");
    if (n <= 0) call.refuse(error_code::kBadForm, "soul count below 1");
    souls[id] += n;
  }
  for (auto& [id, n] : souls) {
    game::CardGhost* g = nullptr;
    for (game::CardGhost& x : *me.ghosts.mutable_card_ghosts())
      if (x.id() == id) g = &x;
    if (!g || g->num() < n) call.refuse(error_code::kNotOwned, "not that many souls");
    gained += static_cast<int64_t>(soulOffering(starOf(g->card_type()))) * n;
  }
  if (offered.empty() && souls.empty()) call.refuse(error_code::kBadForm, "nothing offered");

  const int64_t exp = (me.profile.*kind.get)() + gained;
  // An altar level equal to the player level is still accepted. The sum is 64-bit and is capped
  // before narrowing, so a huge offering cannot wrap to a small number in this lookup.
  if (Battles::tablesOf(t).altarLevel(static_cast<int>(std::min<int64_t>(exp, INT32_MAX))) > me.profile.level())
    call.refuse(error_code::kNotAllowed, "the altar level would pass the player level");
  (me.profile.*kind.set)(static_cast<int32_t>(exp));

  auto* cards = me.cards.mutable_cards();
  // Runs from the end because a deletion shifts later entries down; going forwards would skip the
  // entry after each deleted one.
  for (int i = cards->size() - 1; i >= 0; --i)
    if (offered.count(cards->Get(i).id())) cards->DeleteSubrange(i, 1);
  auto* ghosts = me.ghosts.mutable_card_ghosts();
  for (int i = ghosts->size() - 1; i >= 0; --i) {
    auto it = souls.find(ghosts->Get(i).id());
    if (it == souls.end()) continue;
    game::CardGhost* g = ghosts->Mutable(i);
    // Only the offered number is taken off; the entry stays while souls remain and is deleted once
    // it reaches 0.
    g->set_num(g->num() - it->second);
    if (g->num() <= 0) ghosts->DeleteSubrange(i, 1);
  }
  call.reply(ok<game::m_teams_upgrade>());
}

}  // namespace

// The handlers are local to this file, so these routes are the way to reach them.
void addTeamFamily(Router& router) {
  router.game("POST", reqpath::kTeamsUpdateOrders, 201, updateOrders);
  router.game("POST", reqpath::kTeamsUpdateCards, 202, updateCards);
  router.game("POST", reqpath::kTeamsUpdateSkills, 203, updateSkills);
  router.game("POST", reqpath::kTeamsUpdateEquips, 204, updateEquips);
  router.game("POST", reqpath::kTeamsUpgrade, 205, altarUpgrade);
}

}  // namespace zyn_server
