#pragma once
// The hero-overlay fixture with the campaign's layouts and a campaign of its own: chapter 0 with
// stages 2 (5 fights a day), 3 (30 a day) and 4 (15 a day, its last), chapter 1 with stages 102 and
// 103. Replies are fed through the fake HTTP back end and the client's own dispatch.

#include <string>

#include "game/Common/LoadingLayer.h"
#include "game/Layer/ChuangGuanGift.h"
#include "game/Layer/GuideLayer.h"
#include "game/Scene/SC_ChuangGuan.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "engine/base/RefPtr.h"
#include "engine/testing/WidgetDriver.h"
#include "tests/support/KeyRecorder.h"
#include "protobuf/game.pb.h"
#include "tests/game/Fight/FightFixture.h"
#include "tests/game/Heroes/HeroOverlayFixture.h"

namespace campaign_test {

inline std::string envelope(int id, const google::protobuf::Message& reply) {
  game::m_message m;
  m.set_id(id);
  m.set_data(reply.SerializeAsString());
  return m.SerializeAsString();
}

class CampaignFixture : public hero_overlay_test::HeroOverlayFixture {
 protected:
  void SetUp() override {
    const std::string src = std::getenv("ZYN_SOURCE_DIR") ? std::getenv("ZYN_SOURCE_DIR") : ".";
    HeroOverlayFixture::SetUp();
    for (const char* name : {"ChuangGuan", "ChuangGuanDetail", "ItemList", "Reward_Item", "fight_pskill_result_get",
                             "CanZhang", "buybulk", "buy_tili_zhanli", "fight_win_result", "fight", "MessageBox"})
      folders.writeResource(std::string("res/CH_") + name + ".json.ljs",
                            tests::TempFolders::readFile(src + "/res-src/layouts/" + name + ".json"));
    folders.writeResource("res/level.bin", testworld::bin("level",
        "chapter 1\nstage 2 1 20 100 5 2001,6001 8001 1\nstage 3 2 25 120 30 - 8002 2\n"
        "stage 4 3 30 140 15 3001 8003 3\n"
        "chapter 101\nstage 102 1 40 200 5 4001 8004 11\nstage 103 2 45 220 5 - 8005 13\n"));
    folders.writeResource("res/xml/levelspostion.xml",
                          tests::TempFolders::readFile(src + "/res-src/xml/levelspostion.xml"));
    engine::PictureManifest::instance().add("e2001.png", engine::Size(96, 96));
    CDataManager::Destory();  // again, on this campaign
    CDataManager::Create();
    // The tutorial is over unless a test says otherwise: its overlay would claim the taps.
    savedGuideIndex = GuideLayer::m_current_index;
    GuideLayer::m_current_index = GuideLayer::kTutorialOver;
    ChuangGuanGift::resetRevealForTests();
    rec = PlayerRecord::GetSingletonPtr();
    rec->setNewbie(40);
    rec->setLevel(10);
    rec->setFightPowerNum(30);
    rec->setGoldNum(500);
    rec->setCoinNum(1000);
  }
  void TearDown() override {
    kept.clear();
    GuideLayer::m_current_index = savedGuideIndex;
    HeroOverlayFixture::TearDown();
  }
  std::vector<std::pair<std::string, std::string>> texts() const override {
    return {{"A468", "Reset the day's fights?"}, {"A426", "Cooling down"}, {"A427", "End it for %d gold?"},
            {"A505", "Strength refills"},        {"A80", "Equipment bag"}, {"A532", "Go"},
            {"A2", "Use"},                        {"A58", "OK"},            {"A141", "You received %d "},
            {"A445", "Drink!"},                   {"Q1", "Jade Pill"},      {"L3", "Iron Sabre"}};
  }

  // The campaign screen on the stage, its stage list answered (cool-down in seconds).
  SC_ChuangGuan* enter(int taskType, int coolDown = 0) {
    rec->setTaskType(taskType);
    SC_ChuangGuan* screen = SC_ChuangGuan::create();
    mgr->changeSceneToscene(SS_ChuangGuan, screen, false);
    settle();
    game::m_tasks_index list;
    list.set_seconds(coolDown);
    for (const auto& [stage, rank] : tasks) {
      game::Task* t = list.add_tasks();
      t->set_task_type(stage);
      t->set_rank(rank);
    }
    for (const auto& [stage, num] : counters) {
      game::TaskCounter* t = list.add_counters();
      t->set_task_type(stage);
      t->set_num(num);
    }
    for (const auto& [stage, num] : drinks) {
      game::TaskDrink* t = list.add_drinks();
      t->set_stage(stage);
      t->set_num(num);
    }
    EXPECT_TRUE(answer("/tasks", kHttpGet, 602, list));
    return screen;
  }

  // Answers the oldest unanswered request of that path and method with an envelope.
  bool answer(const std::string& path, int method, int id, const google::protobuf::Message& reply) {
    for (const auto& r : http.requests()) {
      if (r.answered || r.method != method) continue;
      std::string url = r.url.substr(0, r.url.find('?'));
      if (url.size() < path.size() || url.compare(url.size() - path.size(), path.size(), path) != 0) continue;
      http.respond(r.id, 200, envelope(id, reply));
      harness.runFrames(1);
      return true;
    }
    return false;
  }
  int sentTo(const std::string& path, int method) const {
    int n = 0;
    for (const auto& r : http.requests()) {
      std::string url = r.url.substr(0, r.url.find('?'));
      if (r.method == method && url.size() >= path.size() &&
          url.compare(url.size() - path.size(), path.size(), path) == 0)
        ++n;
    }
    return n;
  }
  // The form (body and query) of the last request to a path by a method.
  std::string lastBody(const std::string& path, int method = kHttpPost) const {
    std::string body;
    for (const auto& r : http.requests()) {
      std::string url = r.url.substr(0, r.url.find('?'));
      if (r.method == method && url.size() >= path.size() &&
          url.compare(url.size() - path.size(), path.size(), path) == 0)
        body = r.body + r.url;
    }
    return body;
  }

  // A won or lost fight reply for a stage, with gifts.
  static game::m_tasks_create fightReply(int rank, std::initializer_list<std::pair<int, int>> gifts = {}) {
    game::m_tasks_create reply;
    *reply.mutable_battle() = fight_test::duelOfTwo().battle(rank);
    for (const auto& [type, num] : gifts) {
      game::Gift* g = reply.add_gifts();
      g->set_gift_type(type);
      g->set_num(num);
      g->set_id("u" + std::to_string(type));
    }
    return reply;
  }

  // Taps a stage on the map, opening its dialog.
  ::testing::AssertionResult openStage(int stageId) { return driver.tap(LevelsLayer_stage(stageId)); }
  static std::string LevelsLayer_stage(int stageId) { return "btn_stage" + std::to_string(stageId); }

  engine::Node* onScene(const std::string& description) const {
    engine::Scene* scene = harness.runningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
      if (child->getDescription() == description) return child;
    return nullptr;
  }

  // Keeps an object alive to the end of the test, so that a test can see it has left its parent.
  template <class T>
  T* keep(T* object) {
    kept.emplace_back(object);
    return object;
  }

  static constexpr int kHttpGet = 0;
  static constexpr int kHttpPost = 1;

  engine::testing::WidgetDriver driver{harness};
  PlayerRecord* rec = nullptr;
  std::vector<std::pair<int, int>> tasks, counters, drinks;
  int savedGuideIndex = 0;
  std::vector<engine::RefPtr<engine::Ref>> kept;
};

}  // namespace campaign_test
