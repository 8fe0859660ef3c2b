/*
 * Follows skill feeding from the detail card to the feeding screen and back, with one test for the
 * inheritance button of a hero's card. Tapping food chips only moves a projection of experience
 * and level; the confirm button sends the chosen skills, after a warning if a precious one is
 * among them. The raised skill changes, and the food leaves the record, when the test answers the
 * request. Food is drawn from the skills in the player record, so these are added before the
 * screen opens.
 */
#include "game/Scene/SC_Skill.h"

#include <map>

#include "HeroesFixture.h"
#include "game/Common/ToastLayer.h"
#include "game/Layer/ItemDetailLayer.h"
#include "game/Layer/Skill_updata_Layer.h"
#include "game/Scene/SC_ChuanGong.h"

namespace {

class SC_SkillTest : public heroes_test::HeroesFixture {
 protected:
  // The detail card of a thing on line-up hero 0, as the hero panel opens it.
  ItemDetailLayer* card(Skill* thing, int slot, Hero* owner = nullptr) {
    auto* c = new ItemDetailLayer();
    c->SetCurrentEquipment(thing, 0, slot);
    if (owner) c->setHeroForSkillUpdate(owner);
    c->m_keep = false;
    c->UseBtnEvent();
    root->addChild(c, ItemDetailLayer::kZOrder, ItemDetailLayer::kTag);
    return c;
  }
  // Null when some other scene is running, so tests check it before use after a tap that should
  // open the screen.
  SC_Skill* screen() const { return dynamic_cast<SC_Skill*>(engine::Director::getInstance()->getRunningScene()); }
  // Opens the feeding screen for a skill straight away.
  SC_Skill* feedScreen(Skill* s) {
    SC_Skill* sc = keep(SC_Skill::create(s));
    mgr->PushState(sc);
    harness.runFrames(1);
    return sc;
  }
  // Joins the value of each skills field in the order sent: "skills[]=s-left&skills[]=s-right"
  // gives "s-left,s-right". The last value has no '&' after it, so the rest of the form is taken.
  std::string skillsSent(const std::string& path) const {
    const std::string form = lastForm(path);
    std::string out;
    for (size_t at = form.find("skills"); at != std::string::npos; at = form.find("skills", at + 1)) {
      const size_t eq = form.find('=', at);
      const size_t end = form.find('&', eq);
      out += (out.empty() ? "" : ",") + form.substr(eq + 1, end == std::string::npos ? end : end - eq - 1);
    }
    return out;
  }
};

TEST_F(SC_SkillTest, ChipsFromBothPanelsProjectWhatTheReplyConfirms) {
  std::vector<Hero*> heroes = lineUpOf({1});
  Skill* raised = skill(1025, "s-raised", 30, 2);  // 5 stars, worn by hero 0; level 3
  Skill* precious = skill(1052, "s-left", 0);        // 4 stars, no experience: gives its base 40
  Skill* plain = skill(1001, "s-right", 12);         // 2 stars, above its base 10: gives 0.8 x 12
  skill(1001, "s-worn", 5, 3);                       // worn: never food
  ItemDetailLayer* detail = card(raised, 1);
  ASSERT_TRUE(driver.tap("btn_right"));
  harness.runFrames(1);
  ASSERT_NE(screen(), nullptr);
  EXPECT_EQ(screen()->getSkill(), raised);
  Skill_updata_Layer* panel = screen()->getLayer();
  // The 4-star skill lands on the left and the 2-star one on the right; the worn one appears on
  // neither side.
  ASSERT_EQ(panel->GetLeftChips().size(), 1u);
  ASSERT_EQ(panel->GetRightChips().size(), 1u);
  EXPECT_EQ(label("skill_process_cur_level"), "3");
  EXPECT_EQ(label("skill_info_next_level_value"), "4");  // nothing fed yet: the level after this one

  ASSERT_TRUE(driver.tap("skill_1052"));
  ASSERT_TRUE(driver.tap("skill_1001"));
  EXPECT_TRUE(panel->GetLeftChips()[0].GetSelected());
  // 79.6 lies between 56, where level 4 of a 5-star skill starts, and 120, where level 5 does.
  EXPECT_FLOAT_EQ(panel->GetProjectedExp(), 30 + 40 + 9.6f);
  EXPECT_EQ(label("skill_process_cur_level"), "4");
  // The current level stays at that of the unfed skill, while the next level now shows the
  // projected one.
  EXPECT_EQ(label("skill_info_cur_level_value"), "3");
  EXPECT_EQ(label("skill_info_next_level_value"), "4");
  EXPECT_EQ(label("skill_process_cur_exp"), "23/");  // 79.6 - 56
  EXPECT_EQ(label("skill_process_next_exp"), "64");  // 120 - 56
  // 23.6 is cut to 23 before the division, and 2300 / 64 is cut again to 35.
  EXPECT_EQ(percent("skill_update_progress_bar"), 23 * 100 / 64);
  EXPECT_EQ(label("skill_info_next_hurt_value"), std::to_string(raised->GetDstValueByLv(4)));
  // A chosen chip stays chosen.
  ASSERT_TRUE(driver.tap("skill_1052"));
  EXPECT_EQ(panel->GetFed().size(), 2u);

  // A precious skill among the food asks first; the player confirms.
  ASSERT_TRUE(driver.tap("btn_ok"));
  EXPECT_EQ(sentTo("/skills/"), 0);
  EXPECT_TRUE(driver.find("skill_update_warning")->isVisible());
  // While the warning is up the confirm button below it cannot be reached, so the food is not sent
  // twice.
  EXPECT_FALSE(driver.tap("btn_ok"));
  ASSERT_TRUE(driver.tap("warning_msg_sure"));
  ASSERT_EQ(sentTo("/skills/s-raised"), 1);
  EXPECT_EQ(skillsSent("/skills/s-raised"), "s-left,s-right");
  EXPECT_FALSE(driver.find("skill_update_warning")->isVisible());

  game::m_skills_update reply;
  // The same experience as the projection above, so the reply must confirm what the player was
  // shown.
  reply.set_level(Helper::getSkillLevelByExp(30 + 40 + 9.6f, 5));
  reply.set_exp(30 + 40 + 9.6f);
  ASSERT_TRUE(answer("/skills/s-raised", 401, reply));
  EXPECT_EQ(raised->getLevel(), 4);
  EXPECT_FLOAT_EQ(raised->getExp(), 79.6f);
  // Fed skills are looked up by id, because their pointers are no longer valid to read.
  EXPECT_EQ(rec->getSkillByUniqueId("s-left"), nullptr);
  EXPECT_EQ(rec->getSkillByUniqueId("s-right"), nullptr);
  EXPECT_TRUE(panel->GetFed().empty());
  EXPECT_TRUE(panel->GetLeftChips().empty());
  EXPECT_TRUE(panel->GetRightChips().empty());
  EXPECT_EQ(label("skill_info_cur_level_value"), "4");
  EXPECT_TRUE(driver.find("img_success")->isVisible());
  (void)precious;
  (void)plain;
  (void)heroes;

  // Back on the card, which can be closed again.
  ASSERT_TRUE(driver.tap("btn_exit"));
  harness.runFrames(1);
  EXPECT_EQ(mgr->GetCurrentSceneState(), kRootState);
  // The card stayed in the root scene during the feeding and must be visible again, not rebuilt.
  EXPECT_TRUE(detail->GetVisible());
  ASSERT_TRUE(driver.tap("btn_close"));
  harness.runFrames(1);
  EXPECT_EQ(root->getChildByTag(ItemDetailLayer::kTag), nullptr);
}

TEST_F(SC_SkillTest, EachFedSkillGivesItsShareAndTheBarStaysInItsBounds) {
  // Food experience against its table base (1001: 10, 1052: 40) and the projection it leads to.
  struct Case {
    int id;
    float exp;
    float gain;
  };
  // Up to its base a skill gives the base, above it 0.8 of its experience. So 11 gives 8.8, less
  // than the 10 of an unused one, while 40 sits exactly on the base and still gives 40 rather than
  // 32.
  const Case cases[] = {{1001, 0, 10}, {1001, 11, 0.8f * 11}, {1052, 45, 0.8f * 45}, {1052, 40, 40}};
  Skill* raised = skill(1001, "s-raised", 4);  // 2 stars, level 2 exactly
  for (size_t i = 0; i < std::size(cases); ++i)
    skill(cases[i].id, "food-" + std::to_string(i), cases[i].exp);
  feedScreen(raised);
  // No progress within the level still shows 5 percent, the lower bound of the bar.
  EXPECT_EQ(percent("skill_update_progress_bar"), 5);  // at the very start of a level
  float expected = 4;
  Skill_updata_Layer* panel = screen()->getLayer();
  // Chips of one id share a name, so this counts how many were tapped. The first lookup yields 0,
  // and each later one moves on to the next chip.
  std::map<int, int> tapped;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const int id = cases[i].id;
    ASSERT_TRUE(driver.tap(nth("skill_" + std::to_string(id), tapped[id]++))) << i;
    expected += cases[i].gain;
    EXPECT_FLOAT_EQ(panel->GetProjectedExp(), expected) << i;
  }
  // 4 + 10 + 8.8 + 36 + 40 = 98.8: level 5 (60) of a 2-star skill, 38 of 64 into it.
  EXPECT_EQ(label("skill_process_cur_level"), "5");
  // 98.8 - 60 is 38.8, cut to 38; 3800 / 64 gives 59.
  EXPECT_EQ(percent("skill_update_progress_bar"), 38 * 100 / 64);
  EXPECT_EQ(label("skill_info_next_level_value"), "5");
  EXPECT_EQ(label("skill_info_next_hurt"), "Attack:");  // effect 7002
  // The current value is that of the skill before feeding, and this effect is written as a
  // percentage.
  EXPECT_EQ(label("skill_info_cur_hurt_value"), std::to_string(raised->GetDstValue()) + "%");

