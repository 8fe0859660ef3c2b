/*
 * Drives the offering screen by tapping named widgets, then checks its mode, its preview, the form
 * it sends and the player record after a fed reply. The fixture writes the layout and makes sure a
 * GameEnable exists before any screen is created. A test puts heroes and souls into the record
 * first, then enters the screen and opens an attribute. Offerings collect in the screen until the
 * sure button sends them, and the record changes on the server's reply.
 */
#include "game/Scene/SC_KouJue.h"

#include "LineUpFixture.h"
#include "core/Record/GameEnable.h"
#include "core/Record/Ghost.h"
#include "engine/ui/LabelWidget.h"
#include "game/Common/Alert.h"

namespace {

using lineup_test::LineUpFixture;

class SC_KouJueTest : public LineUpFixture {
 protected:
  // The base part runs first because it sets `rec`, which the last line here uses. The layout has
  // to be in the resource folder before enter() creates the screen.
  void SetUp() override {
    LineUpFixture::SetUp();
    const std::string src = std::getenv("ZYN_SOURCE_DIR") ? std::getenv("ZYN_SOURCE_DIR") : ".";
    folders.writeResource("res/CH_KouJue.json.ljs", tests::TempFolders::readFile(src + "/res-src/layouts/KouJue.json"));
    // An instance that already exists is left alone. `ownEnable` remembers who made it, so that
    // TearDown() destroys just the one created here.
    if (!GameEnable::Instance()) {
      GameEnable::Create();
      ownEnable = true;
    }
    // Level 12 replaces the base fixture's 10 and lies between the two opening levels tested: Qi
    // at 10 is open, Fang at 15 is still closed.
    rec->setLevel(12);
  }
  void TearDown() override {
    if (ownEnable) GameEnable::Destory();
    LineUpFixture::TearDown();
  }
  std::vector<std::pair<std::string, std::string>> texts() const override {
    auto t = LineUpFixture::texts();
    t.insert(t.end(), {{"A866", "Opens at level %d"}, {"A454", "Nothing offered"}, {"A494", "Too high"}, {"A18", "Life"}});
    return t;
  }
  SC_KouJue* enter() {
    SC_KouJue* screen = SC_KouJue::create();
    mgr->changeSceneToscene(SS_KouJue, screen, false);
    settle();
    return screen;
  }
  // Opens an attribute as a player does: its selector, then its action button.
  ::testing::AssertionResult openAttribute(const std::string& name) {
    // When the selector can't be tapped, its own failure is returned and the action button is not
    // tried.
    auto r = driver.tap("Btn_Sel_" + name);
    return r ? driver.tap("btn_" + name) : r;
  }
  Ghost* souls(const std::string& uid, int heroId, int count) {
    auto* g = new Ghost(uid, heroId, count);
    rec->addGhost(g);
    return g;
  }
  // Peeks at the message box and gives an empty string when there is no box or it has no label, so
  // a missing message fails a comparison and doesn't crash.
  std::string boxText() const {
    MessageLayer* box = MessageLayer::peekInstance();
    return box && box->getMessageLabel() ? box->getMessageLabel()->getStringValue() : "";
  }
  bool ownEnable = false;
};

TEST_F(SC_KouJueTest, EachAttributeOpensAtItsOwnPlayerLevel) {
  SC_KouJue* screen = enter();
  ASSERT_TRUE(openAttribute("Fang"));  // defence opens at 15
  EXPECT_EQ(boxText(), "Opens at level 15");
  EXPECT_EQ(screen->getMode(), 1);
  // Takes the refusal away before the next attribute is tapped.
  MessageLayer::peekInstance()->removeFromParent();
  ASSERT_TRUE(openAttribute("Qi"));  // power opens at 10
  EXPECT_EQ(screen->getMode(), 2);
  EXPECT_EQ(screen->getSelected(), KouJue_Qi);
}

// The offering panel reads the bonus now and at the next level apart from its name.
TEST_F(SC_KouJueTest, TheBonusLabelsSetTheNumberApartFromTheAttributesName) {
  enter();
  ASSERT_TRUE(openAttribute("Ming"));  // level 0, six a level
  auto label = [this](int i) {
    auto* l = dynamic_cast<engine::LabelWidget*>(driver.find("offer_label" + std::to_string(i)));
    return l ? l->getStringValue() : "<none>";
  };
  EXPECT_EQ(label(1), "Life +0");
  EXPECT_EQ(label(2), "Life +6");
}

TEST_F(SC_KouJueTest, OfferingsRaiseThePreviewByStarAndTheReplyTakesThemFromTheRecord) {
  reserve(300, 5, "six-star");  // a 6-star hero
  Ghost* stack = souls("g6", 300, 3);
  SC_KouJue* screen = enter();
  ASSERT_TRUE(openAttribute("Ming"));
  ASSERT_EQ(screen->getHeroPieces().size(), 1u);
  ASSERT_EQ(screen->getSoulPieces().size(), 1u);
  const int before = screen->getPreviewExp();
  ASSERT_TRUE(driver.tap(SC_KouJue::heroPieceName(0)));
  // The 6-star hero adds 150 to the preview. The three souls below add 5 each, so the whole batch
  // is worth 150 + 15 = 165.
  EXPECT_EQ(screen->getPreviewExp(), before + 150);
  // The same name is tapped three times: a stack keeps its place in the list while its souls are
  // offered one by one, and turns inactive after the third.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(driver.tap(SC_KouJue::soulPieceName(0)));
  EXPECT_EQ(screen->getPreviewExp(), before + 150 + 3 * 5);
  EXPECT_FALSE(screen->getSoulPieces()[0].active);  // the stack is spent
  EXPECT_EQ(screen->getOfferedSouls().at("g6"), 3);

  ASSERT_TRUE(driver.tap("btn_Sure"));  // a 6-star offering: asked first
  ASSERT_TRUE(kiro::Alert::isShowing());
  EXPECT_EQ(sentTo("/teams/upgrade"), 0);
  ASSERT_TRUE(driver.tap("btn_ok"));  // the alert's OK
  // The alert's answer needs a frame to reach the screen before the request can be looked up.
  harness.runFrames(1);
  EXPECT_EQ(lastForm("/teams/upgrade"),
            "type=2&cards[]=six-star&card_ghosts[][id]=g6&card_ghosts[][num]=3");
  game::m_teams_upgrade reply;
  reply.set_ok(1);
  ASSERT_TRUE(answer("/teams/upgrade", 205, reply));
  EXPECT_EQ(rec->GetPackHeroNum(), 0);
  EXPECT_EQ(rec->GetGhostByUniqueId("g6"), nullptr);
  (void)stack;
  // The reply carries nothing but ok, so the gain of 165 is the client's own sum and has to agree
  // with the preview.
  EXPECT_EQ(rec->getHpExp(), before + 165);
  EXPECT_TRUE(screen->getOfferedHeroes().empty());
}

TEST_F(SC_KouJueTest, NothingOfferedIsRefusedAndExitDropsTheBatch) {
  souls("g2", 1, 5);  // a 3-star hero's souls: no question asked
  SC_KouJue* screen = enter();
  ASSERT_TRUE(openAttribute("Ming"));
  ASSERT_TRUE(driver.tap("btn_Sure"));
  EXPECT_EQ(boxText(), "Nothing offered");
  EXPECT_EQ(sentTo("/teams/upgrade"), 0);
  MessageLayer::peekInstance()->removeFromParent();
  ASSERT_TRUE(driver.tap(SC_KouJue::soulPieceName(0)));
  EXPECT_EQ(screen->getOfferedSouls().size(), 1u);
  ASSERT_TRUE(driver.tap("btn_Exit"));
  EXPECT_EQ(screen->getMode(), 1);
  // Leaving the attribute returns to mode 1 and empties the batch locally, without a request.
  EXPECT_TRUE(screen->getOfferedSouls().empty());
  EXPECT_EQ(sentTo("/teams/upgrade"), 0);
}

}  // namespace
