#include "game/Scene/SC_Wujiang.h"

#include "HeroManagementFixture.h"
#include "engine/ui/ScrollView.h"
#include "game/Layer/HeroListYuanshenItem.h"
#include "game/Layer/WujiangJichengItem.h"
#include "game/Layer/YuanshenZhaomuResultLayer.h"
#include "game/Scene/SC_ChuanGong.h"
#include "game/Scene/SC_Dianhua.h"
#include "game/Scene/SC_Juexing.h"

namespace {

using heromgmt_test::HeroManagementFixture;

class SC_WujiangTest : public HeroManagementFixture {};

TEST_F(SC_WujiangTest, TheHeroTabsListEveryHeroByStarAndTheSoulsTabItsStacks) {
  lineUpOf({1});      // star 3, in the line-up
  reserve(28, 4, "r28");  // star 5
  reserve(6, 2, "r6");    // star 3
  souls(300, 3);
  SC_Wujiang* screen = enterManagement();
  EXPECT_EQ(screen->getTabIndex(), SC_Wujiang::kTabInherit);
  EXPECT_EQ(shown("txt_tip"), "Inherit tip");
  ASSERT_NE(driver.find("hero_row_2"), nullptr);
  EXPECT_EQ(driver.find("hero_row_3"), nullptr);
  auto* top = dynamic_cast<WujiangJichengItem*>(driver.find("hero_row_0"));
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->getHero()->GetUniqueId(), "r28");  // the highest star first
  EXPECT_EQ(labelText(inRow("hero_row_0", "txt_level")), "Lv 4");
  // Three rows fill less than the list: the inner area is one point taller than the list.
  engine::ScrollView* list = screen->getList();
  EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, list->getSize().height + 1);
  EXPECT_FLOAT_EQ(top->getPositionY(), list->getInnerContainerSize().height - 126);
  // The line-up hero carries the line-up mark, the reserve heroes do not.
  for (int i = 0; i < 3; ++i) {
    auto* row = dynamic_cast<WujiangJichengItem*>(driver.find(SC_Wujiang::rowName(SC_Wujiang::kTabInherit, i)));
    EXPECT_EQ(row->find("txt_IsFront")->getChildByName("img_front") != nullptr, row->getHero()->GetPosition() != 0) << i;
  }

  ASSERT_TRUE(driver.tap("btn_dianhua"));
  harness.runFrames(5);
  EXPECT_EQ(DataContainer::getInstance()->getWuJiangType(), 2);
  EXPECT_EQ(shown("txt_tip"), "Re-roll tip");
  EXPECT_NE(dynamic_cast<WujiangDianhuaItem*>(driver.find("hero_row_0")), nullptr);
  EXPECT_EQ(dynamic_cast<engine::Button*>(inRow("hero_row_0", "btn_jicheng"))->getTitleText(), "Re-roll");
  EXPECT_EQ(dynamic_cast<engine::Button*>(driver.find("btn_dianhua"))->getSize().width, 128);

  ASSERT_TRUE(driver.tap("btn_yuanshen"));
  harness.runFrames(5);
  EXPECT_EQ(DataContainer::getInstance()->getWuJiangType(), 2);  // the souls tab is not stored
  EXPECT_EQ(shown("txt_tip"), "Souls tip");
  EXPECT_EQ(driver.find("hero_row_0"), nullptr);
  ASSERT_NE(driver.find("soul_row_0"), nullptr);
  EXPECT_EQ(driver.find("soul_row_1"), nullptr);
  EXPECT_EQ(labelText(inRow("soul_row_0", "txt_num")), "Count:3");
}

