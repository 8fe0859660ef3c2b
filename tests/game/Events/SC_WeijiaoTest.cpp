/*
 * Takes the siege screen through whole runs and through its ranking, rule and reward layers, with
 * hand-fed server replies and taps by widget name. The step in the run reply picks the layer shown
 * on entry; after that, won rounds, bonus choices and claimed rewards move the screen on, with a
 * bonus after every third round and a stage reward after every fifth. Battles run in a separate
 * scene, and a won one makes the screen ask for the run again on return. The replies are queued in
 * the order the screen asks, so each answer in a case must match a request that has already been
 * sent.
 */
#include "game/Scene/SC_Weijiao.h"

#include "EventsFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/LayerBase.h"
#include "game/Common/LoadingLayer.h"
#include "game/Layer/CheckOtherHero.h"
#include "game/Layer/WJFightResult.h"
#include "game/Layer/WJRankLayer.h"
#include "game/Layer/WJRewardItemLayer.h"
#include "game/Layer/WJRewardRuleLayer.h"
#include "game/Layer/WJStepLayers.h"
#include "game/Scene/FightScene.h"

namespace {

using events_test::EventsFixture;

// Adds to the shared fixture the layouts, the rule table and the texts this screen needs, builders
// for its replies, and playRound, which carries one round from the tap to the result panel.
class SC_WeijiaoTest : public EventsFixture {
 protected:
  void SetUp() override {
    EventsFixture::SetUp();
    // The layouts are read from the source tree; without the environment variable the test has to
    // run from its root.
    const std::string src = std::getenv("ZYN_SOURCE_DIR") ? std::getenv("ZYN_SOURCE_DIR") : ".";
    // Each layout is stored under the name the game loads it by. The widget names and positions
    // checked below therefore depend on the layout sources, and renaming a widget there breaks
    // these cases.
    for (const char* name : {"weijiao_main", "weijiao_select_attr", "weijiao_select_npc", "weijiao_add_attr",
                             "weijiao_reward_2", "weijiao_fight_result", "weijiao_result_2", "weijiao_rank",
                             "weijiao_rank_item", "weijiao_rule", "weijiao_rule_item", "weijiao_reward",
                             "weijiao_reward_item", "hero_card"})
      folders.writeResource(std::string("res/CH_") + name + ".json.ljs",
                            tests::TempFolders::readFile(src + "/res-src/layouts/" + name + ".json"));
    // Heroes fielded 5: ranks 1-3 pay, rank 4 pays too little to be listed and rank 5 nothing.
    folders.writeResource("res/xml/weijiao_rule.xml",
                          "<rows><row type=\"5\"><item rank=\"1\" yuanbao=\"80\" coin=\"7500\"/>"
                          "<item rank=\"2\" yuanbao=\"70\" coin=\"5000\"/><item rank=\"3\" yuanbao=\"60\" coin=\"2500\"/>"
                          "<item rank=\"4\" yuanbao=\"3\" coin=\"100\"/><item rank=\"5\" yuanbao=\"0\" coin=\"50\"/>"
                          "</row><row type=\"7\"><item rank=\"1\" yuanbao=\"112\" coin=\"10500\"/></row></rows>");
    // The manager is created anew only after the files are written, so that it cannot go on with
    // tables loaded before they were there.
    CDataManager::Destory();
    CDataManager::Create();
  }
  // The formats are short and differ from key to key, so an expected label such as "bonus in 2"
  // pins both the text that was chosen and the number put into it.
  std::vector<std::pair<std::string, std::string>> texts() const override {
    auto base = EventsFixture::texts();
    base.insert(base.end(), {{"D6", "used %d left %d"}, {"D9", "best %d/%d"}, {"D11", "unranked"},
                             {"D12", "rank %d ahead %d"}, {"D61", "round %d"}, {"D62", "spend %d of %d"},
                             {"D63", "reward in %d"}, {"D90", "in round %d"}, {"D94", "bonus in %d"},
                             {"D95", "stage in %d"}, {"D110", "last %d"}, {"D130", "rounds %d-%d: %d"},
                             {"D131", "%d over %d"}, {"D134", "won %d"}, {"D135", "stars %d"},
                             {"D139", "mine "}, {"D140", "not placed"}, {"D141", "predicted "},
                             {"D143", "rounds won %d"}, {"D21", "round "}, {"D23", "%d days"},
                             {"A76", "Silver"}, {"A210", "x"}, {"Q233", "Silver coins"}, {"A75", "Gold"}, {"A209", "first run"}});
    return base;
  }

