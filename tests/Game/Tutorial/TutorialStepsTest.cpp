// Every tutorial step that shows, on the screen that offers it, built from the shipped resources: a
// touch at the spotlight's centre reaches the control whose touch closes the step. Each step starts
// on a fresh game (a new player at the newbie stage of that part of the tutorial, the server's
// replies fed in), on the design window and on a taller one, where the spotlights anchored to the
// top or the middle of the window move with it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Common/GameReset.h"
#include "Common/StringManager.h"
#include "Game/Layer/ChuangGuanGift.h"
#include "Game/Layer/FightResult.h"
#include "Game/Layer/GuideLayer.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/GameEnable.h"
#include "Game/Record/Ghost.h"
#include "Game/Record/Hero.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Weapon.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/gift_bag_data.h"
#include "Game/Record/item_to_buy_data.h"
#include "Game/Record/pskill_data.h"
#include "Game/SLayer/ShareLayerManager.h"
#include "Game/Scene/SC_Main.h"
#include "Game/Scene/SceneMgr.h"
#include "Net/Client.h"
#include "Net/DataContainer.h"
#include "Net/MessageCenter.h"
#include "Net/MessageKeys.h"
#include "device/sdk/GameProxy.h"
#include "device/sdk/ScriptedChannelSdk.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/FakeHttp.h"
#include "engine/testing/Harness.h"
#include "engine/testing/WidgetDriver.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"
#include "protobuf/game.pb.h"
#include "protobuf/login.pb.h"
#include "tests/support/TempFolders.h"

namespace {

std::string envelope(int id, const google::protobuf::Message& reply) {
  game::m_message m;
  m.set_id(id);
  m.set_data(reply.SerializeAsString());
  return m.SerializeAsString();
}

std::string describe(engine::Node* n) {
  if (!n) return "nothing";
  std::string s = n->getDescription();
  if (!n->getName().empty()) s += " \"" + n->getName() + "\"";
  return s;
}

// One game for one step: the shipped resources, a scripted server, a logged-in new player.
class Game {
 public:
  explicit Game(float windowHeight) {
    engine::SettingsStore::discardUnflushed();
    engine::testing::Harness::Options options;
    options.frameSize = engine::Size(640, windowHeight);
    harness = std::make_unique<engine::testing::Harness>(options);
    driver = std::make_unique<engine::testing::WidgetDriver>(*harness);
    const char* build = std::getenv("ZYN_BINARY_DIR");
    if (!build) build = ZYN_TEST_BUILD_DIR;
    engine::FileUtils::instance().setResourceRoot(std::string(build) + "/");
    ready = engine::FileUtils::instance().isFileExist("res/CH_string.res");
    StringManager::GetSingletonPtr()->Read("res/CH_string.res");
    CDataManager::Create();
    GameEnable::Create();
    pskill_data::create();
    gift_bag_data::create();
    item_to_buy_data::create();
    previousSdk = GameProxy::install(std::make_unique<device::ScriptedChannelSdk>());
    Client::getInstance()->setServerURL("http://game.test");
  }
  ~Game() {
    GameReset::resetAll();
    driver.reset();
    harness.reset();
    GameProxy::install(std::move(previousSdk));
    engine::SettingsStore::discardUnflushed();
    GuideLayer::m_current_index = 0;
    SC_Main::m_allow_show_notice = true;
  }

  // The player as the login left it, at a newbie stage.
  void login(int newbie, int level = 1) {
    game::m_sessions_create session;
    session.set_id("p1");
    session.set_name("Tester");
    session.set_newbie_step(newbie);
    session.set_token("session-token");
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    record->setSessionData(session);
    record->setLevel(level);
    record->setGoldNum(500);
    record->setCoinNum(5000);
    record->setFightPowerNum(60);
  }

