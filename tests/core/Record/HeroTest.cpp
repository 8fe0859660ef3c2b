#include "RecordFixture.h"
#include "core/Record/Defence.h"
#include "core/Record/Hero.h"
#include "core/Record/Horse.h"
#include "core/Record/Skill.h"
#include "core/Record/Weapon.h"

namespace records_test {
namespace {

// Hero 1 at level 3: A0 = 40 + 2*4.5 = 49, D0 = 30 + 2*3 = 36, H0 = 100 + 2*10 = 120, P0 = 50 + 2*5 = 60.
// Own skill 1001 (7002, base 10, growth 2) at level 3: q = 14, attack + 49*0.14 = 6.86.
// Fates: 501 own skill 1001 -> defence + 10% of D0; 502 hero 2 in the line-up -> life + 20% of H0;
// 503 horse 4001 worn -> power + 50% of P0.
class HeroTest : public RecordTest {
 protected:
  Hero* makeHero(int id, int level, int position) {
    auto* h = new Hero();
    h->SetID(id);
    h->SetLevel(level);
    h->SetPosition(position);
    return h;
  }
};

TEST_F(HeroTest, SetIdTakesTheTableRecord) {
  Hero h;
  EXPECT_EQ(h.GetCountry(), -1);
  EXPECT_EQ(h.SetID(1), 3);
  EXPECT_EQ(h.GetStar(), 3);
  EXPECT_EQ(h.GetBaseAttack(), 40);
  EXPECT_EQ(h.GetDestLife(), 100);
  EXPECT_EQ(h.GetHeroName(), "J1");
  EXPECT_EQ(h.GetImageName(), "h1_l.png");
  EXPECT_EQ(h.GetHeadImageName(), "h1_s.png");
}

TEST_F(HeroTest, AttributesFromBaseGrowthEquipmentSkillsAndFates) {
  PlayerRecord* rec = PlayerRecord::GetSingletonPtr();
  Hero* hero = makeHero(1, 3, 1);
  rec->AddHero(hero);

  // Bare hero: level growth only.
  hero->CalcDestValue();
  EXPECT_EQ(hero->GetDestAttack(), 49);
  EXPECT_EQ(hero->GetDestDefence(), 36);
  EXPECT_EQ(hero->GetDestLife(), 120);
  EXPECT_EQ(hero->GetDestPower(), 60);

  // Own skill and the skill fate it fulfils.
  ASSERT_TRUE(hero->SetSkill(0, 1001));
  hero->SetSkillLevel(3);
  hero->CalcDestValue();
  EXPECT_EQ(hero->GetDestAttack(), 56);   // 55.86
  EXPECT_EQ(hero->GetDestDefence(), 40);  // 39.6
  EXPECT_TRUE(hero->GetFateEnabled(0));
  EXPECT_FALSE(hero->GetFateEnabled(1));

  // Equipment: table base + growth for the piece's level, unrounded, extra value not counted.
  auto* w = new Weapon(2001);
  w->setLevel(3);
  w->setExtraValue(100);
  auto* d = new Defence(3001);
  d->setLevel(2);
  rec->AddWeapon(w);
  rec->AddDefence(d);
  hero->SetWeapon(w);
  hero->SetDefence(d);
  hero->CalcDestValue();
  EXPECT_EQ(hero->GetDestAttack(), 72);   // 49 + 15.9 + 6.86 = 71.76
  EXPECT_EQ(hero->GetDestDefence(), 49);  // 36 + 9 + 3.6 = 48.6
  EXPECT_EQ(hero->GetDestLife(), 120);

  // The hero fate needs hero 2 in the line-up, not in the reserve.
  Hero* partner = makeHero(2, 1, 0);
  rec->AddPackHero(partner);
  hero->CalcDestValue();
  EXPECT_FALSE(hero->GetFateEnabled(1));
  EXPECT_EQ(hero->GetDestLife(), 120);
  rec->ChangeHero(partner, nullptr);
  hero->CalcDestValue();
  EXPECT_TRUE(hero->GetFateEnabled(1));
  EXPECT_EQ(hero->GetDestLife(), 144);  // 120 + 24

  // The horse fate: a horse raises life by its own value; the fate adds half of P0 to power.
  auto* h = new Horse(4001);
  h->setLevel(2);
  rec->AddHorse(h);
  hero->SetHorse(h);
  hero->CalcDestValue();
  EXPECT_TRUE(hero->GetFateEnabled(2));
  EXPECT_EQ(hero->GetDestLife(), 176);  // 120 + 32 + 24
  EXPECT_EQ(hero->GetDestPower(), 90);  // 60 + 30
}

TEST_F(HeroTest, OnlyTheFirstSixFatesCount) {
  // Hero 3 gets seven skill fates on its own skill 1003, each +10% attack.
  for (int i = 0; i < 7; ++i) addFates({{600 + i, 3, kFateSkill, kFateAttack, 10, {1003}}});
  Hero h;
  EXPECT_EQ(h.SetID(3), 7);
  ASSERT_TRUE(h.SetSkill(0, 1003));
  h.CalcDestValue();
  // D0 = 60, skill 1003 (7003, 8%) -> defence 64.8; attack 70 + 6 * 7 = 112.
  EXPECT_EQ(h.GetDestAttack(), 112);
  EXPECT_EQ(h.GetDestDefence(), 65);
  EXPECT_FALSE(h.GetFateEnabled(6));
}

TEST_F(HeroTest, DisplayTextsAddAltarLevelsAndExperienceSpan) {
  PlayerRecord* rec = PlayerRecord::GetSingletonPtr();
  rec->setAttackExp(250);  // altar levels of 100 each: 2 full levels
  rec->setHpExp(100);      // 1
  Hero* hero = makeHero(1, 3, 1);
  rec->AddHero(hero);
  hero->SetExp(70);
  hero->ConvertToString();
  const S_HeroData_String& t = hero->GetHeroDataString();
  EXPECT_EQ(t.level, "3");
  EXPECT_EQ(t.attack, "55");   // 49 + 3*2
  EXPECT_EQ(t.defence, "36");  // 36 + 2*0
  EXPECT_EQ(t.life, "126");    // 120 + 6*1
  EXPECT_EQ(t.power, "60");
  // k = 2: shown = 70 - 100*2/4 = 20, span = (180-100)*2/4 = 40.
  EXPECT_EQ(t.exp, "20/40");
  EXPECT_EQ(hero->GetHeroExpPercent(), 50);

  Hero one;  // star 1: k = 0, span 0
  one.SetID(1);
  one.SetStar(1);
  one.SetExp(30);
  one.ConvertToString();
  EXPECT_EQ(one.GetHeroDataString().exp, "30/0");
  EXPECT_EQ(one.GetHeroExpPercent(), 0);
}

TEST_F(HeroTest, SkillPlacementRules) {
  Hero* hero = makeHero(1, 1, 2);
  PlayerRecord::GetSingletonPtr()->AddHero(hero);
  ASSERT_TRUE(hero->SetSkill(0, 1001));
  EXPECT_FALSE(hero->SetSkill(1, 1001));  // already held

  Skill a(1002), b(1003), dup(1001);
  EXPECT_EQ(hero->SetSkill(&a, 0, true), 0);
  EXPECT_EQ(hero->SetSkill(&dup, 1, true), 0);
  EXPECT_EQ(hero->SetSkill(&a, 1, true), 1);
  EXPECT_EQ(a.getPosition(), 6);  // 4*(2-1) + 1 + 1
  EXPECT_EQ(hero->SetSkill(&b, 1, true), 1);
  EXPECT_EQ(a.getPosition(), 0);
  EXPECT_EQ(b.getPosition(), 6);
  EXPECT_EQ(hero->GetEquPostion(1), 6);
  EXPECT_EQ(hero->GetEquPostion(4), 5);
  EXPECT_EQ(hero->SetOneSkillNULL(0), 0);
  EXPECT_EQ(hero->SetOneSkillNULL(1), 1);
  EXPECT_EQ(hero->GetSkill(1), nullptr);

  std::vector<std::string> lines;
  const int listener = engine::addLogListener([&lines](const std::string& l) { lines.push_back(l); });
  EXPECT_EQ(hero->GetSkill(4), nullptr);
  EXPECT_EQ(hero->GetSkill(-1), nullptr);
  engine::removeLogListener(listener);
  // One check for each end of the range, each naming its own line.
  std::vector<std::string> places;
  for (const std::string& l : lines)
    if (l.rfind("src/core/Record/Hero.cpp function:GetSkill line:", 0) == 0) places.push_back(l);
  ASSERT_EQ(places.size(), 2u);
  EXPECT_NE(places[0], places[1]);
}

TEST_F(HeroTest, WearingSwapsPiecesThroughTheBag) {
  Hero* hero = makeHero(1, 1, 2);
  Weapon w1(2001), w2(2002);
  hero->SetWeapon(&w1);
  EXPECT_EQ(w1.getPosition(), 5);
  hero->SetWeapon(&w2);
  EXPECT_EQ(w1.getPosition(), 0);
  EXPECT_EQ(w2.getPosition(), 5);
  hero->SetWeapon(nullptr);
  EXPECT_EQ(hero->GetWeapon(), nullptr);
  EXPECT_EQ(w2.getPosition(), 5);  // emptying leaves the position to the caller
  delete hero;
}

TEST_F(HeroTest, CopiesOwnTheirOwnSkill) {
  Hero original;
  original.SetID(1);
  original.SetSkill(0, 1001);
  original.SetSkillLevel(3);
  Hero copy(original);
  ASSERT_NE(copy.GetSkill(0), nullptr);
  EXPECT_NE(copy.GetSkill(0), original.GetSkill(0));
  EXPECT_EQ(copy.GetSkill(0)->getLevel(), 3);
  Hero assigned;
  assigned.SetSkill(0, 1002);
  assigned = copy;
  EXPECT_EQ(assigned.GetSkill(0)->GetID(), 1001);
  // Each destructor frees only its own skill (AddressSanitizer reports a double free otherwise).
}

}  // namespace
}  // namespace records_test
