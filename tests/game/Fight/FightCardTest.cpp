/*
 * Puts single battle cards, the duel bar and the round banner under the root screen, with no
 * battle scene around them, and steps the clock to compare what they show before and after an
 * animation. A hit on a card takes two calls: addDamageData() queues a life and a damage, and
 * runDamageAnimation() then plays the next queued entry, so the queue has to be filled first. The
 * names, pictures and cuts expected here come from the tables that the fixture writes.
 */
#include <gtest/gtest.h>

#include "FightFixture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LoadingBar.h"
#include "game/Layer/FightEnterLayer.h"
#include "game/Layer/FightHpBar.h"
#include "game/Layer/FightItemEnemy.h"

namespace {

using fight_test::FightFixture;

game::BattleSoldier soldier(int type, int position, int blood) {
  game::BattleSoldier s;
  s.set_card_type(type);
  s.set_position(position);
  s.set_blood(blood);
  s.set_force(10);
  s.add_skills(1001);
  return s;
}

class FightCardTest : public FightFixture {
 protected:
  // The card class can't be deduced from the soldier, so callers name it. They pass a temporary
  // soldier, whose address is good only until the end of the calling statement.
  template <class Card>
  Card* card(const game::BattleSoldier& s) {
    Card* c = Card::create();
    c->setHeroData(&s);
    root->addChild(c);
    return c;
  }
};

TEST_F(FightCardTest, SetUpFillsPictureNameLifeAndStarFrame) {
  harness.log().clear();
  auto* own = card<FightItemSelf>(soldier(28, 0, 1234));
  EXPECT_EQ(own->getNameLabel()->getStringValue(), "General Zhao");
  EXPECT_EQ(own->getHpLabel()->getStringValue(), "1234");
  EXPECT_TRUE(own->getHpBar()->isVisible());
  EXPECT_EQ(own->getHeroMaxHp(), 1234);
  EXPECT_EQ(own->getHeroSkill(), std::vector<int>{1001});
  // Picture row {8, 28, 108}: cut to (100 - 28) * 100 / 108 points, at (8, 142 - 28), scale 1.08.
  EXPECT_EQ(own->getHeadImg()->getTextureFile(), "h28l.png");
  // (100 - 28) * 100 / 108 is 66.67; the expected height is 66 because the fraction is dropped.
  EXPECT_FLOAT_EQ(own->getHeadImg()->getTextureRect().size.height, 66);
  EXPECT_EQ(own->getHeadImg()->getPosition(), engine::Point(8, 114));
  EXPECT_FLOAT_EQ(own->getHeadImg()->getScale(), 1.08f);
  ASSERT_NE(own->getStarFrame(), nullptr);
  EXPECT_EQ(own->getStarFrame()->getTextureFile(), "PVE72.png");  // a five-star hero
  EXPECT_TRUE(harness.log().hasLine("yingyongtype = 28"));

  card<FightItemSelf>(soldier(168, 2, 10));  // no picture row
  EXPECT_TRUE(harness.log().hasLine("pososNULL"));

  harness.log().clear();
  auto* enemy = card<FightItemEnemy>(soldier(8001, 1, 500));
  // Type 8001 has a picture row and reads its name from NPC_8001. Type 8002 further down has no
  // such row, so it takes the hero key J with 2 * 8002 - 1 = 16003; the string table lacks that
  // key, and the key itself is shown.
  EXPECT_EQ(enemy->getNameLabel()->getStringValue(), "Bandit");
  EXPECT_EQ(enemy->GetPic()->getTextureFile(), "n8001l.png");
  EXPECT_FALSE(harness.log().hasLine("yingyongtype = 8001"));
  // A fighter without a picture row is named as a hero would be.
  EXPECT_EQ(card<FightItemEnemy>(soldier(8002, 3, 500))->getNameLabel()->getStringValue(), "J16003");
}

TEST_F(FightCardTest, HitsFollowTheQueueNotTheAnnouncedNumbers) {
  auto* own = card<FightItemSelf>(soldier(28, 0, 1000));
  own->addDamageData(1000, 300);
  own->addDamageData(700, 800);
  own->runDamageAnimation(0.2f, 5, 99999);  // the number shows 99999, the life follows the queue
  // Just past the 0.2 s delay: the life is already 1000 - 300 = 700 while the label still holds
  // the old text.
  harness.runFor(0.25);
  EXPECT_EQ(own->getHeroHp(), 700);
  EXPECT_EQ(own->getHpLabel()->getStringValue(), "1000");  // refreshed when the number goes
  harness.runFor(0.5);
  EXPECT_EQ(own->getHpLabel()->getStringValue(), "700");
  EXPECT_EQ(own->getHpBar()->getPercent(), 70);

  // Plays the second queued entry although the arguments are zero: 700 - 800 would be -100, and
  // the life stops at 0.
  own->runDamageAnimation(0, 0, 0);
  harness.runFor(0.6);
  EXPECT_EQ(own->getHeroHp(), 0);
  EXPECT_TRUE(own->isDead());
  EXPECT_EQ(own->getHpBar()->getPercent(), 0);

  // Hit with nothing queued: dead.
  auto* other = card<FightItemSelf>(soldier(97, 2, 50));
  other->runDamageAnimation(0, 10, 10);
  harness.runFor(0.1);
  EXPECT_TRUE(other->isDead());
  // The dead mark grows in after 0.6 s and settles at 0.7.
  EXPECT_TRUE(other->getDeadMark()->isVisible());
  harness.runFor(1.0);
  EXPECT_FLOAT_EQ(other->getDeadMark()->getScale(), 0.7f);
  EXPECT_EQ(other->getDeadMark()->getOpacity(), 255);
}

TEST_F(FightCardTest, ABossLifeIsHiddenAndItsBarStaysFull) {
  auto* boss = card<FightItemEnemy>(soldier(8001, 1, 100000000));
  EXPECT_EQ(boss->getHpLabel()->getStringValue(), "???");
  boss->addDamageData(100000000, 5000);
  boss->runDamageAnimation(0, 100000000, 5000);
  harness.runFor(0.6);
  EXPECT_EQ(boss->getHeroHp(), 99995000);
  EXPECT_EQ(boss->getHpLabel()->getStringValue(), "???");
  // 99995000 of 100000000 is 99.995 percent, yet the bar has to read a full 100.
  EXPECT_EQ(boss->getHpBar()->getPercent(), 100);

  // The same type as the boss, so it is the size of the life, not the type, that hides the number.
  auto* weak = card<FightItemEnemy>(soldier(8001, 3, 999999));
  EXPECT_EQ(weak->getHpLabel()->getStringValue(), "999999");
}

TEST_F(FightCardTest, DuelBarMovesOnlyForFractions) {
  FightHpBar* bar = FightHpBar::create();
  root->addChild(bar);
  const engine::Point start = bar->getForceStrip()->getPosition();
  // 1.2 and -0.1 lie outside 0 to 1, and 1.0 is a full bar, so none of the three may move the
  // strip.
  bar->setForcePercent(1.2f);
  bar->setForcePercent(-0.1f);
  bar->setForcePercent(1.0f);
  harness.runFor(0.6);
  EXPECT_EQ(bar->getForceStrip()->getPosition(), start);
  bar->setForcePercent(0.5f);
  harness.runFor(0.6);
  bar->setForcePercent(0.5f);  // each call moves the strip further
  harness.runFor(0.6);
  // Two moves of (1 - 0.5) * 350 = 175, the second starting where the first ended.
  EXPECT_FLOAT_EQ(bar->getForceStrip()->getPositionX(), start.x + 350);

  const engine::Point life = bar->getLifeStrip()->getPosition();
  bar->setForceNHpPercent(0.2f, 1.5f);
  harness.runFor(0.7);
  EXPECT_EQ(bar->getLifeStrip()->getPosition(), life);
  bar->setForceNHpPercent(0, 0.6f);
  harness.runFor(0.25);
  EXPECT_EQ(bar->getLifeStrip()->getPosition(), life);  // the life strip waits for the force strip
  harness.runFor(0.4);
  // (1 - 0.6) * 350 = 140.
  EXPECT_FLOAT_EQ(bar->getLifeStrip()->getPositionX(), life.x + 140);
}

TEST_F(FightCardTest, RoundBannerShowsItsRoundAndLeavesAfterTwoSeconds) {
  EXPECT_STREQ(FightEnterLayer::roundPicture(2), "PVE26.png");
  EXPECT_STREQ(FightEnterLayer::roundPicture(4), "");
  FightEnterLayer* banner = FightEnterLayer::create();
  banner->setRoundNum(2);
  root->addChild(banner);
  harness.runFrames(1);
  bool found = false;
  for (engine::Node* n : banner->getChildren())
    if (auto* s = dynamic_cast<engine::Sprite*>(n))
      found = found || (s->getTexture() && s->getTexture()->getKey().find("PVE26.png") != std::string::npos);
  EXPECT_TRUE(found);
  // With the frame above this makes about 1.92 s, just short of the banner's 2 s; the next 0.2 s
  // goes past them.
  harness.runFor(1.9);
  EXPECT_EQ(banner->getParent(), root);
  harness.runFor(0.2);
  // Searches root's children instead of asking the banner, whose pointer may be stale once it has
  // left its parent.
  for (engine::Node* n : root->getChildren()) EXPECT_EQ(dynamic_cast<FightEnterLayer*>(n), nullptr);
}

}  // namespace
