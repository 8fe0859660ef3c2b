#include "game/Scene/SC_WuGong.h"

#include <algorithm>

#include "HeroesFixture.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ToastLayer.h"
#include "game/Layer/GuideLayer.h"

namespace {

class SC_WuGongTest : public heroes_test::HeroesFixture {
 protected:
  SC_WuGong* enter() {
    SC_WuGong* screen = SC_WuGong::create();
    mgr->changeSceneToscene(SS_WuGong, screen, false);
    settle();
    // One row a frame.
    harness.runFrames(static_cast<int>(rec->GetSkillNum()) + 1);
    return screen;
  }
  // Taps the select button of a list row.
  ::testing::AssertionResult select(int row) {
    engine::Widget* background = driver.find(SC_WuGong::rowName(row));
    if (!background) return ::testing::AssertionFailure() << "no row " << row;
    for (engine::Node* child : background->getChildren())
      if (auto* w = dynamic_cast<engine::Widget*>(child); w && w->getName() == "btn_select") return driver.tap(w);
    return ::testing::AssertionFailure() << "no select button in row " << row;
  }
  // The n-th food chip of that name on the upgrade panel (the list's icons bear skill names too).
  engine::Widget* chip(const std::string& name, int n) const {
    std::vector<engine::Widget*> found;
    auto* screen = dynamic_cast<SC_WuGong*>(engine::Director::getInstance()->getRunningScene());
    if (screen) collect(screen->getUpgradeLayer(), name, found);
    return n >= 0 && static_cast<size_t>(n) < found.size() ? found[static_cast<size_t>(n)] : nullptr;
  }
  std::string rowText(int row) const {
    std::string out;
    engine::Widget* background = driver.find(SC_WuGong::rowName(row));
    if (!background) return out;
    for (engine::Node* child : background->getChildren())
      if (auto* l = dynamic_cast<engine::LabelWidget*>(child); l && l->isVisible() && !l->getStringValue().empty())
        out += (out.empty() ? "" : "|") + l->getStringValue();
    return out;
  }
};

TEST_F(SC_WuGongTest, ListsEverySkillWithItsWearerAndOffersOnlyOtherBagSkills) {
  lineUpOf({1});
  heroes_test::HeroesFixture::skill(1025, "s-worn", 30, 2);
  skill(1001, "s-a", 4);
  skill(1052, "s-b", 0);
  SC_WuGong* screen = enter();
  EXPECT_EQ(screen->getSkillCount(), 3);
  EXPECT_NE(rowText(0).find("Worn by"), std::string::npos);
  EXPECT_NE(rowText(0).find(rec->GetHero(0)->GetHeroName()), std::string::npos);
  EXPECT_EQ(rowText(1).find("Worn by"), std::string::npos);

  // Highest star first: the worn 1025, then 1052, then 1001.
  ASSERT_TRUE(select(2));  // s-a, in the bag
  EXPECT_EQ(screen->getMode(), 1);
  EXPECT_EQ(screen->getSelectedSkill(), rec->getSkillByUniqueId("s-a"));
  // Neither itself nor the worn skill is food.
  ASSERT_EQ(screen->getLeftChips().size(), 1u);
  EXPECT_TRUE(screen->getRightChips().empty());
  EXPECT_EQ(label("skill_info_next_hurt_Clone"), "Attack:");
  EXPECT_EQ(label("txt_level"), "2");
  EXPECT_EQ(label("txt_exp"), "0 /8");
  EXPECT_EQ(percent("Update_Loading"), 5);
}

TEST_F(SC_WuGongTest, APreciousFeedKeepsTheWarningUntilThePlayerLeavesThePanel) {
  Skill* raised = skill(1025, "s-raised", 30);  // 5 stars, level 3
  skill(1052, "s-p1", 0);
  skill(1052, "s-p2", 0);
  skill(1001, "s-plain", 0);
  SC_WuGong* screen = enter();
  ASSERT_TRUE(select(0));
  EXPECT_EQ(label("skill_info_cur_hurt_Clone"), "Effect:");  // effect type 7001
  ASSERT_TRUE(driver.tap(chip("skill_1052", 0)));
  EXPECT_TRUE(screen->getWarningFlag());
  EXPECT_FLOAT_EQ(screen->getProjectedExp(), 70);
  EXPECT_EQ(label("txt_level"), "4");
  EXPECT_EQ(label("skill_info_next_level_value_Clone"), "4");

  ASSERT_TRUE(driver.tap("btn_Sure"));
  EXPECT_TRUE(driver.find("KouJue_Message")->isVisible());
  EXPECT_EQ(sentTo("/skills/"), 0);
  ASSERT_TRUE(driver.tap("msg_sure"));
  ASSERT_EQ(sentTo("/skills/s-raised"), 1);
  game::m_skills_update reply;
  reply.set_level(4);
  reply.set_exp(70);
  ASSERT_TRUE(answer("/skills/s-raised", 401, reply));
  EXPECT_EQ(raised->getLevel(), 4);
  EXPECT_EQ(rec->getSkillByUniqueId("s-p1"), nullptr);
  EXPECT_EQ(screen->getLeftChips().size(), 1u);  // s-p2 still offered
  EXPECT_EQ(label("skill_info_cur_level_value_Clone"), "4");

  // Plain food only, yet the warning comes again in this visit.
  ASSERT_TRUE(driver.tap(chip("skill_1001", 0)));
  ASSERT_TRUE(driver.tap("btn_Sure"));
  EXPECT_TRUE(driver.find("KouJue_Message")->isVisible());
  ASSERT_TRUE(driver.tap("msg_exit"));
  EXPECT_EQ(sentTo("/skills/"), 1);

  // Leaving the panel clears it: back in, plain food is sent at once.
  ASSERT_TRUE(driver.tap("btn_Exit"));
  EXPECT_EQ(screen->getMode(), 0);
  EXPECT_FALSE(screen->getWarningFlag());
  harness.runFrames(rec->GetSkillNum() + 1);
  ASSERT_TRUE(select(0));
  ASSERT_TRUE(driver.tap(chip("skill_1001", 0)));
  ASSERT_TRUE(driver.tap("btn_Sure"));
  EXPECT_EQ(sentTo("/skills/s-raised"), 2);
}

// The tutorial's feeding step (51) ends when the feeding is sent: the newbie stage rises with the
// request that tells the server, and the reply offers the next step.
TEST_F(SC_WuGongTest, TheTutorialsFeedingStepEndsWithTheFeedingSent) {
  skill(1025, "s-raised", 30);
  skill(1001, "s-plain", 0);
  rec->setNewbie(13);
  enter();
  ASSERT_TRUE(select(0));
  ASSERT_TRUE(driver.tap(chip("skill_1001", 0)));
  // Step 51 is due (its spotlight over the confirm button is the tutorial check's matter).
  GuideLayer::m_current_index = 51;
  ASSERT_TRUE(driver.tap("btn_Sure"));
  ASSERT_EQ(sentTo("/skills/s-raised"), 1);
  EXPECT_EQ(rec->getNewbie(), 14);
  EXPECT_EQ(GuideLayer::m_current_index, 52);
  game::m_skills_update reply;
  reply.set_level(4);
  reply.set_exp(70);
  ASSERT_TRUE(answer("/skills/s-raised", 401, reply));
  ASSERT_NE(GuideLayer::peekInstance(), nullptr);
  EXPECT_TRUE(GuideLayer::peekInstance()->isShowing());
}

TEST_F(SC_WuGongTest, NoSkillIsToldInTheList) {
  SC_WuGong* screen = enter();
  EXPECT_EQ(screen->getSkillCount(), 0);
  const std::vector<std::string> shown = driver.visibleTexts();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "No skill yet"), shown.end());
}

TEST_F(SC_WuGongTest, ASkillWithNothingToFeedOnAsksForFoodOnConfirm) {
  skill(1001, "s-only", 0);
  SC_WuGong* screen = enter();
  ASSERT_TRUE(select(0));
  EXPECT_TRUE(screen->getLeftChips().empty() && screen->getRightChips().empty());
  ASSERT_NE(ToastLayer::getInstance(), nullptr);
  harness.runFor(3);  // the toast takes touches over this panel until it fades
  ASSERT_TRUE(driver.tap("btn_Sure"));
  EXPECT_EQ(boxText(), "Choose a skill to feed");
  EXPECT_EQ(sentTo("/skills/"), 0);
}

}  // namespace