  // A skill at its top level shows a full bar.
  Skill* top = skill(1001, "s-top", 300);
  ASSERT_TRUE(driver.tap("btn_exit"));
  harness.runFrames(1);
  feedScreen(top);
  EXPECT_EQ(percent("skill_update_progress_bar"), 100);
}

TEST_F(SC_SkillTest, PlainFoodIsSentAtOnceAndAHerosOwnSkillGoesThroughTheTalentRequest) {
  std::vector<Hero*> heroes = lineUpOf({1});
  heroes[0]->SetSkill(0, 1001);  // its own skill, when the table did not give it one
  Skill* own = heroes[0]->GetSkill(0);
  ASSERT_NE(own, nullptr);
  // The empty id is what this test depends on: without one the skill cannot be named in the
  // request path.
  ASSERT_TRUE(own->getUniqueId().empty());
  skill(1001, "s-food", 0);
  card(own, 0, heroes[0]);
  ASSERT_TRUE(driver.tap("btn_right"));
  harness.runFrames(1);
  ASSERT_NE(screen(), nullptr);
  ASSERT_TRUE(driver.tap("skill_1001"));
  ASSERT_TRUE(driver.tap("btn_ok"));  // no precious food: no warning
  ASSERT_EQ(sentTo("/skills/talent"), 1);
  // card_id carries the hero's id, and only the food is listed under skills.
  EXPECT_EQ(lastForm("/skills/talent"), "card_id=h1&skills[]=s-food");
  game::m_skills_talent reply;
  reply.set_level(3);
  reply.set_exp(12);
  ASSERT_TRUE(answer("/skills/talent", 403, reply));
  EXPECT_EQ(own->getLevel(), 3);
  // The hero keeps level and experience of its own skill as well, and both copies have to follow
  // the reply.
  EXPECT_EQ(heroes[0]->GetSkillLevel(), 3);
  EXPECT_EQ(heroes[0]->GetSkillExp(), 12);
  EXPECT_EQ(rec->getSkillByUniqueId("s-food"), nullptr);
}

