/*
 * Sets up the state in which the fragment screen and the crusade are tested, and builds the fake
 * replies that drive them. SetUp writes layouts and fragment records to the temporary folders and
 * then recreates the data singletons. A test holds fragments, enters the screen and answers its
 * requests; openCrusade chains the crusade's part of this: its state, the last ranking, then the
 * turn to its page.
 */
#pragma once
// The events fixture with the skill-fragment screen's and the crusade's layouts, two fragment groups
// (skill 1025 of four fragments 9001-9004, skill 1052 of three fragments 9005-9007) and their texts.

#include <string>

#include "core/Record/pskill_data.h"
#include "game/Common/Alert.h"
#include "game/Layer/ZhengTaoLayer.h"
#include "game/Layer/ZhengTaoOverLayer.h"
#include "game/Scene/sc_experience.h"
#include "game/Scene/sc_fight_pskill.h"
#include "tests/game/Events/EventsFixture.h"

namespace events_test {

class CrusadeFixture : public EventsFixture {
 protected:
  void SetUp() override {
    EventsFixture::SetUp();
    // Without ZYN_SOURCE_DIR the layouts are looked for from the working directory, which must
    // then be the source root.
    const std::string src = std::getenv("ZYN_SOURCE_DIR") ? std::getenv("ZYN_SOURCE_DIR") : ".";
    for (const char* name : {"taofa_main", "taofa_over", "taofa_final_fight", "taofa_rank", "taofa_rank_item",
                             "taofa_damage_rank_item", "weijiao_reward_item", "experience", "part_skill_item",
                             "fight_pskill_result_failed", "fight_pskill", "MainBg"})
      folders.writeResource(std::string("res/CH_") + name + ".json.ljs",
                            tests::TempFolders::readFile(src + "/res-src/layouts/" + name + ".json"));
    folders.writeResource("res/anim/taofa.plist", tests::TempFolders::readFile(src + "/res-src/anim/taofa.plist"));
    // A row starts with the fragment's type; its third and fourth columns are the size of the
    // group and the skill it makes, so "9005 0 3 1052" is one of three for skill 1052.
    folders.writeResource("res/partskill.bin",
                          testworld::bin("partskill", "9001 0 4 1025 1\n9002 0 4 1025 2\n9003 0 4 1025 3\n"
                                                      "9004 0 4 1025 4\n9005 0 3 1052 5\n9006 0 3 1052 6\n"
                                                      "9007 0 3 1052 7\n"));
    // EventsFixture::SetUp created its data manager before the files above were written, so both
    // singletons are made anew here.
    CDataManager::Destory();
    CDataManager::Create();
    pskill_data::destory();
    pskill_data::create();
    kiro::Alert::setAlertLayer(nullptr);
    // Level 20 is high enough for the crusade's page, and with 5 combat points a robbery is sent
    // instead of asking for a refill.
    rec->setLevel(20);
    rec->setPowerNUm(5);
  }
  void TearDown() override {
    pskill_data::destory();
    EventsFixture::TearDown();
  }
  // Adds to the base table instead of replacing it. The order of the placeholders matters, since
  // the tests compare whole sentences built from these formats.
  std::vector<std::pair<std::string, std::string>> texts() const override {
    auto base = EventsFixture::texts();
    base.insert(base.end(),
                {{"J447", "Iron Monk"}, {"A275", "Damage %d"}, {"A76", "Silver"}, {"A827", "x%d"},
                 {"D30", "Top: "}, {"D31", " fell in %d min to "}, {"D32", "!"},
                 {"D34", "Level %d fell in %d min, last blow "}, {"D35", "next at 20:00"}, {"D36", " won"}, {"T_4", "None fell yet."},
                 {"D37", "Damage "}, {"D148", "%d min, %d attacks, %d damage, %d silver, %d items, rank %d"},
                 {"AA_9090", "The crusade is over"}, {"D115", "Won, nothing taken"}, {"D146", "Already gone"},
                 {"D147", "Lost"}, {"D117", "%s (%s) for %s, %d needed"}, {"D124", "Owned %d"},
                 {"CS_9004", "Flame page 4"}, {"CS_9001", "Flame page 1"}, {"A553", "%s robbed %s of %s"}});
    return base;
  }

