/*
 * Builds battle reports in code, sets up the resources a battle reads, and runs the battle on a
 * scene stack. A test chains calls on ReportBuilder, hands the result to push() or pushReport(),
 * and steps the harness; a Recorder alive at that time collects what the scene announces. SetUp()
 * writes the layouts, pictures, effects and small tables into the test's folders before the
 * loaders run, and TearDown() empties the shared instances again. The numbers in those tables are
 * what the tests' expected names, cuts and times rest on.
 */
#pragma once
// Battle fixtures: a small builder of battle reports, and the scene fixture with the battle layout,
// a few heroes, fighters and skills, the battle pictures and texts, and a caller screen that pushes
// the battle the way every caller does.

#include <cstdlib>
#include <dirent.h>
#include <set>
#include <string>
#include <vector>

#include "TableSource.h"
#include "core/Common/GameReset.h"
#include "core/Common/StringManager.h"
#include "core/Record/CDataManager.h"
#include "core/Record/XmlTables.h"
#include "engine/scene/PictureManifest.h"
#include "engine/testing/WidgetDriver.h"
#include "game/Layer/FightItemSelf.h"
#include "game/Scene/FightScene.h"
#include "protobuf/game.pb.h"
#include "tests/game/Scene/SceneFixture.h"
#include "tests/support/StringTableBytes.h"

namespace fight_test {

// Builds a report: soldiers of each side, then rounds of events, each with its hits.
class ReportBuilder {
 public:
  struct Hit {
    int position;
    int blood;  // < 0: the hit carries no life
    int damage;
  };

  // An own soldier (even position) or an enemy one (odd position).
  ReportBuilder& soldier(int type, int position, int blood, int force = 100, std::vector<int> skills = {}) {
    // The side comes from the position alone: 0, 2, 4 go to the attack and 1, 3, 5 to the defense.
    // Nothing here checks for a position used twice or too many soldiers, so tests can build such
    // reports.
    game::BattleTeam* team = position % 2 ? report_.mutable_defense() : report_.mutable_attack();
    game::BattleSoldier* s = team->add_soldiers();
    s->set_card_type(type);
    s->set_position(position);
    s->set_blood(blood);
    s->set_force(force);
    for (int k : skills) s->add_skills(k);
    return *this;
  }
  ReportBuilder& names(const std::string& self, const std::string& enemy, int selfRenown = 10, int enemyRenown = 5) {
    report_.mutable_attack()->set_name(self);
    report_.mutable_attack()->set_renown(selfRenown);
    report_.mutable_defense()->set_name(enemy);
    report_.mutable_defense()->set_renown(enemyRenown);
    return *this;
  }
  ReportBuilder& round() {
    // Adds a round without events; one that gets no event() call stays empty in the report.
    report_.add_rounds();
    return *this;
  }
  // An event of the last round: actor, skill (0 = normal attack), hits.
  ReportBuilder& event(int actor, int skill, std::vector<Hit> hits) {
    // A report without rounds gets its first one here, so round() is needed just for later rounds
    // or an empty one.
    if (report_.rounds_size() == 0) round();
    game::BattleEvent* e = report_.mutable_rounds(report_.rounds_size() - 1)->add_events();
    e->set_position(actor);
    e->set_skill_type(skill);
    for (const Hit& h : hits) {
      game::BattleFight* f = e->add_fights();
      f->set_position(h.position);
      // A negative life leaves the field unset, which differs from a life of 0: 0 is written and
      // reaches the scene as a value.
      if (h.blood >= 0) f->set_blood(h.blood);
      f->set_damage(h.damage);
    }
    return *this;
  }
  game::BattleReport report() const {
    // Works on a copy, so the builder can be extended and used again. Defaults go in just where a
    // field is unset, and values given through names() stay.
    game::BattleReport r = report_;
    if (!r.attack().has_name()) r.mutable_attack()->set_name("Attack");
    if (!r.attack().has_renown()) r.mutable_attack()->set_renown(10);
    if (!r.defense().has_name()) r.mutable_defense()->set_name("Defense");
    if (!r.defense().has_renown()) r.mutable_defense()->set_renown(5);
    return r;
  }
  game::Battle battle(int rank) const {
    game::Battle b;
    b.set_rank(rank);
    *b.mutable_report() = report();
    return b;
  }