  // Requests to a path (query cut), by method (0 get, 1 post, -1 either).
  std::vector<engine::testing::FakeHttp::Request> sent(const std::string& path, int method = -1) const {
    std::vector<engine::testing::FakeHttp::Request> out;
    for (const auto& r : http.requests()) {
      std::string url = r.url.substr(r.url.find('/', r.url.find("//") + 2));
      if (url.substr(0, url.find('?')) == path && (method < 0 || r.method == method)) out.push_back(r);
    }
    return out;
  }
  bool answer(const std::string& path, int replyId, const google::protobuf::Message& reply) {
    for (const auto& r : sent(path))
      if (!r.answered) {
        http.respond(r.id, 200, envelope(replyId, reply));
        harness->runFrames(1);
        return true;
      }
    return false;
  }

  void go(sceneState_t state) {
    SceneMgr::GetSingletonPtr()->changeSceneTo(state, false);
    harness->runFrames(4);
  }
  bool tap(const std::string& name) {
    auto tapped = driver->tap(name);
    if (!tapped) ADD_FAILURE() << tapped.message();
    harness->runFrames(2);
    return tapped;
  }

  // Touches the spotlight of the showing step, as a player follows it.
  void playSpot() {
    GuideLayer* guide = GuideLayer::peekInstance();
    if (!guide || !guide->isShowing()) {
      ADD_FAILURE() << "no step shows (current step " << GuideLayer::m_current_index << ")";
      return;
    }
    // A step that any touch closes has its spotlight off the window: the player touches the middle.
    engine::Point spot = guide->getSpotPosition();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (spot.x > win.width || spot.y > win.height) spot = engine::Point(win.width / 2, win.height / 2);
    harness->touchDown(spot);
    harness->touchUp(spot);
    harness->runFor(0.5);  // what the touch opens has grown to its size
  }

  // What a touch at a window point reaches: the widget a UI layer takes it for, else the delegate.
  // The touch is cancelled again, so nothing happens.
  std::string touched(const engine::Point& p, engine::Widget** widget) {
    *widget = nullptr;
    engine::TargetedTouchDelegate* claimer = harness->touchDown(p);
    std::string what = "no delegate";
    if (auto* layer = dynamic_cast<engine::UILayer*>(claimer)) {
      *widget = layer->getTouchTarget();
      what = *widget ? describe(*widget) : describe(layer) + " (no widget of it)";
    } else if (claimer) {
      auto* node = dynamic_cast<engine::Node*>(claimer);
      what = node ? describe(node) : std::string("a delegate");
    }
    harness->touchCancel();
    return what;
  }