TEST_F(SC_SkillTest, NothingToFeedShowsTheToastAndConfirmAsksForFood) {
  Skill* raised = skill(1025, "s-raised", 0);
  // The only other skill is worn, so no chip is offered.
  skill(1001, "s-worn", 0, 6);
  feedScreen(raised);
  ASSERT_NE(ToastLayer::getInstance(), nullptr);
  ASSERT_TRUE(driver.tap("btn_ok"));
  EXPECT_EQ(boxText(), "Choose a skill to feed");
  // The message replaces the request: an empty feeding must never reach the server.
  EXPECT_EQ(sentTo("/skills/"), 0);
}

TEST_F(SC_SkillTest, TheHeroCardsInheritanceButtonOpensInheritanceAndBackReturnsToTheCard) {
  std::vector<Hero*> heroes = lineUpOf({1});
  auto* c = new ItemDetailLayer();
  // With a hero instead of a skill on the card, the same right button leads to inheritance.
  c->SetHero(heroes[0], 0);
  c->m_keep = false;
  c->UseBtnEvent();
  root->addChild(c, ItemDetailLayer::kZOrder, ItemDetailLayer::kTag);
  ASSERT_TRUE(driver.tap("btn_right"));
  harness.runFrames(1);
  auto* inheritance = dynamic_cast<SC_ChuanGong*>(engine::Director::getInstance()->getRunningScene());
  ASSERT_NE(inheritance, nullptr);
  EXPECT_EQ(inheritance->getTarget(), heroes[0]);
  ASSERT_TRUE(driver.tap("bt_huanHero"));
  harness.runFrames(1);
  EXPECT_EQ(mgr->GetCurrentSceneState(), kRootState);
  // The card outlived the visit to the other scene and can still be closed.
  ASSERT_TRUE(driver.tap("btn_close"));
  harness.runFrames(1);
  EXPECT_EQ(root->getChildByTag(ItemDetailLayer::kTag), nullptr);
}

}  // namespace
