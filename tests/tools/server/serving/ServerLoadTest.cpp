// Bounded loads on 127.0.0.1. Two hundred players at once, each on the login road (channel login,
// session, the lists, role creation) and then fifty game requests, over a small pool of
// connections; and two thousand at once, each on a connection of its own from a machine of its own
// (twenty to a loopback address), each on the login road and then twenty game requests. Every login succeeds, every
// request gets its own reply, the run ends by itself, and the world read back after a restart
// holds every change that was answered.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "Crowd.h"
#include "RawSockets.h"
#include "SignedClient.h"
#include "tests/support/TempFolders.h"
#include "tools/server/Clock.h"
#include "tools/server/HttpFront.h"
#include "tools/server/LocalServer.h"
#include "tools/server/Player.h"
#include "tools/server/Statement.h"
#include "tools/server/Transaction.h"
#include "tools/server/World.h"

namespace server_test {
namespace {

constexpr int kPlayers = 200;
constexpr int kConnections = 16;
constexpr int kFeedbacks = 20, kFights = 5;  // of the fifty game requests
// What the time limits bound: that the run ends by itself (no request is left waiting for ever:
// each client gives up after its time-out), not how fast it goes; a loaded machine running the
// sanitized build beside the rest of the suite takes a fraction of them.
constexpr auto kTimeLimit = std::chrono::seconds(300);
constexpr int64_t kNoon = 1767268800 + 12 * 3600;  // far from a change of day

std::string userOf(int i) { return "load-" + std::to_string(i); }
std::string nameOf(int i) { return "L" + std::to_string(i); }
std::string titleOf(int i, int k) { return "f" + std::to_string(i) + "-" + std::to_string(k); }

struct Road {
  int sent = 0, answered = 0;
  std::vector<std::string> wrong;  // what came back other than the expected reply
  bool finished = false;
};

// One player's road. Each request must come back with its own reply id.
void travel(Connections& connections, int i, std::chrono::steady_clock::time_point deadline, Road& road) {
  SignedClient c(connections);
  auto expect = [&](const char* what, const Answer& a, int id) {
    ++road.sent;
    if (a.arrived && a.id == id) ++road.answered;
    else road.wrong.push_back(std::string(what) + " -> " + (a.arrived ? std::to_string(a.id) + "/" + std::to_string(a.error()) : a.failure));
  };
  if (!c.logIn(userOf(i), "pw-" + std::to_string(i))) {
    road.wrong.push_back("login: " + c.failure);
    return;
  }
  const std::pair<const char*, int> lists[] = {{"/cards", 109},  {"/card_ghosts", 110}, {"/equips", 111},
                                               {"/skills", 112}, {"/props", 701},       {"/fragments", 801},
                                               {"/renowns", 206}};
  for (const auto& [path, id] : lists) expect(path, c.get(path), id);
  expect("set_name", c.post("/users/set_name", {{"name", nameOf(i)}}), 108);
  expect("init", c.post("/users/init", {{"card_type", "28"}}), 107);
  const std::pair<const char*, int> reads[] = {
      {"/users/sync", 117}, {"/tasks", 602}, {"/daily_tasks", 21003}, {"/renowns", 206}, {"/milestones", 21001}};
  int feedbacks = 0, fights = 0, readsDone = 0;
  for (int k = 0; k < 50; ++k) {
    if (std::chrono::steady_clock::now() > deadline) return;
    if (k % 2 == 0 && feedbacks < kFeedbacks) {
      expect("feedback", c.post("/feedbacks", {{"title", titleOf(i, feedbacks)}, {"content", "load"}}), 3001);
      ++feedbacks;
    } else if (k % 5 == 1 && fights < kFights) {
      expect("fight", c.post("/tasks", {{"task_type", "2"}}), 601);
      ++fights;
    } else {
      const auto& [path, id] = reads[readsDone++ % 5];
      expect(path, c.get(path), id);
    }
  }
  road.finished = true;
}

TEST(ServerLoad, TwoHundredPlayersAtOnceLoseNoAnswerAndNoChange) {
  tests::TempFolders dirs;
  zyn_server::LocalServer::Options options;
  options.dbPath = dirs.writable() + "world.db";
  options.seedPlayers = false;
  auto server = std::make_unique<zyn_server::LocalServer>(options);
  ASSERT_TRUE(server->start()) << server->lastError();
  server->clock()->set(kNoon);

  const auto started = std::chrono::steady_clock::now();
  const auto deadline = started + kTimeLimit;
  // A reply may wait on the world file's commits, which a machine busy writing elsewhere can hold
  // up for seconds: the test is of lost answers, not of how fast they come, so a request may take
  // up to 60 s (the run as a whole still ends within its limit).
  Connections connections(server->port(), kConnections, 60);
  std::vector<Road> roads(kPlayers);
  std::vector<std::thread> players;
  for (int i = 0; i < kPlayers; ++i)
    players.emplace_back([&, i] { travel(connections, i, deadline, roads[static_cast<size_t>(i)]); });
  for (std::thread& t : players) t.join();
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_LT(took, kTimeLimit);

  int finished = 0, sent = 0, answered = 0;
  for (int i = 0; i < kPlayers; ++i) {
    const Road& r = roads[static_cast<size_t>(i)];
    finished += r.finished;
    sent += r.sent;
    answered += r.answered;
    EXPECT_TRUE(r.wrong.empty()) << userOf(i) << ": " << r.wrong.front();
  }
  EXPECT_EQ(finished, kPlayers);
  EXPECT_EQ(sent, kPlayers * 59);
  EXPECT_EQ(answered, sent);

  // The world file after a restart: each player as its road left it.
  server->stop();
  server = std::make_unique<zyn_server::LocalServer>(options);
  ASSERT_TRUE(server->start()) << server->lastError();
  server->world()->write([&](zyn_server::Transaction& tx) {
    for (int i = 0; i < kPlayers; ++i) {
      SCOPED_TRACE(userOf(i));
      zyn_server::Player p;
      ASSERT_TRUE(tx.loadByUser(userOf(i), p));
      EXPECT_EQ(p.profile.name(), nameOf(i));
      EXPECT_EQ(p.cards.cards_size(), 1);
      EXPECT_EQ(p.value("stage.used.2"), kFights);
      std::set<std::string> titles;
      zyn_server::Statement q = tx.sql("SELECT title FROM feedbacks WHERE player_id = ?");
      q.bind(1, p.id);
      while (q.step()) titles.insert(q.text(0));
      std::set<std::string> sentTitles;
      for (int k = 0; k < kFeedbacks; ++k) sentTitles.insert(titleOf(i, k));
      EXPECT_EQ(titles, sentTitles);
    }
  });
}

constexpr int kCrowd = 2000;
constexpr int kPlayersPerAddress = 20;
constexpr int kCrowdRequests = 20, kCrowdFeedbacks = 10;  // half of the game requests are changes

// Player i's k-th game request: a feedback (a change kept in the world) every other one, else the
// player's state or its counter.
Crowd::Request crowdPlan(int i, int k) {
  if (k % 2 == 0) return {"POST", "/feedbacks", {{"title", titleOf(i, k / 2)}, {"content", "crowd"}}, 3001};
  if (k % 4 == 1) return {"GET", "/users/sync", {}, 117};
  return {"GET", "/users/beat", {}, 115};
}

TEST(ServerLoad, TwoThousandPlayersAtOnceLoseNoLoginNoAnswerAndNoChange) {
  // Each player's connection and the server's end of it, in this one process.
  ASSERT_TRUE(roomForDescriptors(2 * kCrowd + 512)) << "the descriptor limit leaves no room for the players";
  tests::TempFolders dirs;
  zyn_server::LocalServer::Options options;
  options.dbPath = dirs.writable() + "world.db";
  options.seedPlayers = false;
  auto server = std::make_unique<zyn_server::LocalServer>(options);
  ASSERT_TRUE(server->start()) << server->lastError();
  server->clock()->set(kNoon);

  // Every player asks at once; a request may wait 120 s for its reply (the world's commits are
  // one at a time and the machine runs the rest of the suite beside), the run ends within 900 s.
  Crowd crowd(server->port(), kCrowd, kPlayersPerAddress, kCrowdRequests, crowdPlan);
  crowd.run(900, 120);
  int loggedIn = 0, finished = 0, wrong = 0;
  long long sent = 0, answered = 0;
  for (int i = 0; i < kCrowd; ++i) {
    const Crowd::Result& r = crowd.result(i);
    loggedIn += r.loggedIn;
    finished += r.finished;
    sent += r.sent;
    answered += r.answered;
    if (!r.wrong.empty() && ++wrong <= 5) ADD_FAILURE() << Crowd::user(i) << ": " << r.wrong;
  }
  EXPECT_EQ(loggedIn, kCrowd);
  EXPECT_EQ(finished, kCrowd);
  EXPECT_EQ(sent, kCrowd * (2 + kCrowdRequests));
  EXPECT_EQ(answered, sent);
  const zyn_server::HttpFront::Closed closed = server->front()->closed();
  EXPECT_EQ(closed.perAddress + closed.tooMany, 0u);
  std::printf("2000 players: %lld requests in %.1f s\n", answered, crowd.seconds());

  server->stop();
  server = std::make_unique<zyn_server::LocalServer>(options);
  ASSERT_TRUE(server->start()) << server->lastError();
  int kept = 0;
  server->world()->write([&](zyn_server::Transaction& tx) {
    for (int i = 0; i < kCrowd; ++i) {
      zyn_server::Player p;
      if (!tx.loadByUser(Crowd::user(i), p)) continue;
      std::set<std::string> titles, sentTitles;
      zyn_server::Statement q = tx.sql("SELECT title FROM feedbacks WHERE player_id = ?");
      q.bind(1, p.id);
      while (q.step()) titles.insert(q.text(0));
      for (int k = 0; k < kCrowdFeedbacks; ++k) sentTitles.insert(titleOf(i, k));
      kept += titles == sentTitles;
    }
  });
  EXPECT_EQ(kept, kCrowd);
}

}  // namespace
}  // namespace server_test