 private:
  game::BattleReport report_;
};

inline std::string tableBin(const std::string& kind, const std::string& text) {
  std::string out, error;
  // A table that doesn't compile marks the test as failed with the compiler's message, but the
  // function still returns what is in out.
  EXPECT_TRUE(tablesrc::compile(kind, text, out, error)) << error;
  return out;
}

// Records what a playback shows, as the desktop host hears it.
class Recorder : public FightScene::Listener {
 public:
  // The scene has one listener for the whole program. Keep one Recorder alive at a time: a second
  // takes over, and its end leaves no listener at all.
  Recorder() { FightScene::setListener(this); }
  ~Recorder() override { FightScene::setListener(nullptr); }
  void onFightRound(const FightScene&, int round) override { rounds.push_back(round); }
  void onFightEvent(const FightScene& scene, const game::BattleEvent& e) override {
    events.push_back(e.position());
    // Filled together with events, so the same index in both lists means the same event.
    eventRounds.push_back(scene.getRound());
  }
  void onFightDeath(const FightScene&, int position) override { deaths.push_back(position); }
  void onFightEnd(const FightScene&, int rank) override { ends.push_back(rank); }

  std::vector<int> rounds, events, eventRounds, deaths, ends;
};

// One-round report: own hero 28 at 0 against fighter 8001 at 1, one normal attack each way.
inline ReportBuilder duelOfTwo() {
  // The chain ends in a reference to the temporary builder; returning by value copies it before
  // the temporary goes.
  return ReportBuilder()
      .soldier(28, 0, 1000)
      .soldier(8001, 1, 900)
      .round()
      .event(0, 0, {{1, 900, 300}})
      .event(1, 0, {{0, 1000, 200}});
}

class FightFixture : public scene_test::SceneFixture {
 protected:
  // The order matters: the files are written first, then the loaders read them, and the base
  // SetUp() comes last. The folders member is used before that base call, so it has to be ready
  // from construction.
  void SetUp() override {
    const char* src = std::getenv("ZYN_SOURCE_DIR");
    // Without the variable this returns at once; the test body is then skipped, while TearDown()
    // still runs.
    ASSERT_NE(src, nullptr);
    const std::string source(src);
    for (const char* name : {"fight", "fight_win_result", "fight_hero_item"})
      folders.writeResource(std::string("res/CH_") + name + ".json.ljs",
                            tests::TempFolders::readFile(source + "/res-src/layouts/" + name + ".json"));
    // Every shipped picture size, so the cards and banners are built as in the game.
    std::string pictures;
    if (DIR* dir = opendir((source + "/res-src/pictures").c_str())) {
      while (dirent* e = readdir(dir)) {
        std::string n = e->d_name;
        // The size test comes first because n.size() - 4 is unsigned and would wrap round for a
        // shorter name.
        if (n.size() > 4 && n.compare(n.size() - 4, 4, ".txt") == 0)
          pictures += tests::TempFolders::readFile(source + "/res-src/pictures/" + n) + "\n";
      }
      closedir(dir);
    }
    engine::PictureManifest::instance().loadFromText(pictures, "battle pictures");
    // The shipped effect armatures and sheets.
    if (DIR* dir = opendir((source + "/res-src/anim").c_str())) {
      while (dirent* e = readdir(dir)) {
        std::string n = e->d_name;
        // Skips the entries "." and "..", and hidden files with them.
        if (n[0] != '.') folders.writeResource("res/anim/" + n, tests::TempFolders::readFile(source + "/res-src/anim/" + n));
      }
      closedir(dir);
    }

    folders.writeResource("res/hero.bin", tableBin("hero",
        "28 5 0 1500 200 240 120 20 2 4 2 1025 0\n"
        "97 3 1 900 100 120 60 10 1 2 1 1001 0\n"
        "168 6 2 2000 300 300 150 25 3 5 3 1052 0\n"));
    // The second number of a row is the skill's star, which decides between small and big effects
    // in the event tests.
    folders.writeResource("res/skill.bin", tableBin("skill",
        "1001 2 7002 5 0.5 10\n1003 3 7004 6 0.6 15\n1005 1 7000 120 8 10\n1006 3 7001 90 6 15\n"
        "1013 2 7004 4 0.4 10\n1011 5 7000 260 15 30\n1012 5 7001 200 12 30\n1009 4 7002 8 0.8 20\n"
        "1052 6 7002 15 1.5 40\n"));
    folders.writeResource("res/xml/res.xml",
        "<rows><row type=\"28\" img_s=\"h28s.png\" img_l=\"h28l.png\"/>"
        "<row type=\"97\" img_s=\"h97s.png\" img_l=\"h97l.png\"/>"
        "<row type=\"168\" img_s=\"h168s.png\" img_l=\"h168l.png\"/>"
        "<row type=\"8001\" img_s=\"n8001s.png\" img_l=\"n8001l.png\"/>"
        "<row type=\"8002\" img_s=\"n8002s.png\" img_l=\"n8002l.png\"/></rows>");
    // 168 and 8002 are left out on purpose: the card tests use them as types without a picture
    // row.
    folders.writeResource("res/xml/hero_fight_position.xml",
        "<rows><row type=\"28\" x=\"8\" y=\"28\" s=\"108\"/><row type=\"97\" x=\"17\" y=\"47\" s=\"87\"/>"
        "<row type=\"8001\" x=\"1\" y=\"1\" s=\"101\"/></rows>");
    folders.writeResource("res/level.bin", tableBin("level",
        "chapter 1\nstage 2 1 20 100 5 - 8001 1\nstage 3 2 25 120 5 - 8002 2\n"));
    folders.writeResource("res/exp.bin", tableBin("pair", "1 11\n2 12\n10 50\n11 60\n"));
    folders.writeResource("res/xml/hero_exp.xml",
        "<rows><row level=\"1\" exp=\"0\"/><row level=\"2\" exp=\"100\"/><row level=\"3\" exp=\"300\"/>"
        "<row level=\"30\" exp=\"50000\"/><row level=\"31\" exp=\"60000\"/></rows>");
    folders.writeResource("res/xml/skill_book.xml", "<rows><row level=\"10\" exp=\"7\"/></rows>");
    folders.writeResource("res/xml/hero_half_pos.xml", "<rows><row type=\"28\" x=\"5\" y=\"6\"/></rows>");
    XmlResource::getInstance()->loadXml();
    XmlHeroFightPosition::getInstance()->loadXml();
    XmlHeroExp::getInstance()->loadXml();
    XmlSkillBook::getInstance()->loadXml();
    XmlHeroHalfPosition::getInstance()->loadXml();
    // Hero names use J with 2 * type - 1: 28 gives J55, 97 gives J193 and 168 gives J335.
    StringManager::GetSingletonPtr()->Load(tests::stringTableBytes(
        {{"A654", "Skip"}, {"A228", "Clear the stage first"}, {"J17", "Abbess Hui"}, {"J55", "General Zhao"},
         {"J193", "Monk Kong"}, {"J335", "Iron Lady"}, {"NPC_8001", "Bandit"}, {"NPC_8002", "Bandit Archer"}}));
    CDataManager::Create();
    SceneFixture::SetUp();
  }
  void TearDown() override {
    // The scene goes first, while the tables and pictures it may use are still there; the shared
    // instances are emptied after it, so the next test starts without them.
    SceneFixture::TearDown();
    GameReset::resetAll();
    engine::PictureManifest::instance().clear();
  }

