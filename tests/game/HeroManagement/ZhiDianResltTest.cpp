#include "game/Layer/ZhiDianReslt.h"

#include "HeroManagementFixture.h"
#include "engine/ui/LoadingBar.h"

namespace {

using heromgmt_test::HeroManagementFixture;

class ZhiDianResltTest : public HeroManagementFixture {
 protected:
  ZhiDianReslt* open(int heroType, int gain) {
    auto* dialog = new ZhiDianReslt();
    harness.runningScene()->addChild(dialog, 1);  // the dialog hands itself to the release pool
    dialog->SetHero(heroType, gain);
    harness.runFrames(1);
    return dialog;
  }
  bool visible(const char* name) const {
    engine::Widget* w = driver.find(name);
    return w && w->isVisible();
  }
};

TEST_F(ZhiDianResltTest, AGainOverTwoLevelsRaisesTheHeroAndShowsBothLevels) {
  Hero* hero = lineUpOf({1})[0];  // star 3: level 2 at 50 experience, level 3 at 150
  hero->SetLevel(1);
  hero->SetStage(2);
  const int potential = hero->GetPotential();
  ZhiDianReslt* dialog = open(1, 150);
  EXPECT_EQ(hero->GetExp(), 150);
  EXPECT_EQ(hero->GetLevel(), 3);
  EXPECT_EQ(hero->GetPotential(), potential + 30);
  EXPECT_EQ(dialog->getLevelBefore(), 1);
  EXPECT_TRUE(visible("lvqianHou"));
  EXPECT_EQ(shown("lvqianHou"), "3");
  EXPECT_EQ(shown("lvqian"), "1");
  EXPECT_EQ(shown("addExpLable"), "150");
  EXPECT_EQ(shown("qiangliNum"), "+2");
  EXPECT_EQ(shown("Label_lv"), "3");
  EXPECT_EQ(shown("Text_exp"), hero->GetHeroDataString().exp);
  EXPECT_EQ(shown("Text_ming"), hero->GetHeroDataString().life);
  EXPECT_EQ(dynamic_cast<engine::LoadingBar*>(driver.find("bar_exp"))->getPercent(), hero->GetHeroExpPercent());
  EXPECT_EQ(dynamic_cast<engine::ImageView*>(driver.find("img_border"))->getTextureFile(), "KP02_1.png");
  // Hero 1 has one fate: one label shown, greyed while the fate is not active; the rest hidden.
  EXPECT_TRUE(visible("message_0"));
  EXPECT_EQ(driver.find("message_0")->getColor(), engine::Color3B(166, 166, 166));
  for (const char* name : {"message_1", "message_5"}) EXPECT_FALSE(visible(name)) << name;
  ASSERT_TRUE(driver.tap("btn_ok"));
  harness.runFrames(1);
  EXPECT_EQ(driver.find("lvqianHou"), nullptr);  // closed
}

TEST_F(ZhiDianResltTest, AGainWithinTheLevelHidesTheLevelUpAndUnknownHeroesChangeNothing) {
  Hero* hero = lineUpOf({1})[0];
  hero->SetLevel(1);
  const int potential = hero->GetPotential();
  open(1, 40);
  EXPECT_EQ(hero->GetLevel(), 1);
  EXPECT_EQ(hero->GetPotential(), potential);
  for (const char* name : {"lvqianHou", "zd_lab_lvtip", "zd_lab_lvtipdict", "lvqian"}) EXPECT_FALSE(visible(name)) << name;
  ASSERT_TRUE(driver.tap("btn_close_Clone"));
  harness.runFrames(1);

  ZhiDianReslt* none = open(300, 500);  // not owned
  EXPECT_EQ(none->getLevelBefore(), 0);
  EXPECT_EQ(hero->GetExp(), 40);
}

}  // namespace