TEST_F(SC_WujiangTest, ASoulRowOffersRecruitOrAwakenOnlyWithEnoughSouls) {
  lineUpOf({1})[0]->SetStage(9);  // star 3 at stage 9 needs 150
  reserve(6, 2, "r6")->SetStage(10);
  souls(1, 149);
  souls(6, 500);
  souls(300, 49);  // star 6, not owned: recruit needs 50
  souls(28, 30);   // star 5, not owned: exactly the recruit cost
  enterManagement();
  ASSERT_TRUE(driver.tap("btn_yuanshen"));
  harness.runFrames(6);
  struct Row {
    int hero;
    bool recruit, awaken, tip;
    std::string tipText;
  };
  // The 5-star stack of 30 goes ahead of the 6-star one; the two 3-star stacks follow in any order.
  const Row rows[] = {{28, true, false, false, ""},
                      {300, false, false, true, "1 to recruit"},
                      {1, false, false, true, "1 to awaken"},
                      {6, false, false, false, ""}};
  EXPECT_EQ(dynamic_cast<HeroListYuanshenItem*>(driver.find("soul_row_0"))->getGhost()->getType(), 28);
  EXPECT_EQ(dynamic_cast<HeroListYuanshenItem*>(driver.find("soul_row_1"))->getGhost()->getType(), 300);
  HeroListYuanshenItem* owned = nullptr;
  for (const Row& r : rows) {
    HeroListYuanshenItem* row = nullptr;
    for (int i = 0; i < 4; ++i) {
      auto* item = dynamic_cast<HeroListYuanshenItem*>(driver.find(SC_Wujiang::rowName(SC_Wujiang::kTabSouls, i)));
      if (item && item->getGhost()->getType() == r.hero) row = item;
    }
    const std::string name = "souls of " + std::to_string(r.hero);
    ASSERT_NE(row, nullptr) << name;
    if (r.hero == 1) owned = row;
    EXPECT_EQ(row->find("btn_zhaomu")->isVisible(), r.recruit) << name;
    EXPECT_EQ(row->find("txt_tip")->isVisible(), r.tip) << name;
    if (r.hero != 6) {
      EXPECT_EQ(row->find("btn_juexing")->isVisible(), r.awaken) << name;
    }
    if (r.tip) {
      EXPECT_EQ(labelText(row->find("txt_tip")), r.tipText) << name;
    }
  }
  // One soul more and the owned hero at stage 9 may awaken.
  ASSERT_NE(owned, nullptr);
  rec->GetGhostByType(1)->setCount(150);
  owned->refresh();
  EXPECT_TRUE(owned->find("btn_juexing")->isVisible());
  EXPECT_TRUE(owned->find("btn_juexing")->isTouchEnabled());
  EXPECT_FALSE(owned->find("txt_tip")->isVisible());
}

TEST_F(SC_WujiangTest, RecruitingFromSoulsAddsTheHeroAndSpendsTheStack) {
  lineUpOf({1});
  souls(28, 30);
  souls(6, 10);
  enterManagement();
  ASSERT_TRUE(driver.tap("btn_yuanshen"));
  harness.runFrames(4);
  ASSERT_TRUE(driver.tap(inRow("soul_row_0", "btn_zhaomu")));
  EXPECT_EQ(lastForm("/card_ghosts/g28"), "_method=delete&card_type=28&type=0");
  game::m_card_ghosts_destroy reply;
  reply.set_id("c28");
  reply.set_level(1);
  ASSERT_TRUE(answer("/card_ghosts/g28", 503, reply));
  Hero* recruited = rec->getHeroByUniqueId("c28");
  ASSERT_NE(recruited, nullptr);
  EXPECT_EQ(recruited->GetID(), 28);
  EXPECT_EQ(recruited->GetPosition(), 0);  // in the reserve
  ASSERT_NE(recruited->GetSkill(0), nullptr);
  EXPECT_EQ(rec->GetGhostByType(28), nullptr);  // 30 souls spent: the stack is gone
  bool overlay = false;
  for (engine::Node* child : harness.runningScene()->getChildren())
    overlay = overlay || dynamic_cast<YuanshenZhaomuResultLayer*>(child) != nullptr;
  EXPECT_TRUE(overlay);
  harness.runFrames(4);
  EXPECT_EQ(driver.whyNotTappable(inRow("soul_row_0", "btn_head")).empty(), false);  // under the overlay
  auto* first = dynamic_cast<HeroListYuanshenItem*>(driver.find("soul_row_0"));
  ASSERT_NE(first, nullptr);  // the list was drawn again without the spent stack
  EXPECT_EQ(first->getGhost()->getType(), 6);
  EXPECT_EQ(driver.find("soul_row_1"), nullptr);

  harness.runFrames(200);  // the overlay closes itself
  // A second answer naming a hero already owned changes nothing.
  rec->GetGhostByType(6)->setCount(12);
  ASSERT_NE(dynamic_cast<HeroListYuanshenItem*>(driver.find("soul_row_0")), nullptr);
  dynamic_cast<HeroListYuanshenItem*>(driver.find("soul_row_0"))->refresh();
  ASSERT_TRUE(driver.tap(inRow("soul_row_0", "btn_zhaomu")));
  game::m_card_ghosts_destroy again;
  again.set_id("c28");
  again.set_level(1);
  const int heroes = rec->GetPackHeroNum();
  ASSERT_TRUE(answer("/card_ghosts/g6", 503, again));
  EXPECT_EQ(rec->GetPackHeroNum(), heroes);
  EXPECT_EQ(rec->GetGhostByType(6)->getCount(), 12);
}

