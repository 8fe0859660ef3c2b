/*
 * Drives the renown screens and the overlay with another player's line-up through their widgets,
 * from a server reply to the texts and pictures shown. For the player's own renown a list of
 * tracks becomes a reply, the scene is entered and given that reply, and the tests read labels or
 * open a track's detail. The line-up tests build the overlay straight from a message on top of a
 * different scene and reuse the same helpers. The detail is searched on the running scene each
 * time, so one has to be closed before the next is read.
 */
#include <tuple>

#include "core/Common/TextFormat.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Hero.h"
#include "core/Record/Skill.h"
#include "core/Record/Weapon.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/LayerBase.h"
#include "game/Layer/CheckOtherHero.h"
#include "game/Layer/HeroCard_layer.h"
#include "game/Layer/ShengwangLayer.h"
#include "game/Layer/WeiwangInfoLayer.h"
#include "game/Layer/WeiwangListLayer.h"
#include "game/Scene/SCWeiwang.h"
#include "tests/game/Market/MarketFixture.h"

namespace {

// One renown record in short form. {23001, 4, 40, 101, 50} reads as track 23001 at level 4 with
// value 40, needing 101 for the next level, which raises the value to 50.
struct Track {
  int type, level, num, need, upNum;
};

game::m_renowns_index renowns(const std::vector<Track>& tracks) {
  game::m_renowns_index r;
  for (const Track& t : tracks) {
    game::Renown* g = r.add_renowns();
    g->set_renown_type(t.type);
    g->set_level(t.level);
    g->set_num(t.num);
    g->set_upgrade_need(t.need);
    g->set_upgrade_num(t.upNum);
  }
  return r;
}

class RenownTest : public market_test::MarketFixture {
 protected:
  // Enters the renown scene and answers its request with these tracks. The result is null if the
  // scene did not come up, and a pointer from an earlier call must not be used after the next one.
  SCWeiwang* enterRenown(const std::vector<Track>& tracks) {
    if (dynamic_cast<SCWeiwang*>(harness->runningScene())) {  // a fresh screen: leave first
      SceneMgr::GetSingletonPtr()->changeSceneTo(SS_EnChou, false);
      harness->runFrames(3);
    }
    SceneMgr::GetSingletonPtr()->changeSceneTo(SS_Weiwang, false);
    // The frames let the scene change finish and the screen send its request; before that there is
    // nothing to answer.
    harness->runFrames(3);
    EXPECT_TRUE(answer("/renowns", 206, renowns(tracks)));
    return dynamic_cast<SCWeiwang*>(harness->runningScene());
  }
  std::string label(const std::string& name) const {
    engine::Widget* w = driver.find(name);
    if (auto* l = dynamic_cast<engine::LabelWidget*>(w)) return l->getStringValue();
    if (auto* a = dynamic_cast<engine::AtlasLabel*>(w)) return a->getStringValue();
    return "<none>";
  }
  template <class T>
  T* onScene() const {
    // Looks at direct children of the scene alone and gives the first match. Something nested
    // deeper is not found.
    for (engine::Node* child : harness->runningScene()->getChildren())
      if (auto* t = dynamic_cast<T*>(child)) return t;
    return nullptr;
  }
  WeiwangInfoLayer* info() const { return onScene<WeiwangInfoLayer>(); }
  std::string infoText(const char* name) const {
    auto* l = info() ? dynamic_cast<engine::LabelWidget*>(info()->getLayout()->GetUIWidget(name)) : nullptr;
    return l ? l->getStringValue() : "<none>";
  }
  // Also false when no detail is open or the widget does not exist, not just when it is hidden.
  bool infoShows(const char* name) const {
    engine::Widget* w = info() ? info()->getLayout()->GetUIWidget(name) : nullptr;
    return w && w->isVisible();
  }
};

TEST_F(RenownTest, TheTotalCountsPercentageTracksAsAShareOfTheCampaignTrack) {
  struct Case {
    std::vector<Track> tracks;
    const char* total;
  };
  // Plain tracks are added as they are, percentage tracks as a share of 23001. First case: 40 +
  // 25% of 40 = 50. Last case: 20 + 50% of 20 + 6 = 36, where 23009 is a percentage and 23003 is
  // plain.
  const Case cases[] = {
      {{{23001, 4, 40, 101, 50}, {23002, 1, 25, 1, 5}}, "50"},
      {{{23002, 1, 25, 1, 5}}, "0"},                       // no campaign track: the share is 0
      {{{23001, 4, 40, 101, 50}, {23030, 1, 7, 0, 0}}, "47"},  // an unknown track counts as it stands
      {{{23001, 2, 20, 101, 30}, {23009, 1, 50, 0, 0}, {23003, 3, 6, 0, 0}}, "36"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    SCWeiwang* screen = enterRenown(c.tracks);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(label("txt_zhan"), c.total);
  }
}

TEST_F(RenownTest, AMainTrackOpensItsDetailAndAMissingOneItsDefaultRecord) {
  // An upgrade need of 0 marks a track at its last level, here 23005. The slots do not follow the
  // track numbers: slot 6 is 23002, slot 3 is 23005 and slot 4 is 23003.
  SCWeiwang* screen = enterRenown({{23001, 4, 40, 101, 50}, {23002, 2, 15, 3, 20}, {23005, 6, 60, 0, 0}});
  EXPECT_EQ(label("txt_track_5"), "4");  // slot 5 is track 23001
  EXPECT_EQ(label("txt_track_6"), "2");
  // A slot without a record shows level 0 and not an empty text.
  EXPECT_EQ(label("txt_track_1"), "0");

  ASSERT_TRUE(driver.tap("img_chengjiu_6"));  // 23002, a percentage track
  ASSERT_NE(info(), nullptr);
  ASSERT_NE(screen->getRenownByType(23002), nullptr);
  // Messages have no equality operator, so their serialized bytes are compared.
  EXPECT_EQ(info()->getRecord()->SerializeAsString(), screen->getRenownByType(23002)->SerializeAsString());
  EXPECT_EQ(infoText("txt_name"), text("Y_3"));
  EXPECT_EQ(infoText("txt_level"), "2");
  // The current value 15 and the next value 20 both carry the percent sign; a plain track such as
  // 23005 below shows "+60".
  EXPECT_EQ(infoText("txt_add"), "+15%");
  EXPECT_EQ(infoText("txt_level_up"), "+20%");
  EXPECT_TRUE(infoShows("text_Role"));
  EXPECT_EQ(infoText("txt_confition"), TextFormat::format(text("Y_4"), {3}));
  EXPECT_EQ(infoText("txt_time"), text("Y_50"));
  EXPECT_EQ(infoText("txt_4"), "");
  // Needed before the next tap: the lookup gives the first detail on the scene, which would still
  // be this one.
  ASSERT_TRUE(driver.tap("btn_close"));
  EXPECT_EQ(info(), nullptr);

  ASSERT_TRUE(driver.tap("img_chengjiu_3"));  // 23005 at its last level
  EXPECT_EQ(infoText("txt_add"), "+60");
  EXPECT_FALSE(infoShows("text_Role"));
  // Without a next level the condition is empty and the upgrade parts are hidden.
  EXPECT_EQ(infoText("txt_confition"), "");
  EXPECT_EQ(infoText("txt_2"), "");
  EXPECT_FALSE(infoShows("txt_level_up"));
  EXPECT_FALSE(infoShows("img_add_leveup"));
  ASSERT_TRUE(driver.tap("btn_close"));

  ASSERT_TRUE(driver.tap("img_chengjiu_4"));  // 23003, not earned yet
  EXPECT_FALSE(info()->isOwned());
  // The default record stands in for a track the reply does not name, and its need of 10000
  // appears in the condition text.
  EXPECT_EQ(info()->getRecord()->upgrade_need(), 10000);
  EXPECT_EQ(infoText("txt_4"), text("A198"));
  EXPECT_EQ(infoText("txt_confition"), TextFormat::format(text("Y_6"), {10000}));
  ASSERT_TRUE(driver.tap("btn_close"));

  ASSERT_TRUE(driver.tap("img_chengjiu_5"));  // the campaign track names the chapter of its next stage
  // The track's need, 101, is a key into the level table here, so the condition shows a chapter's
  // text and not a number.
  const cLevelItem* chapter = CDataManager::Instance()->LevelTable().Get(101);
  ASSERT_NE(chapter, nullptr);
  EXPECT_EQ(infoText("txt_confition"), TextFormat::format(text("Y_2"), {chapter->GetText()}));
}

TEST_F(RenownTest, TheAllTracksListShowsTheGridAndItsTracksDetail) {
  enterRenown({{23001, 4, 40, 101, 50}, {23010, 3, 12, 0, 0}, {23024, 1, 5, 0, 0}});
  ASSERT_TRUE(driver.tap("btn_all"));
  EXPECT_EQ(label("txt_level_5"), "4");
  engine::Widget* grid = driver.find("lst_weiwang");
  ASSERT_NE(grid, nullptr);
  // Five rows of 140 each. Heights count from the bottom, so the first row lies at 700 - 140 = 560
  // and the last at 0.
  EXPECT_EQ(dynamic_cast<engine::ScrollView*>(grid)->getInnerContainerSize().height, 700);
  // Four to a row: 23011 starts the second row, 23023 the fifth.
  const auto at = [this](int type) { return driver.find(TextFormat::format("weiwang_%d", {type}))->getParent()->getPosition(); };
  EXPECT_EQ(at(23007).y, 560);
  // 23007 is the first cell, so 23010 is the fourth in its row: 3 * 140 = 420.
  EXPECT_EQ(at(23010).x, 420);
  EXPECT_EQ(at(23011).x, 0);
  EXPECT_EQ(at(23011).y, 420);
  EXPECT_EQ(at(23023).y, 0);
  // The cell is in the grid all the same, as its position was read above; it just takes no tap.
  EXPECT_FALSE(driver.tap("weiwang_23011"));  // no record: nothing to open
  ASSERT_TRUE(driver.tap("weiwang_23010"));
  ASSERT_NE(info(), nullptr);
  EXPECT_EQ(infoText("txt_add"), "+12%");
  // Its need is 0 as well, but an event track keeps a condition text where 23005 had an empty one.
  EXPECT_EQ(infoText("txt_confition"), text("Y_20"));  // an event track at its last level
  EXPECT_EQ(infoText("txt_2"), text("A180"));
  EXPECT_EQ(infoText("txt_time"), text("Y_51"));
}

// ---- another player's line-up ----

class RivalTest : public RenownTest {
 protected:
  // Whether a slot's sprite shows that picture.
  static ::testing::AssertionResult shows(const engine::Sprite* sprite, const std::string& picture) {
    // A missing sprite or texture gives an empty key. Keys may have a folder in front, so only the
    // end is compared; the size check comes first because the subtraction would wrap around for a
    // shorter key.
    const std::string key = sprite && sprite->getTexture() ? sprite->getTexture()->getKey() : "";
    if (key.size() >= picture.size() && key.compare(key.size() - picture.size(), picture.size(), picture) == 0)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shows \"" << key << "\"";
  }
  // The static overload above hides the inherited one of the same name, so this one passes the
  // call on.
  bool shows(const std::string& s) const { return RenownTest::shows(s); }
  void SetUp() override {
    RenownTest::SetUp();
    // The overlay joins whatever scene is running, so one that is not the renown screen is brought
    // up first.
    SceneMgr::GetSingletonPtr()->changeSceneTo(SS_EnChou, false);
    harness->runFrames(3);
  }
  // A line-up with places 1, 2 and 5 taken. Pieces and skills are numbered through, four to a
  // place: position 7 is (7 - 1) / 4 = 1, the second place, with remainder 2, its slot 2. Position
  // 9 falls to place 3, which is empty on purpose.
  static game::m_ranks_show rival() {
    game::m_ranks_show r;
    const int positions[] = {1, 2, 5};
    const int heroes[] = {28, 41, 42};
    for (int i = 0; i < 3; ++i) {
      game::Card* c = r.add_cards();
      c->set_id("c" + std::to_string(i));
      c->set_card_type(heroes[i]);
      c->set_position(positions[i]);
      c->set_level(20 + i);
      c->set_attack(100 + i);
      c->set_blood(900);
      // One empty fate entry goes in for each card, so both lists have the same length.
      r.add_card_fates();
    }
    auto equip = [&r](const char* id, int type, int position) {
      game::Equip* e = r.add_equips();
      e->set_id(id);
      e->set_equip_type(type);
      e->set_position(position);
    };
    equip("w1", 2001, 1);   // first hero's weapon
    equip("h1", 4001, 7);   // second hero's horse
    equip("x1", 2002, 9);   // position 3: nobody there
    game::Skill* s = r.add_skills();
    s->set_id("s1");
    s->set_skill_type(1001);
    s->set_position(2);  // first hero, slot 1
    game::Skill* orphan = r.add_skills();
    orphan->set_id("s2");
    orphan->set_skill_type(1002);
    orphan->set_position(10);  // position 3
    return r;
  }
};

TEST_F(RivalTest, TheRivalsHeroesAreChosenByHeadsAndTheLastHeadShowsTheirRenown) {
  game::m_ranks_show reply = rival();
  game::Renown* track = reply.add_renowns();
  track->set_renown_type(23001);
  track->set_level(3);
  track->set_num(30);
  track->set_upgrade_need(201);
  track->set_upgrade_num(40);
  CheckOtherHero* overlay = CheckOtherHero::create(reply);
  ASSERT_NE(overlay, nullptr);
  // create() puts the overlay on the running scene itself; the test never adds it.
  EXPECT_EQ(overlay->getParent(), harness->runningScene());
  harness->runFrames(1);
  ASSERT_EQ(overlay->getHeroes().size(), 3u);
  // The list is packed: index 2 holds the hero of place 5, and the free places 3 and 4 leave no
  // gap.
  EXPECT_EQ(overlay->getHeroes()[2]->GetPosition(), 5);
  for (Hero* hero : overlay->getHeroes()) {  // the piece and skill of position 3 found nobody
    // A hero may have no weapon at all, so that is asked before its id is read.
    EXPECT_TRUE(!hero->GetWeapon() || hero->GetWeapon()->GetID() != 2002);
    EXPECT_FALSE(hero->ExistSkill(1002));
  }
  EXPECT_EQ(overlay->getSelected(), 0);

  // Hero 0: its own skill and one learned skill, a weapon and three empty pieces.
  Hero* first = overlay->getHeroes()[0];
  ASSERT_NE(first->GetWeapon(), nullptr);
  EXPECT_EQ(first->GetWeapon()->GetID(), 2001);
  ASSERT_NE(first->GetSkill(1), nullptr);
  EXPECT_EQ(first->GetSkill(1)->GetID(), 1001);
  EXPECT_TRUE(overlay->getEquipFrame(0)->isVisible());
  EXPECT_FALSE(overlay->getEquipFrame(1)->isVisible());
  // Slot 2 is the horse, which this hero lacks, so the picture for that empty piece is shown. For
  // the second hero below it is the other way round: horse there, weapon slot 0 empty.
  EXPECT_TRUE(shows(overlay->getEquipIcon(2), "S_wk25.png"));
  EXPECT_TRUE(overlay->getSkillFrame(1)->isVisible());
  for (int slot : {2, 3}) {
    EXPECT_FALSE(overlay->getSkillFrame(slot)->isVisible());
    EXPECT_TRUE(shows(overlay->getSkillIcon(slot), "S_wk26.png"));
  }
  // Attack is 100 plus the card's index, so 100 belongs to the first hero alone; the life of 900
  // is the same for the three.
  EXPECT_TRUE(shows("100"));  // the card's attack and life
  EXPECT_TRUE(shows("900"));

  ASSERT_TRUE(driver.tap(in("rival_heads", "HeroList1")));
  EXPECT_EQ(overlay->getSelected(), 1);
  ASSERT_NE(overlay->getHeroes()[1]->GetHorse(), nullptr);
  EXPECT_TRUE(overlay->getEquipFrame(2)->isVisible());
  EXPECT_FALSE(overlay->getEquipFrame(0)->isVisible());
  EXPECT_TRUE(shows(overlay->getEquipIcon(0), "S_wk23.png"));
  EXPECT_FALSE(visible("HeroList3"));  // three heroes, three heads

  // The renown button comes after the heroes.
  engine::Widget* renownHead = driver.find("btn_renown");
  ASSERT_NE(renownHead, nullptr);
  // Heads are numbered from 0, so after three heroes the renown button is number 3. The selection
  // takes the same number when it is tapped.
  EXPECT_EQ(renownHead->getTag(), 3);
  ASSERT_TRUE(driver.tap("btn_renown"));
  ASSERT_NE(overlay->getRenownTab(), nullptr);
  EXPECT_FALSE(overlay->getContent()->isVisible());
  // The campaign track is the only one in the reply, so its 30 is the whole total.
  EXPECT_EQ(label("txt_zhan"), "30");
  EXPECT_EQ(label("txt_track_5"), "3");
  ASSERT_TRUE(driver.tap("img_chengjiu_5"));
  ASSERT_NE(info(), nullptr);
  EXPECT_EQ(infoText("txt_add"), "+30");
  // The overlay has a btn_close of its own, so the detail's button is taken from the detail's
  // layout and not found by name.
  ASSERT_TRUE(driver.tap(info()->getLayout()->GetUIWidget("btn_close")));

  // Back to the first hero: the tab goes, the card and slots come back.
  ASSERT_TRUE(driver.tap(in("rival_heads", "HeroList0")));
  EXPECT_EQ(overlay->getSelected(), 0);
  // The tab is taken off the overlay but kept alive, so the pointer stays valid and a later tap
  // puts the same tab back.
  EXPECT_EQ(overlay->getRenownTab()->getParent(), nullptr);
  EXPECT_TRUE(overlay->getContent()->isVisible());
  ASSERT_TRUE(driver.tap("btn_renown"));  // moved in again, rows not doubled
  EXPECT_EQ(overlay->getRenownTab()->getParent(), overlay);

  ASSERT_TRUE(driver.tap(in("renown_tab", "btn_all")));
  WeiwangListLayer* list = onScene<WeiwangListLayer>();
  ASSERT_NE(list, nullptr);
  EXPECT_LT(list->getTouchPriority(), overlay->getRenownTab()->getTouchPriority());
  ASSERT_TRUE(driver.tap(list->getLayout()->GetUIWidget("btn_close")));
  EXPECT_EQ(onScene<WeiwangListLayer>(), nullptr);
  // Heads past the heroes and the renown button are not shown and take no tap.
  ASSERT_NE(in("rival_heads", "HeroList7"), nullptr);
  EXPECT_FALSE(driver.tap(in("rival_heads", "HeroList7")));
  // The refused tap changes nothing: 3 is still the renown button from before.
  EXPECT_EQ(overlay->getSelected(), 3);
}

TEST_F(RivalTest, ARivalWithoutRenownShowsEveryTrackAtZeroAndTheirDefaults) {
  game::m_ranks_show reply = rival();
  CheckOtherHero* overlay = CheckOtherHero::create(reply);
  ASSERT_NE(overlay, nullptr);
  harness->runFrames(1);
  ASSERT_TRUE(driver.tap("btn_renown"));
  EXPECT_EQ(label("txt_zhan"), "0");
  // The tab builds its six slots even from an empty reply, and shows level 0 in each.
  for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(label(TextFormat::format("txt_track_%d", {slot})), "0");
  ASSERT_TRUE(driver.tap("img_chengjiu_1"));
  ASSERT_NE(info(), nullptr);
  EXPECT_FALSE(info()->isOwned());
  // The default record carries the type of the tapped slot; slot 1 is track 23006.
  EXPECT_EQ(info()->getRecord()->renown_type(), 23006);
  EXPECT_EQ(infoText("txt_4"), text("A198"));
  ASSERT_TRUE(driver.tap(info()->getLayout()->GetUIWidget("btn_close")));
  ASSERT_TRUE(driver.tap(in("renown_tab", "btn_all")));
  WeiwangListLayer* list = onScene<WeiwangListLayer>();
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(driver.tap("weiwang_23007"));
}

// Places named twice: a later piece or skill for a held slot replaces the earlier one, a second
// card for a held place is dropped, a skill for the hero's own slot is refused; closing frees all of
// it (AddressSanitizer reports a freed piece used or anything left over).
TEST_F(RivalTest, ALineUpThatNamesAPlaceTwiceKeepsTheLaterPieceAndFreesTheRest) {
  // The base line-up has c0 at place 1 with weapon w1 and skill 1001 in slot 1. What is appended
  // here comes later in the message and so meets places that are already held.
  game::m_ranks_show reply = rival();
  game::Card* twin = reply.add_cards();
  twin->set_id("c-twin");
  twin->set_card_type(41);
  twin->set_position(1);
  twin->set_level(1);
  game::Equip* second = reply.add_equips();
  second->set_id("w2");
  second->set_equip_type(2002);
  second->set_position(1);
  // Position 2 is slot 1 of the first hero, where 1003 pushes out 1001. Position 1 is slot 0, the
  // hero's own skill, so 1004 is turned away.
  for (const auto& [id, type, position] : {std::tuple<const char*, int, int>{"s3", 1003, 2}, {"s0", 1004, 1}}) {
    game::Skill* s = reply.add_skills();
    s->set_id(id);
    s->set_skill_type(type);
    s->set_position(position);
  }
  CheckOtherHero* overlay = CheckOtherHero::create(reply);
  ASSERT_NE(overlay, nullptr);
  harness->runFrames(1);
  ASSERT_EQ(overlay->getHeroes().size(), 3u);
  Hero* first = overlay->getHeroes()[0];
  // Still the first card; the twin at the same place was not taken, and the count stays at three.
  EXPECT_EQ(first->GetUniqueId(), "c0");
  ASSERT_NE(first->GetWeapon(), nullptr);
  EXPECT_EQ(first->GetWeapon()->getUniqueId(), "w2");
  ASSERT_NE(first->GetSkill(1), nullptr);
  EXPECT_EQ(first->GetSkill(1)->GetID(), 1003);
  EXPECT_FALSE(first->ExistSkill(1004));
  // overlay and first are not used after this tap, since closing frees them. The check goes over
  // the children of the scene instead.
  ASSERT_TRUE(driver.tap("btn_close"));
  harness->runFrames(1);
  for (engine::Node* child : harness->runningScene()->getChildren())
    EXPECT_EQ(dynamic_cast<CheckOtherHero*>(child), nullptr);
}

TEST_F(RivalTest, APlayersDescriptionOpensTheSameOverlayAndItsCloseButtonTakesItAway) {
  game::m_users_show reply;
  // The bytes of one message are read as the other, which works where both use the same field
  // numbers. The Partial calls skip the check for required fields, so the line-up may leave some
  // unset.
  ASSERT_TRUE(reply.ParsePartialFromString(rival().SerializePartialAsString()));
  CheckOtherHero* overlay = CheckOtherHero::create(reply);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->getHeroes().size(), 3u);
  EXPECT_NE(overlay->getHeroes()[0]->GetWeapon(), nullptr);
  harness->runFrames(1);
  ASSERT_TRUE(driver.tap("btn_close"));
  harness->runFrames(1);
  for (engine::Node* child : harness->runningScene()->getChildren())
    EXPECT_EQ(dynamic_cast<CheckOtherHero*>(child), nullptr);
}

}  // namespace
