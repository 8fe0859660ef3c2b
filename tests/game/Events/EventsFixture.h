#pragma once
// The campaign fixture (battle pictures, result panel, reward pop-ups, fake server) with the event
// screens' layouts, the arena score table and their texts.

#include <ctime>
#include <string>

#include "core/Record/Consumable.h"
#include "engine/ui/LabelWidget.h"
#include "game/Scene/SC_Rank.h"
#include "tests/game/Campaign/CampaignFixture.h"

namespace events_test {

class EventsFixture : public campaign_test::CampaignFixture {
 protected:
  void SetUp() override {
    CampaignFixture::SetUp();
    const std::string src = std::getenv("ZYN_SOURCE_DIR") ? std::getenv("ZYN_SOURCE_DIR") : ".";
    for (const char* name : {"Get_Presents", "rank", "rank_item_other", "rank_item_me", "rank_item_exchange", "rank_buy", "ui_menu",
                             "hero_card", "chengjiu"})
      folders.writeResource(std::string("res/CH_") + name + ".json.ljs",
                            tests::TempFolders::readFile(src + "/res-src/layouts/" + name + ".json"));
    folders.writeResource("res/xml/rank_score.xml",
                          "<rows><row min=\"1\" max=\"1\" score=\"100\"/><row min=\"2\" max=\"10\" score=\"50\"/>"
                          "<row min=\"11\" max=\"100\" score=\"20\"/></rows>");
    CDataManager::Destory();
    CDataManager::Create();
    SC_Rank::setClock(&tenFifteen);
  }
  void TearDown() override {
    SC_Rank::setClock(nullptr);
    CampaignFixture::TearDown();
  }
  std::vector<std::pair<std::string, std::string>> texts() const override {
    auto base = CampaignFixture::texts();
    base.insert(base.end(), {{"A534", "Challenge"}, {"A536", "Score now: %d"}, {"A537", "Top %d pays %d"},
                             {"A543", "Exchanges ready: %d"}, {"A544", "Score exchange"},
                             {"A547", "Reach rank %d"}, {"A548", "Rank %d: %d gold"}, {"A281", "Add friend"},
                             {"A397", "Friend request sent"}, {"A529", "Line-up"}, {"A505", "No more today"}});
    return base;
  }

  // A rival's line-up of one hero (hero 28 in the first place).
  template <class Show>
  static Show rivalLineUp() {
    Show r;
    game::Card* c = r.add_cards();
    c->set_id("c1");
    c->set_card_type(28);
    c->set_position(1);
    c->set_level(20);
    c->set_exp(0);
    c->set_orderable(1);
    c->set_attack(100);
    c->set_defense(50);
    c->set_blood(900);
    c->set_force(80);
    c->set_stage(1);
    c->set_skill_level(1);
    c->set_skill_exp(0);
    c->set_potential(0);
    r.add_card_fates();
    return r;
  }
  // A local time of 10:15:30 today.
  static std::time_t localAt(int hour, int minute, int second) {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return std::mktime(&t);
  }
  static std::time_t tenFifteen() { return localAt(10, 15, 30); }

  static void addRival(game::m_ranks_index& ladder, int rank, const std::string& id, int type = 1) {
    game::Rank* r = ladder.add_users();
    r->set_rank(rank);
    r->set_id(id);
    r->set_name("rival " + id);
    r->set_level(20 + rank);
    r->set_type(type);
  }
  // A ladder reply: the player at `rank`, `count` challenges used, rivals of the given ranks (id "r<rank>").
  static game::m_ranks_index ladder(int rank, int count, std::initializer_list<int> rivals, int score = 0,
                                    int maxRank = 0) {
    game::m_ranks_index reply;
    reply.set_rank(rank);
    reply.set_count(count);
    reply.set_score(score);
    reply.set_max_rank(maxRank);
    for (int r : rivals) addRival(reply, r, "r" + std::to_string(r));
    return reply;
  }

  // The arena on the stage with its ladder answered and every row built.
  SC_Rank* enterArena(const game::m_ranks_index& reply) {
    SC_Rank* screen = SC_Rank::getInstance();
    mgr->changeSceneToscene(SS_PaiWei, screen, false);
    settle();
    EXPECT_TRUE(answerLadder(reply));
    return screen;
  }
  bool answerLadder(const game::m_ranks_index& reply) {
    if (!answer("/ranks", kHttpGet, 1001, reply)) return false;
    harness.runFrames(reply.users_size() + 1);
    return true;
  }
  // Answers the oldest unanswered request of that path and method with a whole envelope (presents too).
  bool answerEnvelope(const std::string& path, int method, const game::m_message& envelope) {
    for (const auto& r : http.requests()) {
      const std::string url = r.url.substr(0, r.url.find('?'));
      if (r.answered || r.method != method || url.size() < path.size() ||
          url.compare(url.size() - path.size(), path.size(), path) != 0)
        continue;
      http.respond(r.id, 200, envelope.SerializeAsString());
      harness.runFrames(1);
      return true;
    }
    return false;
  }
  void holdTickets(int n) {
    auto* stack = new Consumable(BuyRankcount_kTicket);
    stack->setCount(n);
    rec->addConsumable(stack);
  }
  static constexpr int BuyRankcount_kTicket = 6067;

  std::string labelText(const std::string& name) const {
    auto* label = dynamic_cast<engine::LabelWidget*>(driver.find(name));
    return label ? label->getStringValue() : std::string("<none>");
  }
  // Plays the pushed battle to its end; false when it never pops.
  bool battleEnds() {
    return harness.runUntil([this] { return !dynamic_cast<FightScene*>(harness.runningScene()); }, 60 * 120);
  }
};

}  // namespace events_test