TEST_F(SC_WujiangTest, TheInheritanceScreenOpensFromARowAndComesBackToTheSameTab) {
  std::vector<Hero*> heroes = lineUpOf({1});
  reserve(28, 30, "r28");  // three times the player's level 10
  enterManagement();
  ASSERT_TRUE(driver.tap(inRow("hero_row_0", "btn_jicheng")));
  ASSERT_NE(MessageLayer::peekInstance(), nullptr);
  EXPECT_EQ(MessageLayer::peekInstance()->getMessageLabel()->getStringValue(), "Highest level");
  EXPECT_NE(dynamic_cast<SC_Wujiang*>(harness.runningScene()), nullptr);
  ASSERT_TRUE(driver.tap("btn_confirm"));
  harness.runFrames(1);

  ASSERT_TRUE(driver.tap(inRow("hero_row_1", "btn_jicheng")));
  settle();
  auto* inherit = dynamic_cast<SC_ChuanGong*>(harness.runningScene());
  ASSERT_NE(inherit, nullptr);
  EXPECT_EQ(inherit->getTarget(), heroes[0]);
  ASSERT_TRUE(driver.tap("bt_huanHero"));
  settle();
  auto* back = dynamic_cast<SC_Wujiang*>(harness.runningScene());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getTabIndex(), SC_Wujiang::kTabInherit);
  harness.runFrames(3);
  EXPECT_NE(driver.find("hero_row_1"), nullptr);
}

TEST_F(SC_WujiangTest, TheReRollTabOpensTheReRollScreenWhateverTheLevel) {
  reserve(28, 30, "r28");
  enterManagement();
  ASSERT_TRUE(driver.tap("btn_dianhua"));
  harness.runFrames(3);
  ASSERT_TRUE(driver.tap(inRow("hero_row_0", "btn_jicheng")));
  settle();
  auto* reroll = dynamic_cast<SC_Dianhua*>(harness.runningScene());
  ASSERT_NE(reroll, nullptr);
  EXPECT_EQ(reroll->getHero()->GetUniqueId(), "r28");
  ASSERT_TRUE(driver.tap("btn_exit"));
  settle();
  auto* back = dynamic_cast<SC_Wujiang*>(harness.runningScene());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getTabIndex(), SC_Wujiang::kTabReroll);  // the stored tab
}

TEST_F(SC_WujiangTest, TheAwakenButtonOpensTheAwakeningScreenAndItsCancelComesBackToTheSouls) {
  Hero* hero = lineUpOf({28})[0];  // star 5 at stage 0 needs 45
  Ghost* stack = souls(28, 45);
  enterManagement();
  ASSERT_TRUE(driver.tap("btn_yuanshen"));
  harness.runFrames(3);
  ASSERT_TRUE(driver.tap(inRow("soul_row_0", "btn_juexing")));
  settle();
  auto* awaken = dynamic_cast<SC_Juexing*>(harness.runningScene());
  ASSERT_NE(awaken, nullptr);
  EXPECT_EQ(awaken->getHero(), hero);
  EXPECT_EQ(awaken->getGhost(), stack);
  EXPECT_EQ(HeroListYuanshenItem::getSelectedGhost(), stack);
  ASSERT_TRUE(driver.tap("btn_cancel"));
  settle();
  auto* back = dynamic_cast<SC_Wujiang*>(harness.runningScene());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getTabIndex(), SC_Wujiang::kTabSouls);
}

}  // namespace