  // Each fragment is held once under the id "f" plus its type, such as f9001.
  void hold(std::initializer_list<int> fragments) {
    for (int f : fragments) pskill_data::instance()->add_item(f, "f" + std::to_string(f), 1);
  }
  // The fragment screen on the stage (its first entry).
  sc_experience* enterFragments() {
    sc_experience* screen = sc_experience::getInstance();
    mgr->changeSceneToscene(SS_Experience, screen, false);
    settle();
    return screen;
  }
  // Finds the cell by the name of a widget inside it and gives null when the group is not listed.
  // The pointer is borrowed from the screen, so look it up again after the list has been rebuilt.
  part_skill_item_layer* cellOf(sc_experience* screen, int skill) const {
    for (const auto& cell : screen->getCells())
      if (cell->GetUIWidget("pskill_" + std::to_string(skill))) return cell.get();
    return nullptr;
  }

  // With `finished` set, `seconds` counts down to the next opening; `wait` is the time left before
  // the player's free attack. The totals start at 0, so after one attack they show that attack
  // alone.
  static game::m_crusades_index crusadeState(bool finished, int seconds, int wait, int blood = 80) {
    game::m_crusades_index s;
    s.set_finished(finished);
    s.set_seconds(seconds);
    s.set_level(3);
    s.set_blood(blood);
    s.set_wait(wait);
    s.set_total_damage(0);
    s.set_total_count(0);
    return s;
  }
  static void addUser(google::protobuf::RepeatedPtrField<game::CrusadeUser>* users, const std::string& id,
                      int damage) {
    game::CrusadeUser* u = users->Add();
    u->set_id(id);
    u->set_name("name " + id);
    u->set_level(30);
    u->set_damage(damage);
  }
  // An attack's reply: the boss left at `blood`, one event of the first hero on the boss, `users`
  // damage dealers.
  static game::m_crusades_create attackReply(int blood, int damage, int users) {
    game::m_crusades_create r;
    r.set_blood(blood);
    r.set_damage(damage);
    game::Gift* g = r.add_gifts();
    g->set_gift_type(21001);
    // The silver follows from the damage by whole division: 1234 gives 61 and 50 gives 2.
    g->set_num(damage / 20);
    game::BattleEvent* e = r.mutable_battle()->add_events();
    e->set_position(0);
    e->set_skill_type(0);
    game::BattleFight* f = e->add_fights();
    f->set_position(1);
    f->set_damage(damage);
    // Damages fall by one from 1000, so the users are already in ranking order.
    for (int i = 0; i < users; ++i) addUser(r.mutable_users(), "u" + std::to_string(i), 1000 - i);
    return r;
  }
  // Opens the crusade: the state and the last ranking answered, the count-down run out.
  ZhengTaoLayer* openCrusade(sc_experience* screen, int wait = 0) {
    // Call it after enterFragments and with a level above 11: the page must exist, and its two
    // requests must be waiting for their answers.
    EXPECT_NE(screen->getCrusadePage(), nullptr);
    ZhengTaoLayer* crusade = ZhengTaoLayer::peekInstance();
    EXPECT_TRUE(answer("/crusades", kHttpGet, 1501, crusadeState(false, 0, wait)));
    game::m_crusades_top top;
    top.set_level(2);
    top.set_seconds(600);
    EXPECT_TRUE(answer("/crusades/top", kHttpGet, 1503, top));
    showCrusadePage(screen);
    return crusade;
  }
  // Turns to the crusade's page by its icon.
  void showCrusadePage(sc_experience* screen) {
    // The crusade's page is the last one, so with two pages its icon is page_icon_1. The frames
    // after the tap let the page finish turning.
    EXPECT_TRUE(driver.tap("page_icon_" + std::to_string(screen->getPageCount() - 1)));
    harness.runFrames(30);
  }
  // Body and URL are searched together, so it does not matter which of them carries the type.
  // Answered requests count too, so the number grows over the whole test.
  int attacksOfType(int type) const {
    int n = 0;
    for (const auto& r : http.requests())
      if (r.method == kHttpPost && r.url.find("/crusades") != std::string::npos &&
          (r.body + r.url).find("type=" + std::to_string(type)) != std::string::npos)
        ++n;
    return n;
  }
};

}  // namespace events_test