  // Creates the battle the way callers do and pushes it over the root screen.
  FightScene* push(const game::Battle& battle, bool skipPossible = true, bool firstFight = false) {
    FightScene* scene = FightScene::create();
    if (firstFight) scene->setFirstFight(true);
    // Callers often pass the temporary made by ReportBuilder::battle(), which lives until the
    // statement calling push() ends, so through the first frame but not beyond.
    scene->setFightData(&battle, false, skipPossible, false);
    mgr->PushState(scene);
    harness.runFrames(1);
    return scene;
  }
  FightScene* pushReport(const game::BattleReport& report, int rank, bool skipPossible = true) {
    FightScene* scene = FightScene::create();
    scene->setFightData(&report, false, skipPossible, false);
    // A bare report carries no rank, unlike game::Battle, so it is set on its own before the push.
    scene->setRankData(rank);
    mgr->PushState(scene);
    harness.runFrames(1);
    return scene;
  }

  bool fightShowing() const { return mgr->getCurrentScene() != root; }
  // Plays until the battle has popped itself; the seconds it took (-1 when it did not end).
  double playToEnd(double maxSeconds = 200) {
    const uint64_t start = harness.framesRun();
    const bool ended = harness.runUntil([this] { return !fightShowing(); }, static_cast<int>(maxSeconds * 60));
    // One more frame after the battle has gone, taken off again in the result: 300 frames of play
    // make 301 counted, and (301 - 1) / 60 = 5 s.
    harness.runFrames(1);
    return ended ? static_cast<double>(harness.framesRun() - start - 1) / 60.0 : -1;
  }

  // The harness belongs to the base class and is therefore built before this member.
  engine::testing::WidgetDriver driver{harness};
};

}  // namespace fight_test
