/*
 * Checks the overlay that presents a recruit's result: first a reveal, then the hero card, and
 * with prizes a highlight that moves over a row of slots and stops on the chosen one. The tests
 * build a reply, open the overlay over the market screen with show, and run the clock past the
 * reveal before they look at the card or tap the close button. The last test leaves the overlay
 * out and checks when the hero card redraws.
 */
#include "MarketFixture.h"
#include "core/Record/Hero.h"
#include "engine/anim/Armature.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/Panel.h"
#include "game/Layer/HeroCard_layer.h"
#include "game/Layer/ZhaomuResultLayer.h"

namespace {

class ZhaomuResultTest : public market_test::MarketFixture {
 protected:
  // A failed assertion in SetUp keeps the test body from running, so the tests can use screen
  // without checking it.
  void SetUp() override {
    MarketFixture::SetUp();
    screen = enter();
    ASSERT_NE(screen, nullptr);
  }
  // The message is cleared before the layer is shown, so a layer that kept the pointer would come
  // up empty.
  ZhaomuResultLayer* show(const game::m_explorations_create& reply) {
    ZhaomuResultLayer* layer = ZhaomuResultLayer::create();
    game::m_explorations_create copy(reply);
    layer->setData(&copy);
    copy.Clear();  // the layer keeps its own copy
    layer->show();
    harness->runFrames(1);
    return layer;
  }
  // The prizes become the slots in their order, and index names the slot where the highlight must
  // stop. The count of 7 matters for souls, where it is shown. An empty prize list leaves out the
  // gift as well, which gives a result without a highlight.
  static game::m_explorations_create reply(int hero, bool ghost, const std::vector<int>& prizes, int index) {
    game::m_explorations_create r;
    game::CardGift* card = r.add_cards();
    card->set_card_type(hero);
    card->set_num(7);
    card->set_ghost(ghost);
    if (!prizes.empty()) r.add_gifts()->set_gift_type(hero);
    for (int p : prizes) r.add_items()->set_gift_type(p);
    r.set_index(index);
    return r;
  }
  SC_ShiJing* screen = nullptr;
};

TEST_F(ZhaomuResultTest, ANewHeroShowsItsCardWithoutSoulsOrPrizesAndClosesByItsButton) {
  ZhaomuResultLayer* layer = show(reply(28, false, {}, 0));
  EXPECT_EQ(driver.find("zhaomu_close"), nullptr);  // still revealing
  EXPECT_FALSE(driver.tap("btn_DaoJu"));            // the overlay takes every touch
  harness->runFor(5.5);
  ASSERT_NE(layer->getCard(), nullptr);
  EXPECT_EQ(driver.find("zhaomu_soul"), nullptr);
  EXPECT_EQ(layer->getHighlight(), nullptr);
  EXPECT_FALSE(layer->isHighlightRunning());
  EXPECT_TRUE(shows(text("J55")));  // the hero's name on the card
  ASSERT_TRUE(driver.tap("zhaomu_close"));
  harness->runFrames(1);
  EXPECT_EQ(driver.find("zhaomu_panel"), nullptr);
  // The same tap failed while the overlay was open; that it works now shows the touches were
  // released.
  EXPECT_TRUE(driver.tap("btn_DaoJu"));
}

TEST_F(ZhaomuResultTest, SoulsShowTheirBadgeAndCount) {
  // The same hero as in the test before, now with the ghost flag, which turns the card into souls:
  // the badge text and the 7 set by the reply helper.
  show(reply(28, true, {}, 0));
  harness->runFor(5.5);
  EXPECT_TRUE(shows(text("A274")));
  EXPECT_TRUE(shows("7"));
}

TEST_F(ZhaomuResultTest, SixHeroPrizesLineTheTopAndTheHighlightStopsOnTheChosenOneOnlyAfterSlowing) {
  ZhaomuResultLayer* layer = show(reply(1, false, {1, 3, 6, 9, 12, 28}, 0));
  harness->runFor(5.5);
  ASSERT_TRUE(layer->isHighlightRunning());
  // Slots stand 108 points apart from x 50, so the sixth is at 50 + 108 * 5 = 590.
  for (int i = 0; i < ZhaomuResultLayer::kSlots; ++i) {
    EXPECT_EQ(layer->getSlotPosition(i), engine::Point(50.0f + 108.0f * static_cast<float>(i), 870)) << i;
  }
  // Slot 0 is where it starts: it must go round once before stopping there.
  bool passedOthers = false;
  // The limit of 600 frames makes a highlight that never stops fail the check below instead of
  // hanging the test.
  for (int frame = 0; frame < 600 && layer->isHighlightRunning(); ++frame) {
    harness->runFrames(1);
    if (layer->getSlotIndex() != 0) passedOthers = true;
  }
  EXPECT_FALSE(layer->isHighlightRunning());
  EXPECT_TRUE(passedOthers);
  EXPECT_EQ(layer->getSlotIndex(), 0);
  EXPECT_EQ(layer->getHighlight()->getPosition(), engine::Point(50, 870));
}

TEST_F(ZhaomuResultTest, ClosingWhileTheHighlightRunsEndsIt) {
  ZhaomuResultLayer* layer = show(reply(1, false, {1, 3, 6}, 2));
  harness->runFor(5.5);
  ASSERT_TRUE(layer->isHighlightRunning());
  // Entries that are not heroes keep no place.
  EXPECT_EQ(layer->getSlotPosition(3), engine::Point(0, 0));
  ASSERT_TRUE(driver.tap("zhaomu_close"));
  // More than the one frame needed to close: a highlight step still scheduled would run here, with
  // the panel gone.
  harness->runFrames(5);
  EXPECT_EQ(driver.find("zhaomu_panel"), nullptr);
}

TEST_F(ZhaomuResultTest, TheCardRedrawsForAnotherHeroObjectOnly) {
  HeroCard_layer* card = HeroCard_layer::create();
  screen->addChild(card, 50);
  Hero a;
  a.SetID(28);
  a.SetLevel(3);
  card->setHero(&a);
  auto* level = dynamic_cast<engine::LabelWidget*>(engine::Widget::findWidget(card->getRoot(), "hero_level_textArea"));
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->getStringValue(), "3");
  // The card compares the hero object, not its values, so a level changed in place stays unseen.
  // The copy b carries level 9 and is another object, so setting it redraws the card.
  a.SetLevel(9);
  EXPECT_FALSE(card->UpdateContent());  // the same object: nothing redrawn
  EXPECT_EQ(level->getStringValue(), "3");
  Hero b(a);
  card->setHero(&b);
  EXPECT_EQ(level->getStringValue(), "9");
  // Hero 28 has one fate: the first label shows it (unlit), the other five are hidden.
  auto fate = [card](int i) {
    return dynamic_cast<engine::LabelWidget*>(
        engine::Widget::findWidget(card->getRoot(), "fate_label_" + std::to_string(i)));
  };
  EXPECT_TRUE(fate(0)->isVisible());
  EXPECT_EQ(fate(0)->getStringValue(), text("V_1"));
  EXPECT_EQ(fate(0)->getColor(), engine::Color3B(166, 166, 166));
  for (int i = 1; i < HeroCard_layer::kFateLabels; ++i) EXPECT_FALSE(fate(i)->isVisible()) << i;
}

}  // namespace
