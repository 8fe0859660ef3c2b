/*
 * Checks how skill fragments gather into one group per target skill, and how a separate set of
 * numbered slots keeps rival entries. The fragment tests share the pskill_data singleton: SetUp
 * creates it before taking the pointer, and each test starts by adding its own fragments. The slot
 * test needs no world or singleton, because it works on local objects.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/Common/GameReset.h"
#include "core/Record/pskill_data.h"
#include "tests/support/LogSecretsCheck.h"

class Fragments : public testworld::WorldTest {  // fragments 9001-9004 make skill 1025, 4 needed
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    pskill_data::create();
    frags = pskill_data::instance();
  }
  void TearDown() override {
    GameReset::resetAll();
    WorldTest::TearDown();
  }
  pskill_data* frags = nullptr;
};

TEST_F(Fragments, GroupsByTargetSkill) {
  frags->add_item(9001, "u1", 2);
  frags->add_item(9003, "u3", -1);  // -1 stands for one
  frags->add_item(9001, "u1b", 1);  // the same fragment again is held once
  ASSERT_EQ(frags->get_item_num(), 1);
  pskill_vitem* g = frags->find_vitem(1025);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->get_num(), 2);
  EXPECT_EQ(g->get_total(), 4);
  EXPECT_EQ(g->get_skill_num(), 7);
  // The flat list keeps a row for each of the three adds, the repeated 9001 included, while the
  // group counts two distinct fragments.
  EXPECT_EQ(frags->items().size(), 3u);
  EXPECT_EQ(frags->items()[1]->get_pskill_own_num(), 1);
  EXPECT_EQ(frags->getItemNumBySkillID(1025), 2);
  EXPECT_EQ(frags->getItemNumBySkillID(1026), 0);
  std::vector<int> need;
  g->get_need_pskill_id(need);
  EXPECT_EQ(need, (std::vector<int>{9002, 9004}));
  EXPECT_TRUE(g->check_exist_pskill_id(9003));
  // Row 0 was added with a count of 2, so using one leaves 1.
  frags->items()[0]->consume();
  EXPECT_EQ(frags->items()[0]->get_pskill_own_num(), 1);

  // The emptied group must stay allocated here, since g is read again below; delete_itme is what
  // takes it off the list.
  frags->setVitemNull(1025);
  EXPECT_EQ(frags->getItemNumBySkillID(1025), 0);
  EXPECT_FALSE(g->check_exist_pskill_id(9003));
  frags->delete_itme(1025);
  EXPECT_EQ(frags->get_item_num(), 0);
  EXPECT_EQ(frags->get_item_by_index(0), nullptr);
}

TEST_F(Fragments, ZeroCountMakesAnEmptyGroupAndUnknownFragmentsAreRefused) {
  frags->add_item(9002, "u2", 0);
  pskill_vitem* g = frags->get_item_by_index(0);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->get_num(), 0);
  EXPECT_EQ(g->get_total(), 4);
  EXPECT_EQ(g->get_skill_id(), 1025);
  frags->add_item(9002, "u2", 1);  // now held
  EXPECT_EQ(g->get_num(), 1);

  tests::LogSecretsCheck logs;
  frags->add_item(9999, "x", 1);
  EXPECT_EQ(frags->get_item_num(), 1);
  EXPECT_TRUE(logs.contains("9999"));

  frags->clearAll();
  EXPECT_EQ(frags->get_item_num(), 0);
  EXPECT_TRUE(frags->items().empty());
}

TEST(FightFragments, SlotsHoldCopies) {
  fight_pskill_data slots;
  fight_pskill_item rival;
  rival.level = 12;
  // The stored name is cut to 63 characters, so 70 go in to pass that limit.
  rival.set_name(std::string(70, 'x'));
  rival.heroes[0] = 28;
  rival.user_id = "u9";
  slots.set_data(1, rival);
  // Changing the source after set_data shows that the slot holds its own copy: it still reads 12.
  rival.level = 1;
  ASSERT_NE(slots.get_data(1), nullptr);
  EXPECT_EQ(slots.get_data(1)->level, 12);
  EXPECT_EQ(slots.get_data(1)->name.size(), 63u);
  EXPECT_EQ(slots.get_data(0), nullptr);
  slots.set_data(3, rival);  // no such slot
  EXPECT_EQ(slots.get_data(3), nullptr);
  slots.clear_data();
  EXPECT_EQ(slots.get_data(1), nullptr);
  fight_pskill_item empty;
  EXPECT_EQ(empty.level, 1);
  EXPECT_EQ(empty.frag_type, 1);
}