  // Builds the run reply that decides the layer: step 0 is no run going, 1 the opening bonus, 2
  // the opponents, 3 the bonus offers and 4 the stage reward. The best result is fixed at round 4
  // with 11 stars. A rank of 0 leaves the field unset, which the main layer shows as unranked.
  static game::m_sieges_index run(int remain, int step, int round = 0, int star = 0, int lastStar = 0, int rank = 0) {
    game::m_sieges_index r;
    r.set_remain_siege(remain);
    r.set_siege_round(4);
    r.set_siege_star(11);
    r.set_siege_last_star(lastStar);
    r.set_step(step);
    r.set_round(round);
    r.set_star(star);
    r.set_used_star(0);
    r.set_attack(0);
    r.set_defense(0);
    r.set_blood(0);
    r.set_force(0);
    if (rank) r.set_rank(rank);
    return r;
  }
  // The screen asks for the run when it is entered, so the change of scene has to settle before
  // the reply is given. The returned pointer is good only until the screen is left, as the
  // instance goes away with it.
  SC_Weijiao* enter(const game::m_sieges_index& reply) {
    SC_Weijiao* screen = SC_Weijiao::getInstance();
    mgr->changeSceneToscene(SS_Weijiao, screen, false);
    settle();
    EXPECT_TRUE(answer("/sieges", kHttpGet, 1102, reply));
    return screen;
  }
  // Three opponents with values that all differ: 30, 29, 28 in one field and 3, 4, 5 in the other.
  // A label filled from the wrong opponent or the wrong field therefore shows a wrong number.
  static game::m_sieges_show opponents() {
    game::m_sieges_show r;
    for (int k = 0; k < 3; ++k) {
      game::SiegeBattleUser* u = r.add_users();
      u->set_card_type(1);
      u->set_card_num(3 + k);
      u->set_num(30 - k);
    }
    return r;
  }
  // The rank is the result of the fight: 1 to 3 for a win, where it counts as points, and a
  // negative number for a loss.
  static game::m_sieges_battle fight(int rank) {
    game::m_sieges_battle r;
    r.set_rank(rank);
    *r.mutable_report() = fight_test::duelOfTwo().battle(rank).report();
    return r;
  }
  static std::string textIn(LayerBase* layer, const char* name) {
    auto* label = layer ? dynamic_cast<engine::LabelWidget*>(layer->GetUIWidget(name)) : nullptr;
    return label ? label->getStringValue() : std::string("<none>");
  }
  // Needs the result panel on the running scene, as it is dereferenced unchecked; playRound has
  // made sure of that when it succeeds.
  std::string resultText(const char* name) const { return textIn(resultPanel()->getLayout(), name); }
  SC_Weijiao::LayerType shown() const { return SC_Weijiao::getInstance()->getLayerType(); }
  WJFightResult* resultPanel() const {
    for (engine::Node* child : harness.runningScene()->getChildren())
      if (auto* panel = dynamic_cast<WJFightResult*>(child)) return panel;
    return nullptr;
  }
  // Finds the first direct child of the running scene that is a T, or null, which the cases also
  // use to see that a layer has closed.
  template <class T>
  T* popup() const {
    for (engine::Node* child : harness.runningScene()->getChildren())
      if (auto* p = dynamic_cast<T*>(child)) return p;
    return nullptr;
  }
  // Fights the shown round against an opponent (1-3) to a result, watches the battle and comes back to
  // the result panel, answering the run reply the return asks for when it asks.
  ::testing::AssertionResult playRound(int opponent, int result, const game::m_sieges_index& back) {
    // Taken before the tap, so that the return from the battle can be held to exactly one more
    // request, however many the case has sent before.
    const int asked = sentTo("/sieges", kHttpGet);
    if (auto r = driver.tap("btn_fight_" + std::to_string(opponent)); !r) return r;
    // The buttons count from 1 but the request counts from 0: btn_fight_3 must send type=2.
    if (lastBody("/sieges/battle").find("type=" + std::to_string(opponent - 1)) == std::string::npos)
      return ::testing::AssertionFailure() << "fight sent without the opponent";
    if (!answer("/sieges/battle", kHttpPost, 1108, fight(result)))
      return ::testing::AssertionFailure() << "no fight sent";
    settle();
    if (!dynamic_cast<FightScene*>(harness.runningScene())) return ::testing::AssertionFailure() << "no battle";
    if (!battleEnds()) return ::testing::AssertionFailure() << "the battle never ends";
    // Only a won round asks for the run again. After a loss nothing is answered here and the reply
    // passed as back goes unused.
    if (result >= 1) {
      if (sentTo("/sieges", kHttpGet) != asked + 1) return ::testing::AssertionFailure() << "the run was not asked again";
      if (!answer("/sieges", kHttpGet, 1102, back)) return ::testing::AssertionFailure() << "no run reply";
    }
    if (!resultPanel()) return ::testing::AssertionFailure() << "no result panel";
    return ::testing::AssertionSuccess();
  }
  // Answers the opponents of the next round the screen asked for.
  bool answerOpponents(int round) {
    // The round is part of the path, so this fails if the screen asked for another round than the
    // case expects.
    return answer("/sieges/" + std::to_string(round), kHttpGet, 1107, opponents());
  }
};

// The star total in the replies follows the rounds: 3x3 = 9, then 2x1 to 11, 3x1 to 14, and 1x1
// twice to 16. A change to one round's result means changing the totals in all later replies too.
TEST_F(SC_WeijiaoTest, ARunGoesThroughABonusRoundAndAStageRewardToItsEnd) {
  SC_Weijiao* screen = enter(run(3, 0));
  EXPECT_EQ(shown(), SC_Weijiao::kMain);
  // There are three runs a day, so the used number is 3 minus the remaining ones in the reply.
  EXPECT_EQ(labelText("txt_times"), "used 0 left 3");
  EXPECT_EQ(labelText("txt_msg_1"), "best 4/11");
  EXPECT_EQ(labelText("txt_rank"), "unranked");

  ASSERT_TRUE(driver.tap("btn_weijiao"));
  game::m_sieges_create started;
  started.set_ok(1);
  ASSERT_TRUE(answer("/sieges", kHttpPost, 1103, started));
  EXPECT_EQ(shown(), SC_Weijiao::kSelectNpc);  // no stars last time: no opening bonus
  ASSERT_TRUE(answerOpponents(1));
  EXPECT_EQ(labelText("txt_level"), "round 1");
  // The labels come in pairs for each opponent: 1 and 2 belong to the first, 5 and 6 to the third.
  EXPECT_EQ(labelText("txt_vs_num_1"), "30");
  EXPECT_EQ(labelText("txt_vs_num_2"), "3");
  EXPECT_EQ(labelText("txt_vs_num_6"), "5");

  // Round 1 won with 3 against the strongest: 3 x 3 stars; the next opponents are asked at once.
  ASSERT_TRUE(playRound(1, 3, run(3, 2, 1, 9)));
  EXPECT_EQ(screen->getStarNum(), 9);
  // Equal to the star total for now, but not the same counter: the stage claim after round 5 sets
  // this one back to 0 while the total runs on to 16.
  EXPECT_EQ(screen->getGouyu(), 9);
  EXPECT_EQ(sentTo("/sieges/2", kHttpGet), 1);
  EXPECT_EQ(resultText("txt_gou_num"), "3x3");
  EXPECT_EQ(resultText("txt_round"), "in round 1");
  // Counted from round 1 to the next multiple of 3 and of 5: 3 - 1 = 2 and 5 - 1 = 4.
  EXPECT_EQ(resultText("txt_attr"), "bonus in 2");
  EXPECT_EQ(resultText("txt_reward"), "stage in 4");
  ASSERT_TRUE(driver.tap("btn_close"));
  EXPECT_EQ(resultPanel(), nullptr);
  EXPECT_EQ(shown(), SC_Weijiao::kSelectNpc);
  // Two requests for round 2 are waiting, one sent when the round was won and one when the result
  // panel was closed. Both are answered, or the open one would stand in the way of later replies.
  ASSERT_TRUE(answerOpponents(2));
  ASSERT_TRUE(answerOpponents(2));
  EXPECT_EQ(labelText("txt_gou_2"), "spend 9 of 9");

  // Round 2 won with 2 against the weakest (one star a point), round 3 with 3: then the bonus offers.
  ASSERT_TRUE(playRound(3, 2, run(3, 2, 2, 11)));
  // Two points against the weakest opponent, whose factor is 1, so the third star stays hidden.
  EXPECT_EQ(resultText("txt_gou_num"), "2x1");
  EXPECT_FALSE(resultPanel()->getLayout()->GetUIWidget("img_star_3")->isVisible());
  ASSERT_TRUE(driver.tap("btn_close"));
  ASSERT_TRUE(answerOpponents(3));
  ASSERT_TRUE(answerOpponents(3));
  ASSERT_TRUE(playRound(3, 3, run(3, 3, 3, 14)));
  ASSERT_TRUE(driver.tap("btn_close"));
  EXPECT_EQ(shown(), SC_Weijiao::kAddAttr);
  game::m_sieges_extra offers;
  // Each pair is the kind of bonus and its size, which is both the percentage gained and the price
  // in stars.
  for (const auto& [type, num] : {std::pair<int, int>{1, 6}, {3, 9}, {2, 20}}) {
    game::SiegeExtra* e = offers.add_extras();
    e->set_type(type);
    e->set_num(num);
  }
  ASSERT_TRUE(answer("/sieges/extra", kHttpGet, 1109, offers));
  EXPECT_EQ(labelText("txt_left_gou"), "14");
  EXPECT_EQ(labelText("txt_add_2"), "+9%");
  EXPECT_EQ(dynamic_cast<engine::ImageView*>(driver.find("img_attr_1"))->getTextureFile(), "JT12.png");
  EXPECT_FALSE(driver.find("btn_chose_3")->isTouchEnabled());  // 20 stars, 14 left
  ASSERT_TRUE(driver.tap("btn_chose_2"));
  // The choice is sent as its place in the list, counted from 0. The second offer is of kind 3 but
  // goes out as type=1.
  EXPECT_NE(lastBody("/sieges/exchange_extra").find("type=1"), std::string::npos);
  game::m_sieges_exchange_extra bonus;
  bonus.set_attack(9);
  bonus.set_defense(0);
  bonus.set_blood(0);
  bonus.set_force(0);
  ASSERT_TRUE(answer("/sieges/exchange_extra", kHttpPost, 1110, bonus));
  // The 9 % bonus cost 9 stars, which leaves 14 - 9 = 5 to spend; the total of 14 itself does not
  // shrink.
  EXPECT_EQ(screen->getUseStar(), 9);
  EXPECT_EQ(shown(), SC_Weijiao::kSelectNpc);
  ASSERT_TRUE(answerOpponents(4));
  EXPECT_EQ(labelText("txt_add_attack"), "9%");
  EXPECT_EQ(labelText("txt_gou_2"), "spend 5 of 14");

  // Rounds 4 and 5: the stage reward follows the fifth.
  ASSERT_TRUE(playRound(3, 1, run(3, 2, 4, 15)));
  ASSERT_TRUE(driver.tap("btn_close"));
  ASSERT_TRUE(answerOpponents(5));
  ASSERT_TRUE(answerOpponents(5));
  ASSERT_TRUE(playRound(3, 1, run(3, 4, 5, 16)));
  ASSERT_TRUE(driver.tap("btn_close"));
  EXPECT_EQ(shown(), SC_Weijiao::kGetReward);
  game::m_sieges_award award;
  // The silver per star is worked out from the stars above the earlier best of the stage: 3200 /
  // (16 - 0) = 200.
  award.set_stage_star(16);
  award.set_stage_max_star(0);
  game::SiegeAward* silver = award.add_gifts();
  silver->set_gift_type(21001);
  silver->set_num(3200);
  ASSERT_TRUE(answer("/sieges/award", kHttpGet, 1105, award));
  EXPECT_EQ(labelText("txt_get_gou"), "rounds 1-5: 16");
  EXPECT_EQ(labelText("txt_gou_num"), "1=    200");
  EXPECT_TRUE(driver.find("img_back_1")->isVisible());
  ASSERT_NE(driver.find("gift_21001"), nullptr);
  EXPECT_EQ(dynamic_cast<engine::LabelWidget*>(driver.find("gift_21001")->getWidgetByName("txt_caption"))
                ->getStringValue(),
            "Silverx3200");

  ASSERT_TRUE(driver.tap("btn_ok"));
  game::m_sieges_get_award claimed;
  // Silver goes to the coins and gold to the gold count straight from the reply.
  for (const auto& [type, num] : {std::pair<int, int>{21001, 3200}, {21002, 5}, {6001, 2}}) {
    game::Gift* g = claimed.add_gifts();
    g->set_gift_type(type);
    g->set_num(num);
  }
  ASSERT_TRUE(answer("/sieges/get_award", kHttpPost, 1106, claimed));
  EXPECT_EQ(screen->getGouyu(), 0);
  WJRewardItemLayer* list = popup<WJRewardItemLayer>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(rec->getCoinNum(), 1000 + 3200);
  EXPECT_EQ(rec->getGoldNum(), 500 + 5);
  EXPECT_EQ(sentTo("/props", kHttpGet), 1);
  // Three rows need only 3 x 130 = 390, so the inner height stays at 1170 and the rows hang from
  // its top: 1170 - 130 = 1040 for the first, 1170 - 390 = 780 for the third.
  EXPECT_EQ(list->getList()->getInnerContainerSize().height, 1170);
  ASSERT_EQ(list->getRows().size(), 3u);
  EXPECT_EQ(list->getRows()[0]->getPositionY(), 1040);
  EXPECT_EQ(list->getRows()[2]->getPositionY(), 780);
  EXPECT_EQ(labelText("txt_num"), "x3200");
  // The stage reward layer has a btn_ok as well, so the button is taken from the list's own
  // layout.
  ASSERT_TRUE(driver.tap(list->getLayout()->GetUIWidget("btn_ok")));
  EXPECT_EQ(popup<WJRewardItemLayer>(), nullptr);
  EXPECT_EQ(shown(), SC_Weijiao::kSelectNpc);  // round 5 is no bonus round
  ASSERT_TRUE(answerOpponents(6));
  ASSERT_TRUE(answerOpponents(6));

  // Round 6 lost: the return from the battle asks nothing, and the run ends on the main layer.
  const int asked = sentTo("/sieges", kHttpGet);
  ASSERT_TRUE(playRound(2, -2, run(3, 0)));
  EXPECT_EQ(sentTo("/sieges", kHttpGet), asked);
  EXPECT_EQ(sentTo("/sieges/7", kHttpGet), 0);
  EXPECT_FALSE(screen->getNeedRequest());
  EXPECT_FALSE(resultPanel()->getLayout()->GetUIWidget("txt_tip")->isVisible());
  // A loss counts 0 points; the factor 2 is that of the middle opponent.
  EXPECT_EQ(resultText("txt_gou_num"), "0x2");
  ASSERT_TRUE(driver.tap("btn_close"));
  // Closing the result of a lost round brings up a summary first; only its own button ends the run
  // and returns to the main layer.
  ASSERT_NE(driver.find("txt_1"), nullptr);
  EXPECT_EQ(labelText("txt_1"), "rounds won 5");
  EXPECT_EQ(labelText("txt_gou"), "16");
  ASSERT_TRUE(driver.tap("btn_ok"));
  EXPECT_EQ(resultPanel(), nullptr);
  EXPECT_EQ(shown(), SC_Weijiao::kMain);
  // The last run reply still said 3 left. The screen takes off the finished run itself and clears
  // the round, the stars and the bonuses without asking the server.
  EXPECT_EQ(screen->getRemainSiege(), 2);
  EXPECT_EQ(screen->getRound(), 0);
  EXPECT_EQ(screen->getStarNum(), 0);
  EXPECT_EQ(screen->getAddAttack(), 0);
  EXPECT_EQ(labelText("txt_times"), "used 1 left 2");
}

TEST_F(SC_WeijiaoTest, TheRunRepliesStepChoosesTheLayer) {
  // The opening bonus needs both step 1 and stars from the last run, and with no run left the step
  // is ignored; the other rows pin one step each.
  struct Case {
    const char* name;
    int remain, step, lastStar;
    SC_Weijiao::LayerType layer;
  } cases[] = {
      {"no run going", 3, 0, 0, SC_Weijiao::kMain},
      {"start bonus without last stars", 3, 1, 0, SC_Weijiao::kMain},
      {"start bonus", 3, 1, 7, SC_Weijiao::kSelectAttr},
      {"opponents", 3, 2, 0, SC_Weijiao::kSelectNpc},
      {"bonus offers", 2, 3, 0, SC_Weijiao::kAddAttr},
      {"stage reward", 1, 4, 0, SC_Weijiao::kGetReward},
      {"no run left, whatever the step", 0, 2, 0, SC_Weijiao::kMain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enter(run(c.remain, c.step, 3, 6, c.lastStar));
    EXPECT_EQ(shown(), c.layer);
    // The round is taken over from the reply even where the main layer is shown.
    EXPECT_EQ(SC_Weijiao::getInstance()->getRound(), 3);
    // Leaving destroys the instance, so that each entry of the table starts with a new screen and
    // carries nothing over from the one before.
    mgr->changeSceneToscene(kRootState, scene_test::TestScreen::create(kRootState), false);
    settle();
    EXPECT_EQ(SC_Weijiao::peekInstance(), nullptr);
  }
}

TEST_F(SC_WeijiaoTest, TheDayEndsAfterThreeRunsAndLastStarsOpenABonus) {
  // No run left: the main layer, whatever the step, and a start the server refuses changes nothing.
  SC_Weijiao* screen = enter(run(0, 2, 0, 0, 7));
  EXPECT_EQ(shown(), SC_Weijiao::kMain);
  EXPECT_EQ(labelText("txt_times"), "used 3 left 0");
  ASSERT_TRUE(driver.tap("btn_weijiao"));
  game::m_error refused;
  // The error names the request it refuses: 1103 is the id under which the start of a run is
  // answered. The busy overlay has to go as well, or the screen would stay blocked.
  refused.set_id(1103);
  refused.set_error_code(9004);
  ASSERT_TRUE(answer("/sieges", kHttpPost, 9999, refused));
  EXPECT_EQ(shown(), SC_Weijiao::kMain);
  EXPECT_FALSE(LoadingLayer::isShowing());
  mgr->changeSceneToscene(kRootState, scene_test::TestScreen::create(kRootState), false);
  settle();

  // A new day with 7 stars from the last run: a 2 % opening bonus (7 / 3), then the opponents.
  screen = enter(run(3, 0, 0, 0, 7, 2));
  // Rank 2 has one player ahead of it, 2 - 1.
  EXPECT_EQ(labelText("txt_rank"), "rank 2 ahead 1");
  ASSERT_TRUE(driver.tap("btn_weijiao"));
  game::m_sieges_create started;
  started.set_ok(1);
  ASSERT_TRUE(answer("/sieges", kHttpPost, 1103, started));
  EXPECT_EQ(shown(), SC_Weijiao::kSelectAttr);
  // Whole percent only: 7 / 3 is cut to 2.
  EXPECT_EQ(labelText("txt_add"), "2%");
  EXPECT_EQ(labelText("txt_gou"), "last 7");
  ASSERT_TRUE(driver.tap("btn_attack"));
  EXPECT_NE(lastBody("/sieges/addition").find("type=1"), std::string::npos);
  game::m_sieges_addition bonus;
  bonus.set_attack(2);
  bonus.set_defense(0);
  bonus.set_blood(0);
  bonus.set_force(0);
  ASSERT_TRUE(answer("/sieges/addition", kHttpPost, 1104, bonus));
  EXPECT_EQ(shown(), SC_Weijiao::kSelectNpc);
  EXPECT_EQ(screen->getAddAttack(), 2);
  EXPECT_EQ(labelText("txt_add_attack"), "2%");
}

TEST_F(SC_WeijiaoTest, TheRankingHasFourTabsFilledOnceEach) {
  lineUp(7, 30);
  // Set before the ranking opens, since the player's own place is found by comparing ids with the
  // users in the reply.
  rec->setID("me");
  enter(run(3, 0, 0, 0, 0, 2));
  ASSERT_TRUE(driver.tap("btn_rank"));
  WJRankLayer* ranking = popup<WJRankLayer>();
  ASSERT_NE(ranking, nullptr);
  EXPECT_EQ(ranking->getTabIndex(), WJRankLayer::kTab7);  // seven heroes fielded
  // The group is sent as the number of heroes less 5, so seven heroes ask for type=2 and the tab
  // for five asks for type=0.
  EXPECT_NE(lastBody("/sieges/top", kHttpGet).find("type=2"), std::string::npos);
  // The predicted place comes from the run reply and is there at once; the real one reads as not
  // placed until the list has arrived.
  EXPECT_EQ(textIn(ranking->getLayout(), "txt_prediction"), "predicted 2");
  EXPECT_EQ(textIn(ranking->getLayout(), "txt_rank"), "not placed");

  auto top = [](std::initializer_list<std::pair<int, const char*>> users) {
    game::m_sieges_top r;
    for (const auto& [rank, id] : users) {
      game::SiegeUser* u = r.add_users();
      u->set_id(id);
      u->set_level(30);
      u->set_rank(rank);
      u->set_name(std::string("player ") + id);
      u->set_days(4);
      u->set_siege_round(12);
      u->set_siege_star(40 + rank);
    }
    return r;
  };
  // The users come out of order and the rows must be sorted by rank, which puts "a" on top.
  ASSERT_TRUE(answer("/sieges/top", kHttpGet, 1101, top({{3, "c"}, {1, "a"}, {2, "me"}})));
  EXPECT_EQ(textIn(ranking->getLayout(), "txt_rank"), "mine 2");
  ASSERT_EQ(ranking->getRows().size(), 3u);
  const float h = ranking->getList()->getSize().height;  // three rows fill less than the list
  EXPECT_EQ(ranking->getList()->getInnerContainerSize().height, h);
  EXPECT_EQ(ranking->getRows()[0]->getUserId(), "a");
  // Rows are 120 high and placed from the top edge down, so the third one sits at h - 3 x 120.
  EXPECT_EQ(ranking->getRows()[0]->getPositionY(), h - 120);
  EXPECT_EQ(ranking->getRows()[2]->getPositionY(), h - 360);
  EXPECT_EQ(labelText("txt_level_guan"), "round 12");
  EXPECT_EQ(labelText("txt_days"), "4 days");
  EXPECT_EQ(labelText("gouyuNum"), "41");
  // The picture number is 19 plus the digit: 1, 0 and 5 give 20, 19 and 24.
  EXPECT_EQ(WJRankItem::digitPictures(105), (std::vector<std::string>{"XZ20.png", "XZ19.png", "XZ24.png"}));

  // Another tab asks for its group; coming back to a filled tab asks nothing.
  ASSERT_TRUE(driver.tap("btn_5"));
  EXPECT_NE(lastBody("/sieges/top", kHttpGet).find("type=0"), std::string::npos);
  ASSERT_TRUE(answer("/sieges/top", kHttpGet, 1101, top({{1, "x"}})));
  EXPECT_EQ(ranking->getRows().size(), 1u);
  EXPECT_EQ(dynamic_cast<engine::Button*>(driver.find("btn_5"))->getNormalTexture(), "Gy128.png");
  EXPECT_EQ(dynamic_cast<engine::Button*>(driver.find("btn_7"))->getNormalTexture(), "Gy124.png");
  ASSERT_TRUE(driver.tap("btn_7"));
  ASSERT_TRUE(driver.tap("btn_7"));
  EXPECT_EQ(sentTo("/sieges/top", kHttpGet), 2);
  EXPECT_EQ(ranking->getRows().size(), 3u);

  // A reply that comes after its busy overlay gave up fills the tab it was asked for.
  ASSERT_TRUE(driver.tap("btn_6"));
  // The timeout is in seconds and is turned into frames at 60 a second, with two more so that the
  // overlay is surely past it.
  harness.runFrames(static_cast<int>(LoadingLayer::kDefaultTimeout * 60) + 2);
  ASSERT_FALSE(LoadingLayer::isShowing());
  ASSERT_TRUE(driver.tap("btn_8"));
  ASSERT_TRUE(answer("/sieges/top", kHttpGet, 1101, top({{1, "six"}})));
  // Replies belong to tabs in the order of the requests, not to the tab on show. The first one
  // fills tab 6 although tab 8 is open by now.
  EXPECT_TRUE(ranking->usersOf(WJRankLayer::kTab8).empty());
  EXPECT_EQ(ranking->usersOf(WJRankLayer::kTab6).size(), 1u);
  ASSERT_TRUE(answer("/sieges/top", kHttpGet, 1101, top({{1, "eight1"}, {2, "eight2"}})));
  EXPECT_EQ(ranking->getRows().size(), 2u);

  // A row's line-up is asked by the player's id.
  ASSERT_TRUE(driver.tap("btn_view"));
  EXPECT_EQ(sentTo("/users/eight1", kHttpGet), 1);
  game::m_users_show lineUpOf;
  game::Card* card = lineUpOf.add_cards();
  card->set_id("c1");
  card->set_card_type(1);
  card->set_position(1);
  // The pointers in this list must share one type, so only setters with the same parameter type
  // fit in; skill_exp takes a float and is set on its own below.
  for (auto set : {&game::Card::set_level, &game::Card::set_exp, &game::Card::set_orderable, &game::Card::set_attack,
                   &game::Card::set_defense, &game::Card::set_blood, &game::Card::set_force, &game::Card::set_stage,
                   &game::Card::set_skill_level, &game::Card::set_potential})
    (card->*set)(1);
  card->set_skill_exp(1.0f);
  lineUpOf.add_card_fates();
  ASSERT_TRUE(answer("/users/eight1", kHttpGet, 116, lineUpOf));
  CheckOtherHero* rival = popup<CheckOtherHero>();
  ASSERT_NE(rival, nullptr);
  EXPECT_EQ(rival->getHeroes().size(), 1u);
  // Taken off directly, so that it no longer covers the ranking when its close button is tapped.
  rival->removeFromParent();
  ASSERT_TRUE(driver.tap(ranking->getLayout()->GetUIWidget("btn_close")));
  EXPECT_EQ(popup<WJRankLayer>(), nullptr);
}

TEST_F(SC_WeijiaoTest, TheRewardRulesListTheRanksThatPayFromTheShippedTable) {
  enter(run(3, 0));
  ASSERT_TRUE(driver.tap("btn_reward"));
  WJRewardRuleLayer* rules = popup<WJRewardRuleLayer>();
  ASSERT_NE(rules, nullptr);
  // The run reply holds no rank, so the label for the player's own place stays empty.
  EXPECT_EQ(textIn(rules->getLayout(), "txt_rank"), "");
  // Ranks up to the first unpaid one count for the height (four), rows stop below 5 gold (three).
  EXPECT_EQ(rules->getList()->getInnerContainerSize().height, 4 * 130);
  ASSERT_EQ(rules->getRows().size(), 3u);
  // Counted from the full height of 4 x 130 = 520: the first row is at 390 and the third at 130,
  // which leaves the lowest slot empty.
  EXPECT_EQ(rules->getRows()[0]->getPositionY(), 390);
  EXPECT_EQ(rules->getRows()[2]->getPositionY(), 130);
  EXPECT_EQ(labelText("txt_yuanbao"), "80");
  EXPECT_EQ(labelText("txt_jinbi"), "7500");
  EXPECT_EQ(dynamic_cast<engine::LabelWidget*>(driver.find("txt_jinbi"))->getColor(), engine::Color3B(0, 0, 0));

  // Switching to a group the table does not know must clear the rows of the tab before it, not
  // keep them.
  ASSERT_TRUE(driver.tap("btn_6"));  // no rows for six heroes
  EXPECT_TRUE(rules->getRows().empty());
  ASSERT_TRUE(driver.tap("btn_7"));
  ASSERT_EQ(rules->getRows().size(), 1u);
  EXPECT_EQ(labelText("txt_yuanbao"), "112");
  ASSERT_TRUE(driver.tap(rules->getLayout()->GetUIWidget("btn_close")));
  EXPECT_EQ(popup<WJRewardRuleLayer>(), nullptr);
}

TEST_F(SC_WeijiaoTest, AResumedStageRewardListsManyGiftsAndGoesOnToTheOffers) {
  // Round 15 is a multiple of both 3 and 5, the one kind of round where a stage reward and bonus
  // offers fall together.
  SC_Weijiao* screen = enter(run(2, 4, 15, 30));
  EXPECT_EQ(shown(), SC_Weijiao::kGetReward);
  EXPECT_EQ(screen->getRound(), 15);
  game::m_sieges_award award;
  award.set_stage_star(12);
  award.set_stage_max_star(4);
  for (int id : {21001, 21002, 1001}) {
    game::SiegeAward* g = award.add_gifts();
    g->set_gift_type(id);
    g->set_num(id == 21001 ? 1600 : 1);
  }
  ASSERT_TRUE(answer("/sieges/award", kHttpGet, 1105, award));
  EXPECT_EQ(labelText("txt_tip"), "first run");  // two runs left: the first run of the day
  EXPECT_EQ(labelText("txt_gou_num"), "1=    200");  // 1600 silver for 8 stars over the stage's 4
  EXPECT_EQ(driver.find("gift_1001")->getPositionX(), 68);
  // With gifts listed the button moves down to -242 to make room; a stage without gifts keeps it
  // at -77.
  EXPECT_EQ(dynamic_cast<engine::Button*>(driver.find("btn_ok"))->getPositionY(), -242);
  ASSERT_TRUE(driver.tap("btn_ok"));
  game::m_sieges_get_award claimed;
  // Ten rows need 10 x 130 = 1300, more than the 1170 that three rows left unchanged, so here the
  // inner height grows and the last row ends at 0.
  for (int k = 0; k < 10; ++k) {
    game::Gift* g = claimed.add_gifts();
    g->set_gift_type(6001);
    g->set_num(k + 1);
  }
  ASSERT_TRUE(answer("/sieges/get_award", kHttpPost, 1106, claimed));
  WJRewardItemLayer* list = popup<WJRewardItemLayer>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getList()->getInnerContainerSize().height, 1300);
  EXPECT_EQ(list->getRows()[0]->getPositionY(), 1170);
  EXPECT_EQ(list->getRows()[9]->getPositionY(), 0);
  EXPECT_EQ(rec->getCoinNum(), 1000);  // no silver among them
  // Closing the list leads on just as its btn_ok does in the full run.
  ASSERT_TRUE(driver.tap(list->getLayout()->GetUIWidget("btn_close")));
  EXPECT_EQ(shown(), SC_Weijiao::kAddAttr);  // round 15: the stage reward, then the offers
}

TEST_F(SC_WeijiaoTest, AStageWithoutGiftsGoesOnWithoutAClaim) {
  enter(run(3, 4, 5, 10));
  game::m_sieges_award award;
  // Three stars do not beat the stage's earlier 5, so the reply has no gifts and no silver rate is
  // shown.
  award.set_stage_star(3);
  award.set_stage_max_star(5);
  ASSERT_TRUE(answer("/sieges/award", kHttpGet, 1105, award));
  EXPECT_FALSE(driver.find("img_back_1")->isVisible());
  EXPECT_EQ(labelText("txt_gou_num"), "");
  EXPECT_EQ(dynamic_cast<engine::Button*>(driver.find("btn_ok"))->getPositionY(), -77);
  ASSERT_TRUE(driver.tap("btn_ok"));
  // With nothing to collect the button skips the claim and goes straight to the next layer; round
  // 5 is not a multiple of 3, so that is the opponents.
  EXPECT_EQ(sentTo("/sieges/get_award", kHttpPost), 0);
  EXPECT_EQ(shown(), SC_Weijiao::kSelectNpc);
}

TEST_F(SC_WeijiaoTest, GiftsAreNamedAndPicturedByTheirKind) {
  struct Case {
    int id;
    std::string picture, name;
  } cases[] = {{21001, "DH14.png", "Silver coins"}, {21002, "SJ7.png", "Gold"}, {7001, "keep", "keep"}};
  for (const Case& c : cases) {
    // Both strings start with a marker, because for a kind it does not handle, such as 7001, the
    // function leaves them as they were and still returns 1. The return value alone does not tell
    // whether anything was filled in.
    std::string picture = "keep", name = "keep";
    EXPECT_EQ(getGiftImgNName(c.id, 5, picture, name), 1);
    EXPECT_EQ(picture, c.picture) << c.id;
    EXPECT_EQ(name, c.name) << c.id;
  }
  std::string picture, name;
  // An id of this range takes its picture and name from the data manager, so the expected values
  // are looked up there too.
  getGiftImgNName(1001, 1, picture, name);
  EXPECT_EQ(picture, CDataManager::Instance()->GetImageSById(1001));
  EXPECT_EQ(name, CDataManager::Instance()->GetNameByID(1001));
}

}  // namespace
