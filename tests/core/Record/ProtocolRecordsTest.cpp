#include "core/Record/ProtocolRecords.h"

#include <memory>
#include <string>
#include <vector>

#include "RecordFixture.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/Consumable.h"
#include "core/Record/Defence.h"
#include "core/Record/Ghost.h"
#include "core/Record/Hero.h"
#include "core/Record/Horse.h"
#include "core/Record/Ornament.h"
#include "core/Record/Skill.h"
#include "core/Record/Weapon.h"
#include "core/Record/pskill_data.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"

namespace records_test {
namespace {

using records::Grant;

class ProtocolRecordsTest : public RecordTest {
 protected:
  void TearDown() override {
    pskill_data::destory();
    RecordTest::TearDown();
  }
  PlayerRecord* rec() { return PlayerRecord::GetSingletonPtr(); }

  // What the record holds, in a few words: "souls 5", "skill@3", "weapon@1", "silver 40", ...
  std::string holdings() {
    PlayerRecord* r = rec();
    std::string out;
    auto add = [&out](const std::string& s) { out += (out.empty() ? "" : " ") + s; };
    for (Ghost* g : r->getGhostList()) add("souls " + std::to_string(g->getCount()));
    if (Skill* s = r->GetSkillByIndex(0)) add("skill@" + std::to_string(s->getLevel()));
    if (Weapon* w = r->GetWeaponByIndex(0)) add("weapon@" + std::to_string(w->getLevel()));
    if (Defence* d = r->GetDefenceByIndex(0)) add("armour@" + std::to_string(d->getLevel()));
    if (Horse* h = r->GetHorseByIndex(0)) add("horse@" + std::to_string(h->getLevel()));
    if (Ornament* o = r->GetOrnamentByIndex(0)) add("ornament@" + std::to_string(o->getLevel()));
    for (Consumable* c : r->getConsumableList()) add("consumable " + std::to_string(c->getCount()));
    if (pskill_data::instance()) add("fragment");  // made only for a fragment to list
    if (r->getCoinNum()) add("silver " + std::to_string(r->getCoinNum()));
    if (r->getGoldNum()) add("gold " + std::to_string(r->getGoldNum()));
    if (r->getFightPowerNum()) add("strength " + std::to_string(r->getFightPowerNum()));
    if (r->getPowerNUm()) add("combat " + std::to_string(r->getPowerNUm()));
    if (r->getExperienceNum()) add("exp " + std::to_string(r->getExperienceNum()));
    return out;
  }
};

// Every kind of the identifier scheme under the three rules: what one granted item of 5 at level 3
// leaves in a fresh record.
TEST_F(ProtocolRecordsTest, GrantedItemsGoByTheirKind) {
  struct Case {
    int id;
    const char* reward;
    const char* loginAward;
    const char* stageDrop;
  };
  const Case cases[] = {
      {2, "souls 5", "souls 5", "souls 5"},
      {0, "", "souls 5", "souls 5"},  // a reward names heroes 1-999; the by-kind rules take the thousand
      {1001, "skill@3", "skill@1", "skill@1"},
      {2001, "weapon@3", "weapon@1", "weapon@1"},
      {3001, "armour@3", "armour@1", "armour@1"},
      {4001, "horse@3", "horse@1", "horse@1"},
      {5001, "ornament@3", "ornament@1", "ornament@1"},
      {6001, "consumable 5", "consumable 5", "consumable 5"},
      {7001, "", "", ""},
      {8001, "", "", ""},
      {9001, "", "", "fragment"},
      {21001, "silver 5", "", ""},
      {21002, "gold 5", "", ""},
      {21003, "strength 5", "", ""},
      {21004, "combat 5", "", ""},
      {21005, "exp 5", "", ""},
      {21006, "", "", ""},
      {22001, "", "", ""},
      {23001, "", "", ""},
      {30001, "", "", ""},
      {-1500, "", "", ""},
  };
  for (const Case& c : cases) {
    const std::pair<Grant, const char*> rules[] = {
        {Grant::Reward, c.reward}, {Grant::LoginAward, c.loginAward}, {Grant::StageDrop, c.stageDrop}};
    for (const auto& [rule, expected] : rules) {
      SCOPED_TRACE(testing::Message() << "id " << c.id << " rule " << static_cast<int>(rule));
      PlayerRecord::destroyInstance();
      pskill_data::destory();
      records::grant(*rec(), c.id, "u-" + std::to_string(c.id), 5, 3, rule);
      EXPECT_EQ(holdings(), expected);
    }
  }
}

TEST_F(ProtocolRecordsTest, AHerosPartsGoWithTheSlotThatOwnsThem) {
  auto hero = std::make_unique<Hero>();
  hero->SetID(1);
  hero->SetPosition(2);
  hero->SetSkill(0, 1001);

  // Replaced: the first weapon and the first learned skill go with their slot.
  hero->wearOwned(std::make_unique<Weapon>(2001));
  hero->wearOwned(std::make_unique<Weapon>(2002));
  ASSERT_NE(hero->GetWeapon(), nullptr);
  EXPECT_EQ(hero->GetWeapon()->GetID(), 2002);
  EXPECT_EQ(hero->GetWeapon()->getPosition(), 5);
  EXPECT_EQ(hero->learnSkill(std::make_unique<Skill>(1002), 1), 1);
  EXPECT_EQ(hero->learnSkill(std::make_unique<Skill>(1003), 1), 1);
  EXPECT_EQ(hero->GetSkill(1)->GetID(), 1003);
  EXPECT_EQ(hero->learnSkill(std::make_unique<Skill>(1004), 0), 0);  // the own slot refuses: dropped
  EXPECT_EQ(hero->learnSkill(std::make_unique<Skill>(1001), 2), 0);  // the hero has it: dropped
  EXPECT_EQ(hero->GetSkill(2), nullptr);

  // A shared piece worn over an owned one: the owned one goes, the shared one stays its owner's.
  Horse shared(4001);
  hero->wearOwned(std::make_unique<Horse>(4001));
  hero->SetHorse(&shared);
  EXPECT_EQ(hero->GetHorse(), &shared);
  hero->SetHorse(nullptr);
  EXPECT_EQ(shared.getPosition(), 7);

  // A copy owns copies; moving a learned skill moves its ownership.
  hero->wearOwned(std::make_unique<Ornament>(5001));
  Hero copy(*hero);
  EXPECT_NE(copy.GetWeapon(), hero->GetWeapon());
  EXPECT_EQ(copy.GetWeapon()->GetID(), 2002);
  EXPECT_NE(copy.GetSkill(1), hero->GetSkill(1));
  Hero other;
  other.SetPosition(3);
  EXPECT_EQ(other.moveSkillFrom(copy, 1), 1);
  EXPECT_EQ(copy.GetSkill(1), nullptr);
  ASSERT_NE(other.GetSkill(1), nullptr);
  EXPECT_EQ(other.GetSkill(1)->getPosition(), 10);

  // Removed: emptied slots delete what they owned.
  EXPECT_EQ(hero->SetOneSkillNULL(1), 1);
  hero->SetWeapon(nullptr);
  EXPECT_EQ(hero->GetWeapon(), nullptr);

  // Dropped with the record: a line-up hero owning a piece and pointing at the record's skills.
  rec()->AddHero(std::move(hero));
  auto skill = std::make_unique<Skill>(1002);
  Skill* raw = skill.get();
  rec()->AddSkill(std::move(skill));
  EXPECT_EQ(rec()->GetHero(0)->SetSkill(raw, 3, true), 1);
  PlayerRecord::destroyInstance();  // AddressSanitizer reports a leak or a double free otherwise
}

TEST_F(ProtocolRecordsTest, ListRepliesKeepTheOrderAddingOneByOneGives) {
  game::m_equips_index list;
  const int types[] = {3001, 2001, 2002, 2001, 5001, 2002, 1500, 6001};
  for (int i = 0; i < 8; ++i) {
    game::Equip* e = list.add_equips();
    e->set_id("e" + std::to_string(i));
    e->set_equip_type(types[i]);
    e->set_level(1);
    e->set_position(0);
  }
  rec()->AddWeapon(std::make_unique<Weapon>(2002));  // replaced by the list
  records::replaceEquipment(*rec(), list);
  std::vector<std::string> weapons;
  for (int i = 0; i < rec()->GetWeaponNum(); ++i) weapons.push_back(rec()->GetWeaponByIndex(i)->getUniqueId());
  EXPECT_EQ(weapons, (std::vector<std::string>{"e2", "e5", "e1", "e3"}));  // star 5 first, then star 3
  EXPECT_EQ(rec()->GetDefenceNum(), 1);
  EXPECT_EQ(rec()->GetOrnamentNum(), 1);
  EXPECT_EQ(rec()->GetHorseNum(), 0);  // 1500 and 6001 name no equipment
}

}  // namespace
}  // namespace records_test
