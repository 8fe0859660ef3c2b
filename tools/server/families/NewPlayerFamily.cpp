// Role creation: the role name (/users/set_name, also the rename card) and the first hero
// (/users/init). newbie_step goes 0 (new) -> 1 (named) -> 2 (first hero chosen). What the tutorial's
// steps use came with the account (Seeds::newAccount).
#include "protobuf/game.pb.h"
#include "src/core/Net/RequestForms.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/Router.h"
#include "tools/server/Seeds.h"
#include "tools/server/StaticTables.h"
#include "tools/server/Transaction.h"
#include "tools/server/families/Families.h"

namespace zyn_server {

namespace {

constexpr int kNameCard = 6071;
constexpr size_t kMaxNameCharacters = 7;  // as the name box allows
// The init handler also wants a row in the hero table for the chosen id, so an id added here
// without such a row is still refused.
const int kFirstHeroes[] = {28, 97, 168, 244};

// Counts characters, not bytes, by reading each sequence's length from its lead byte: 0xC3 shifted
// right by 5 is 6, so it opens a two-byte character that counts once. On a bad lead byte or a
// cut-off sequence the count is only partial, so callers test valid first.
size_t utf8Length(const std::string& s, bool& valid) {
  size_t n = 0;
  valid = true;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // Length 0 would leave i standing still forever, and the bounds test keeps s[i + k] below
    // inside the string.
    if (len == 0 || i + len > s.size()) {
      valid = false;
      return n;
    }
    for (size_t k = 1; k < len; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) valid = false;
    }
    i += len;
    ++n;
  }
  return n;
}

// Why a name is refused; empty when it may be used.
std::string nameProblem(const StaticTables& tables, const std::string& name) {
  bool valid = false;
  const size_t n = utf8Length(name, valid);
  if (!valid) return "the name is not UTF-8 text";
  // Refusing zero characters here is what lets the next line read name[0] and name.back().
  if (n == 0 || n > kMaxNameCharacters) return "a name has 1 to 7 characters";
  if (name[0] == ' ' || name.back() == ' ') return "a name does not begin or end with a blank";
  for (char ch : name) {
    // Where char is signed, bytes from 0x80 up are negative and would pass as below 0x20, refusing
    // every non-ASCII name.
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f) return "a name holds no control characters";
  }
  for (const auto& row : tables.xml("illegal_str").rows()) {
    const std::string word = row.text("val");
    // An empty word is found in any string, so a blank row would refuse all names.
    if (!word.empty() && name.find(word) != std::string::npos) return "the name holds a refused word";
  }
  return std::string();
}

}  // namespace

void addNewPlayerFamily(Router& router) {
  router.opening(&Seeds::addSeededPlayers);
  router.game("POST", reqpath::kUsersSetName, 108, [](Call& call) {
    Player& me = call.me();
    const std::string& name = call.field(reqfield::kName);
    const std::string problem = nameProblem(call.tables(), name);
    if (!problem.empty()) call.refuse(error_code::kBadName, problem);
    const std::string holder = call.tx().idOfName(name);
    // The player's own current name passes, so renaming to it still spends a card.
    if (!holder.empty() && holder != me.id) call.refuse(error_code::kNameTaken, "the name is taken");
    const bool rename = call.has(reqfield::kPropType);
    if (rename) {
      // A rename spends one rename card.
      if (call.integer(reqfield::kPropType) != kNameCard) call.refuse(error_code::kBadForm, "a rename needs the rename card");
      auto* props = me.props.mutable_props();
      auto card = props->end();
      for (auto it = props->begin(); it != props->end(); ++it) {
        // With several matching stacks the last one is spent, as the loop does not stop at the
        // first.
        if (it->prop_type() == kNameCard && it->num() > 0) card = it;
      }
      // The lines below dereference card, so they rely on refuse not returning.
      if (card == props->end()) call.refuse(error_code::kNotOwned, "no rename card");
      card->set_num(card->num() - 1);
      if (card->num() == 0) props->erase(card);
    } else if (!me.profile.name().empty()) {
      call.refuse(error_code::kNotAllowed, "the role is named already; a rename needs the rename card");
    }
    me.profile.set_name(name);
    // Only raises the step: a rename at step 2 or later must not send the player back to 1.
    if (me.profile.newbie_step() < 1) me.profile.set_newbie_step(1);
    game::m_users_set_name r;
    r.set_ok(1);
    call.reply(r);
  });

  router.game("POST", reqpath::kUsersInit, 107, [](Call& call) {
    Player& me = call.me();
    const int type = call.integer(reqfield::kCardType);
    bool offered = false;
    for (int h : kFirstHeroes) offered = offered || h == type;
    if (!offered || !call.tables().row("hero", type)) call.refuse(error_code::kBadForm, "not one of the first heroes");
    if (me.cards.cards_size() > 0 || me.profile.newbie_step() >= 2)
      call.refuse(error_code::kNotAllowed, "the first hero is chosen already");
    Seeds::addHero(call.tx(), me, type, 1, 1, 1);
    me.profile.set_newbie_step(2);
    game::m_users_init r;
    // The check above ensured an empty card list, so index 0 is the hero just added.
    r.set_id(me.cards.cards(0).id());
    call.reply(r);
  });
}

}  // namespace zyn_server