  bool ready = false;
  tests::TempFolders folders;
  std::unique_ptr<engine::testing::Harness> harness;
  engine::testing::FakeHttp http;
  std::unique_ptr<engine::testing::WidgetDriver> driver;
  std::unique_ptr<device::ChannelSdk> previousSdk;
};

// The newbie stage a player has while the step is due: 2 after the opening story, one more for each
// step closed before it that raises it.
int newbieFor(int step) {
  int stage = 2;
  for (int n = 0; n < step; ++n) stage += GuideLayer::stepRaisesNewbie(n) ? 1 : 0;
  return stage;
}

// Shows the main city with the tutorial at `step`.
void mainCity(Game& g, int step) {
  g.login(newbieFor(step));
  SC_Main::has_set_guide_data = true;  // the login's mapping is done: the step is set here
  GuideLayer::m_current_index = step;
  g.go(SS_Main);
}

// Shows the campaign with the tutorial at `step`: the stages up to `lastWon` won with three stars,
// the one after it open.
void campaign(Game& g, int step, int lastWon) {
  g.login(newbieFor(step));
  PlayerRecord::GetSingletonPtr()->setTaskType(lastWon);
  GuideLayer::m_current_index = step;
  g.go(SS_ChuangGuan);
  game::m_tasks_index list;
  list.set_seconds(0);
  for (int stage = 2; stage <= lastWon; ++stage) {
    game::Task* t = list.add_tasks();
    t->set_task_type(stage);
    t->set_rank(3);
  }
  if (!g.answer("/tasks", 602, list)) ADD_FAILURE() << "the campaign asked for no stage list";
  g.harness->runFrames(2);
}

// The result panel of a won stage fight over the campaign, as the battle leaves it.
void fightResult(Game& g, int step) {
  campaign(g, step, 0);
  DataContainer* dc = DataContainer::getInstance();
  dc->setResutlData(3, 0);
  dc->setPassLv(2);
  dc->setPassMaxLv(1);
  auto* panel = new FightResult();
  panel->addHero(true);
  g.harness->runningScene()->addChild(panel, 20);
  g.harness->runFrames(2);
  GuideLayer::getInstance()->startGuide(step);  // the fight's start offered it; it shows over the panel
  g.harness->runFor(3);                          // the panel's stars and bars have played
}

// The line-up with the player's first hero in its first slot, the recruited one beside it and the
// first stage's sabre in the bag.
void lineUp(Game& g, int step) {
  g.login(newbieFor(step), 2);
  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  for (int id : {28, 97}) {
    Hero* hero = new Hero();
    hero->SetID(id);
    hero->SetLevel(1);
    hero->setUniqueId("h" + std::to_string(id));
    if (id == 28) {  // the first hero leads the line-up; the recruited one waits in the bag
      hero->SetOrderable(1);
      hero->SetPosition(0);
      record->AddHero(hero);
    } else {
      record->AddPackHero(hero);
    }
  }
  Weapon* sabre = new Weapon(2001);
  sabre->setUniqueId("w2001");
  sabre->setLevel(1);
  record->AddWeapon(sabre);
  ShareLayerManager::GetSingletonPtr()->setHeroInfo();  // as the login ends: the first hero is selected
  GuideLayer::m_current_index = step;
  g.go(SS_ZhenRong);
}

// The slot picker, opened from the line-up by the step before.
void picker(Game& g, int step) {
  lineUp(g, step - 1);
  g.playSpot();
}

// The picker with its first row chosen.
void pickerChosen(Game& g, int step) {
  picker(g, step - 1);
  g.playSpot();
}

// The market's recruitment page, its state as the server sends it.
void market(Game& g, int step) {
  g.login(newbieFor(step));
  GuideLayer::m_current_index = step;
  g.go(SS_ShiJing);
  game::m_recharges_index recharges;
  recharges.set_total(0);
  (void)g.answer("/recharges", 1605, recharges);
  game::m_explorations_index state;
  state.set_exploration_1_count(0);
  state.set_exploration_1_seconds(0);
  state.set_exploration_2_seconds(0);
  state.set_exploration_3_seconds(0);
  if (!g.answer("/explorations", 902, state)) ADD_FAILURE() << "the market asked for no recruit state";
}

// The bag holding the gift pack the tutorial opens.
void bag(Game& g, int step) {
  g.login(newbieFor(step), 3);
  auto* gift = new Consumable(6084);
  gift->setUniqueId("c6084");
  gift->setCount(1);
  PlayerRecord::GetSingletonPtr()->addConsumable(gift);
  GuideLayer::m_current_index = step;
  g.go(SS_BaoGuo);
}

// The gift pack opened: its contents listed.
void bagOpened(Game& g, int step) {
  bag(g, step - 1);
  g.playSpot();
  game::m_gifts_create contents;
  game::Gift* sabre = contents.add_gifts();
  sabre->set_gift_type(2001);
  sabre->set_id("w2001");
  if (!g.answer("/gifts", 704, contents)) ADD_FAILURE() << "the bag did not open the pack";
  g.harness->runFor(0.5);
}

// The equipment bag holding the first stage's sabre.
void equipment(Game& g, int step) {
  g.login(newbieFor(step), 3);
  Weapon* sabre = new Weapon(2001);
  sabre->setUniqueId("w2001");
  sabre->setLevel(1);
  PlayerRecord::GetSingletonPtr()->AddWeapon(sabre);
  GuideLayer::m_current_index = step;
  g.go(SS_Zhuangbei);
}

// The equipment bag after `taps` steps played from step 29.
std::function<void(Game&, int)> equipmentAfter(int taps) {
  return [taps](Game& g, int step) {
    equipment(g, step - taps);
    for (int i = 0; i < taps; ++i) g.playSpot();
  };
}

// The skill upgrade screen with a skill to raise and a lesser one to feed it.
void skills(Game& g, int step) {
  g.login(newbieFor(step), 5);
  for (int id : {1003, 1001}) {
    Skill* skill = new Skill(id);
    skill->setUniqueId("s" + std::to_string(id));
    skill->setLevel(1);
    PlayerRecord::GetSingletonPtr()->AddSkill(skill);
  }
  GuideLayer::m_current_index = step;
  g.go(SS_WuGong);
}

// The skill upgrade screen after `taps` steps played from step 49.
std::function<void(Game&, int)> skillsAfter(int taps) {
  return [taps](Game& g, int step) {
    skills(g, step - taps);
    for (int i = 0; i < taps; ++i) g.playSpot();
  };
}

// The mail screen with one unopened reward mail.
void mail(Game& g, int step) {
  g.login(newbieFor(step), 5);
  GuideLayer::m_current_index = step;
  g.go(SS_XiaoXi);
  if (g.sent("/messages", 0).empty()) Client::getInstance()->request_messages();  // the login's list
  g.harness->runFrames(1);
  game::m_messages_index list;
  game::Message* m = list.add_messages();
  m->set_id(1);
  m->set_sender_id("");
  m->set_content("A gift for a new hero");
  m->set_message_type(2);
  m->set_gift_type(6014);
  m->set_open(0);
  m->set_timestamp(0);
  if (!g.answer("/messages", 1201, list)) ADD_FAILURE() << "no mail list was asked for";
}

// The mail screen after `taps` steps played from step 55; the reward mail's gift is answered.
std::function<void(Game&, int)> mailAfter(int taps) {
  return [taps](Game& g, int step) {
    mail(g, step - taps);
    for (int i = 0; i < taps; ++i) {
      g.playSpot();
      if (!g.sent("/messages/1").empty() && !g.sent("/messages/1").back().answered) {
        game::m_messages_update gift;
        game::Gift* drink = gift.add_gifts();
        drink->set_gift_type(6014);
        drink->set_num(1);
        if (!g.answer("/messages/1", 1202, gift)) ADD_FAILURE() << "the mail's gift was not asked for";
        g.harness->runFor(0.5);
      }
    }
  };
}

// Hero management holding the souls of a hero, enough to recruit it.
void heroManagement(Game& g, int step) {
  g.login(newbieFor(step), 5);
  PlayerRecord::GetSingletonPtr()->addGhost(new Ghost("g97", 97, 100));
  GuideLayer::m_current_index = step;
  g.go(SS_Wujiang);
  g.harness->runFrames(10);  // the rows are added one a frame
}

// The altar with souls to offer.
void altar(Game& g, int step) {
  g.login(newbieFor(step), 5);
  PlayerRecord::GetSingletonPtr()->addGhost(new Ghost("g3", 3, 10));  // a lesser hero's: no warning
  GuideLayer::m_current_index = step;
  g.go(SS_KouJue);
}

// The altar after `taps` steps played from step 69.
std::function<void(Game&, int)> altarAfter(int taps) {
  return [taps](Game& g, int step) {
    altar(g, step - taps);
    for (int i = 0; i < taps; ++i) g.playSpot();
  };
}

// The catalogue after `taps` steps played from step 78.
std::function<void(Game&, int)> catalogueAfter(int taps) {
  return [taps](Game& g, int step) {
    g.login(newbieFor(step), 10);
    GuideLayer::m_current_index = step - taps;
    g.go(SS_Handbook);
    for (int i = 0; i < taps; ++i) g.playSpot();
  };
}

// The main city with the activity dialog opened from its side button.
void activity(Game& g, int step) {
  mainCity(g, step - 1);
  g.playSpot();
}

// The skill fragments screen, the fragments the player holds as the server lists them.
void fragmentsHolding(Game& g, int step, int pieces) {
  g.login(newbieFor(step), 5);
  Client::getInstance()->request_fragment_list();  // the login's list: pieces of the first skill's four
  g.harness->runFrames(1);
  game::m_fragments_index held;
  for (int i = 0; i < pieces; ++i) {
    game::Fragment* piece = held.add_fragments();
    piece->set_id("f" + std::to_string(9001 + i));
    piece->set_frag_type(9001 + i);
    piece->set_num(1);
  }
  if (!g.answer("/fragments", 801, held)) ADD_FAILURE() << "no fragment list";
  GuideLayer::m_current_index = step;
  g.go(SS_Experience);
}

void fragments(Game& g, int step) { fragmentsHolding(g, step, 1); }

// The skill of four pieces put together: the new skill's card shown.
void compounded(Game& g, int step) {
  fragmentsHolding(g, step - 1, 4);
  g.playSpot();
  game::m_skills_create made;
  game::Gift* skill = made.add_gifts();
  skill->set_gift_type(1025);
  skill->set_id("s1025");
  if (!g.answer("/skills", 402, made)) ADD_FAILURE() << "the skill was not put together";
  g.harness->runFor(4);  // the animation has played
}

// The opponents holding the pieces the player seeks, as the server lists them.
bool answerOpponents(Game& g) {
  game::m_fragments_list opponents;
  for (int i = 0; i < 3; ++i) {
    game::FragUser* u = opponents.add_users();
    u->set_level(1 + i);
    u->set_name("Rival " + std::to_string(i));
    u->set_frag_type(9002);
    u->add_cards(8001);
    u->set_id("r" + std::to_string(i));
  }
  return g.answer("/fragments/list", 1401, opponents);
}

// The robbery screen, opened from the skill fragments by the step before.
void robbery(Game& g, int step) {
  fragments(g, step - 1);
  g.playSpot();
  if (!answerOpponents(g)) ADD_FAILURE() << "no opponents were asked for";
  g.harness->runFrames(4);
}

// A won fight: the player's first hero fells a bandit (rank 3 in the first round; a new player's
// heroes win the campaign's first stages in the second, rank 2).
game::Battle wonBattle(int rank = 3) {
  game::Battle b;
  b.set_rank(rank);
  game::BattleReport* r = b.mutable_report();
  for (game::BattleTeam* team : {r->mutable_attack(), r->mutable_defense()}) {
    const bool own = team == r->mutable_attack();
    team->set_name(own ? "Tester" : "Bandit");
    team->set_renown(own ? 10 : 5);
    game::BattleSoldier* s = team->add_soldiers();
    s->set_card_type(own ? 28 : 8001);
    s->set_position(own ? 0 : 1);
    s->set_blood(own ? 1000 : 900);
    s->set_force(100);
  }
  game::BattleEvent* e = r->add_rounds()->add_events();
  e->set_position(0);
  e->set_skill_type(0);
  game::BattleFight* hit = e->add_fights();
  hit->set_position(1);
  hit->set_blood(900);
  hit->set_damage(900);
  return b;
}

// Plays the battle the fight reply pushed to its end.
void battleEnds(Game& g) {
  if (!g.harness->runUntil([&] { return g.harness->runningScene()->getDescription() != "FightScene"; }, 60 * 120))
    ADD_FAILURE() << "the battle did not end";
  g.harness->runFor(3);  // the result panel's stars and bars have played
}

// The second stage won with its first-clear weapon, the result panel closed, and the gift's cover
// touched: its reveal has played.
void stageGift(Game& g, int) {
  campaign(g, 13, 2);
  g.playSpot();  // the second stage
  g.playSpot();  // its fight is asked for
  game::m_tasks_create won;
  *won.mutable_battle() = wonBattle(2);
  game::Gift* weapon = won.add_gifts();
  weapon->set_gift_type(2001);
  weapon->set_id("w2001");
  if (!g.answer("/tasks", 601, won)) ADD_FAILURE() << "no stage fight was asked for";
  battleEnds(g);
  g.playSpot();  // the result panel's close brings the gift
  ChuangGuanGift::resetRevealForTests();  // the reveal plays once a run of the program: once a game here
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  g.harness->touchDown(engine::Point(win.width / 2, win.height / 2));  // the cover's touch starts the reveal
  g.harness->touchUp(engine::Point(win.width / 2, win.height / 2));
  g.harness->runFor(4);
}

// A robbery fought (the first, or with `again` the second after new opponents) and won, its fragment
// taken, the battle played: the result panel over the skill fragments, then `taps` steps played.
std::function<void(Game&, int)> robbed(bool again, int taps) {
  return [again, taps](Game& g, int) {
    if (!again) {
      robbery(g, 35);
      // Level 1 as the campaign's two fights leave it: the robbery's experience raises the level.
      PlayerRecord::GetSingletonPtr()->setLevel(1);
      PlayerRecord::GetSingletonPtr()->setExperienceNum(50);
    } else {
      robbery(g, 40);
      g.playSpot();  // new opponents are asked for
      if (!answerOpponents(g)) ADD_FAILURE() << "no new opponents were asked for";
    }
    g.playSpot();  // the fight is asked for
    game::m_fragments_create fought;
    *fought.mutable_battle() = wonBattle();
    fought.mutable_gift()->set_gift_type(again ? 9003 : 9002);
    fought.mutable_gift()->set_id("f-won");
    if (!g.answer("/fragments", 1402, fought)) ADD_FAILURE() << "no robbery was asked for";
    battleEnds(g);
    for (int i = 0; i < taps; ++i) g.playSpot();
  };
}

// A tutorial that a key of the game starts (a level reached, a hero recruited) over the main city of
// a player with two heroes in the line-up.
std::function<void(Game&, int)> byKey(int key) {
  return [key](Game& g, int step) {
    g.login(newbieFor(step), 5);
    for (int id : {28, 97}) {
      Hero* hero = new Hero();
      hero->SetID(id);
      hero->SetLevel(5);
      hero->setUniqueId("h" + std::to_string(id));
      hero->SetOrderable(id == 28 ? 1 : 2);
      hero->SetPosition(id == 28 ? 0 : 1);
      PlayerRecord::GetSingletonPtr()->AddHero(hero);
    }
    SC_Main::has_set_guide_data = true;
    GuideLayer::m_current_index = GuideLayer::kTutorialOver;
    g.go(SS_Main);
    MessageCenter::getInstance()->pushMessage(key);
    g.harness->runFrames(2);
  };
}

// The market's recruitment answered: a hero drawn, its result shown.
void recruited(Game& g, int step) {
  market(g, step - 1);
  g.playSpot();
  game::m_explorations_create drawn;
  game::CardGift* hero = drawn.add_cards();
  hero->set_id("h97");
  hero->set_card_type(97);
  hero->set_ghost(false);
  drawn.set_index(0);
  if (!g.answer("/explorations", 901, drawn)) ADD_FAILURE() << "no recruitment was asked for";
  g.harness->runFor(6);  // the hero is revealed and its card shown
}

struct StepRow {
  int step;
  // Brings the game to where the step shows (on the screen that offers it).
  std::function<void(Game&, int)> reach;
  // The control whose touch closes the step; null for a step that any touch closes.
  const char* control;
};

std::vector<StepRow> steps() {
  auto city = [](Game& g, int step) { mainCity(g, step); };
  // A building's list opened by a tap on its house, which closes the step before.
  auto cityList = [](Game& g, int step) {
    mainCity(g, step - 1);
    g.playSpot();
  };
  // Step 0 shows on the main city as the opening story ends; any touch starts step 1.
  auto afterStory = [](Game& g, int) {
    mainCity(g, 0);
    GuideLayer::getInstance()->startGuide(0);
    g.playSpot();
  };
  return {
      {0, [](Game& g, int) {
         mainCity(g, 0);
         GuideLayer::getInstance()->startGuide(0);
       }, nullptr},
      {1, afterStory, "bt_chuangguan"},
      {2, [](Game& g, int step) { campaign(g, step, 0); }, "btn_stage2"},
      {3, [](Game& g, int step) {
         campaign(g, step - 1, 0);
         g.playSpot();
       }, "zhanBtn"},
      {4, fightResult, "bt_close"},
      {5, city, "Button_street"},
      {6, market, "btn_san"},
      {7, recruited, "zhaomu_close"},
      {8, city, "bt_buzheng"},
      {9, lineUp, "HeroList1"},
      {10, picker, "btn_row0"},
      {11, pickerChosen, "btn_LingJiang"},
      {12, lineUp, "bt_chuangguan"},
      {12, city, "bt_chuangguan"},
      {13, [](Game& g, int step) { campaign(g, step, 2); }, "btn_stage3"},
      {14, [](Game& g, int step) {
         campaign(g, step - 1, 2);
         g.playSpot();
       }, "zhanBtn"},
      {15, fightResult, "bt_close"},
      {16, stageGift, "btn_close"},
      {17, city, "bt_buzheng"},
      {18, lineUp, "image_wuqi|image_wuqi_c"},
      {19, picker, "btn_row0"},
      {20, pickerChosen, "btn_LingJiang"},
      {21, lineUp, "bt_mainPage"},
      {22, city, "cangku_house|cangku_btn"},
      {23, cityList, "baoguo_btn"},
      {24, bag, "bag_use"},
      {25, bagOpened, "btn_ok"},
      {26, [](Game& g, int step) {
         bagOpened(g, step - 1);
         g.playSpot();
       }, "bt_mainPage"},
      {27, city, "cangku_house|cangku_btn"},
      {28, cityList, "zhuangbei_btn"},
      {29, equipment, "btn_piece0"},
      {30, equipmentAfter(1), "btn_right"},
      {31, equipmentAfter(2), "btn_right"},
      {32, [](Game& g, int step) {
         equipmentAfter(2)(g, step - 1);
         g.playSpot();  // the enhancement is asked for
         game::m_equips_update raised;
         raised.set_level(3);
         if (!g.answer("/equips/w2001", 301, raised)) ADD_FAILURE() << "no enhancement was asked for";
         g.harness->runFor(5);  // the enhancement's animation plays out
       }, "btn_close"},
      {33, city, "bt_lilian"},
      {34, fragments, "action_img"},
      {35, robbery, "fight_0_btn"},
      {36, robbed(false, 0), "bt_close"},
      {37, robbed(false, 1), "btn_close"},  // the level-up the robbery's experience brought
      {38, robbed(false, 2), "skillclsoeBtn|close_btn"},
      {39, fragments, "action_img"},
      {40, robbery, "changing_btn"},
      {41, [](Game& g, int step) {
         robbery(g, step - 1);
         g.playSpot();  // new opponents are asked for
         if (!answerOpponents(g)) ADD_FAILURE() << "no new opponents were asked for";
       }, "fight_0_btn"},
      {42, robbed(true, 0), "bt_close"},
      {43, robbed(true, 1), "skillclsoeBtn|close_btn"},
      {44, fragments, "action_img"},
      {45, compounded, "btn_right"},
      {46, [](Game& g, int step) {
         compounded(g, step - 1);
         g.playSpot();
       }, "bt_mainPage"},
      {47, city, "cangku_house|cangku_btn"},
      {48, cityList, "wugong_btn"},
      {49, skills, "btn_select"},
      {50, skillsAfter(1), "skill_1001"},
      {51, skillsAfter(2), "btn_Sure"},
      {52, [](Game& g, int step) {
         skillsAfter(3)(g, step);  // the upgrade is asked for
         game::m_skills_update raised;
         raised.set_level(2);
         raised.set_exp(0);
         if (!g.answer("/skills/s1003", 401, raised)) ADD_FAILURE() << "no skill upgrade was asked for";
       }, "bt_mainPage"},
      {53, city, "junji_house|junji_btn"},
      {54, cityList, "xiaoxi_btn"},
      {55, mail, "btn_LingJiang"},
      {56, mailAfter(1), "btn_gift"},
      {57, mailAfter(2), "ButtonClose"},
      {58, mailAfter(3), "bt_mainPage"},
      {59, city, "bingying_house|bingying_btn"},
      {60, cityList, "wujiang_btn"},
      {61, heroManagement, "btn_yuanshen"},
      {62, [](Game& g, int step) {
         heroManagement(g, step - 1);
         g.playSpot();
         g.harness->runFrames(10);
       }, "btn_zhaomu"},
      {64, [](Game& g, int step) { campaign(g, step, 3); }, nullptr},
      {66, byKey(msgkey::kAltarGuide), "bt_mainPage"},
      {67, city, "houqing_house|houqin_btn"},
      {68, cityList, "koujue_btn"},
      {69, altar, "btn_Ming"},
      {70, altarAfter(1), "soul_piece0"},
      {71, altarAfter(2), "btn_Sure"},
      {72, [](Game& g, int step) {
         altarAfter(3)(g, step);  // the offering is asked for
         game::m_teams_upgrade done;
         done.set_ok(1);
         if (!g.answer("/teams/upgrade", 205, done)) ADD_FAILURE() << "no offering was asked for";
         g.harness->runFor(3);
       }, "bt_mainPage"},
      {73, city, "paiwei_btn"},
      {74, [](Game& g, int step) {
         mainCity(g, step - 1);
         PlayerRecord::GetSingletonPtr()->setLevel(20);  // the arena is open
         g.playSpot();
       }, nullptr},
      {75, byKey(msgkey::kSecondHeroGuide), "bt_mainPage"},
      {76, city, "houqing_house|houqin_btn"},
      {77, cityList, "tujian_btn"},
      {78, catalogueAfter(0), nullptr},
      {79, catalogueAfter(1), "equ_btn"},
      {80, catalogueAfter(2), "skill_btn"},
      {81, catalogueAfter(3), nullptr},
      {82, catalogueAfter(4), "bt_mainPage"},
      {83, city, "huodong_btn"},
      {84, activity, nullptr},
  };
}

// Whether the widget or one of its ancestors has the name, or one of the names "a|b".
bool named(engine::Widget* w, const std::string& names) {
  std::istringstream list(names);
  std::string name;
  while (std::getline(list, name, '|'))
    for (engine::Node* n = w; n; n = n->getParent())
      if (n->getName() == name) return true;
  return false;
}

class TutorialSteps : public ::testing::TestWithParam<float> {};

TEST_P(TutorialSteps, EachSpotlightLiesOnTheControlThatClosesItsStep) {
  const float height = GetParam();
  for (const StepRow& row : steps()) {
    Game game(height);
    ASSERT_TRUE(game.ready) << "resources not built";
    row.reach(game, row.step);
    GuideLayer* guide = GuideLayer::peekInstance();
    if (GuideLayer::m_current_index != row.step || !guide || !guide->isShowing()) {
      ADD_FAILURE() << "step " << row.step << " does not show on its screen (current step "
                    << GuideLayer::m_current_index << ", running " << describe(game.harness->runningScene()) << ")";
      continue;
    }
    const engine::Point spot = guide->getSpotPosition();
    if (!row.control) {  // any touch closes it: the middle of the window does
      game.playSpot();
      if (GuideLayer::m_current_index == row.step)
        ADD_FAILURE() << "step " << row.step << " is not closed by a touch at the middle of the window";
      continue;
    }
    engine::Widget* hit = nullptr;
    const std::string what = game.touched(spot, &hit);
    if (!hit || !named(hit, row.control))
      ADD_FAILURE() << "step " << row.step << ": the touch at (" << spot.x << ", " << spot.y << ") should reach \""
                    << row.control << "\" and reached " << what;
  }
}

// Key 188 shows step 66 over the main city itself, on the menu bar's main-city button, which changes
// no screen there: the city offers its next step, 67 on the rear hall, all the same.
TEST(TutorialOnTheCity, TheMainCityButtonPressedOnTheCityShowsTheNextStep) {
  Game game(960);
  ASSERT_TRUE(game.ready) << "resources not built";
  byKey(msgkey::kAltarGuide)(game, 66);
  ASSERT_EQ(GuideLayer::m_current_index, 66);
  engine::Scene* city = game.harness->runningScene();
  game.harness->runFor(0.6);  // the menu bar takes touches half a second after moving onto the city
  game.playSpot();
  EXPECT_EQ(game.harness->runningScene(), city);
  EXPECT_EQ(GuideLayer::m_current_index, 67);
  GuideLayer* guide = GuideLayer::peekInstance();
  ASSERT_TRUE(guide && guide->isShowing()) << "step 67 does not show";
  EXPECT_EQ(guide->getParent(), city);
  game.playSpot();
  EXPECT_EQ(GuideLayer::m_current_index, 68);
}

INSTANTIATE_TEST_SUITE_P(Windows, TutorialSteps, ::testing::Values(960.0f, 1136.0f),
                         [](const ::testing::TestParamInfo<float>& window) {
                           return "640x" + std::to_string(static_cast<int>(window.param));
                         });

}  // namespace
