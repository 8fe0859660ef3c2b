// Each checkpoint of the tutorial is ended by its own request only: the method and the path the
// game sends at that step raise the stored step by one (the arena's ladder at 14 or 15 ends the
// tutorial), while a request of the same path with another method, a neighbouring path, or the
// request of another checkpoint leaves it where it is.
#include <gtest/gtest.h>

#include "tools/server/Player.h"
#include "tools/server/Tutorial.h"

namespace server_test {
namespace {

struct Checkpoint {
  int step;
  const char* method;
  const char* path;  // as the route is registered ("*": a path argument)
  std::vector<std::pair<const char*, const char*>> nearMisses;
};

const std::vector<Checkpoint>& checkpoints() {
  static const std::vector<Checkpoint> kRows = {
      {2, "POST", "/tasks", {{"GET", "/tasks"}, {"POST", "/tasks/nowait"}, {"POST", "/explorations"}}},
      {3, "POST", "/explorations", {{"GET", "/explorations"}, {"POST", "/tasks"}}},
      {4, "POST", "/teams/update_cards", {{"POST", "/teams/update_orders"}, {"POST", "/teams/update_equips"}}},
      {5, "POST", "/tasks", {{"GET", "/tasks"}, {"POST", "/teams/update_cards"}}},
      {6, "POST", "/teams/update_equips", {{"POST", "/teams/update_skills"}, {"PUT", "/equips/*"}}},
      {7, "POST", "/treasures", {{"GET", "/props"}, {"PUT", "/equips/*"}}},
      {7, "DELETE", "/props/*", {{"POST", "/stores"}}},
      {7, "POST", "/gifts", {{"POST", "/packages"}}},
      {8, "PUT", "/equips/*", {{"DELETE", "/equips/*"}, {"POST", "/equips/sold"}, {"POST", "/fragments"}}},
      {9, "POST", "/fragments", {{"GET", "/fragments"}, {"GET", "/fragments/list"}}},
      {10, "GET", "/fragments/list", {{"POST", "/fragments"}, {"GET", "/fragments"}}},
      {11, "POST", "/fragments", {{"GET", "/fragments/list"}, {"POST", "/skills"}}},
      {12, "POST", "/skills", {{"PUT", "/skills/*"}, {"POST", "/skills/talent"}, {"GET", "/skills"}}},
      {13, "PUT", "/skills/*", {{"POST", "/skills"}, {"POST", "/skills/talent"}, {"GET", "/ranks"}}},
      {14, "GET", "/ranks", {{"POST", "/ranks"}, {"GET", "/ranks/*"}, {"PUT", "/skills/*"}}},
      {15, "GET", "/ranks", {{"POST", "/ranks"}, {"POST", "/ranks/exchange"}}},
  };
  return kRows;
}

int after(int step, const char* method, const char* path) {
  zyn_server::Player p;
  p.profile.set_newbie_step(step);
  zyn_server::Tutorial::afterRequest(p, method, path);
  return p.profile.newbie_step();
}

TEST(TutorialCheckpoints, EachIsEndedByItsOwnRequestAndNoOther) {
  for (const Checkpoint& c : checkpoints()) {
    SCOPED_TRACE(std::to_string(c.step) + " " + c.method + " " + c.path);
    EXPECT_EQ(after(c.step, c.method, c.path), c.step >= 14 ? zyn_server::Tutorial::kDone : c.step + 1);
    for (const auto& [method, path] : c.nearMisses) {
      SCOPED_TRACE(std::string("near miss ") + method + " " + path);
      EXPECT_EQ(after(c.step, method, path), c.step);
    }
  }
  // The request of a checkpoint ends no other: a step before role creation, one past the end, and
  // each step with the requests of the steps that do not share its request.
  EXPECT_EQ(after(1, "POST", "/tasks"), 1);
  EXPECT_EQ(after(zyn_server::Tutorial::kDone, "GET", "/ranks"), zyn_server::Tutorial::kDone);
  for (const Checkpoint& c : checkpoints()) {
    for (const Checkpoint& other : checkpoints()) {
      if (other.step == c.step || (std::string(other.method) == c.method && std::string(other.path) == c.path)) continue;
      bool shared = false;
      for (const Checkpoint& same : checkpoints())
        shared = shared || (same.step == c.step && std::string(same.method) == other.method &&
                            std::string(same.path) == other.path);
      if (shared) continue;
      SCOPED_TRACE(std::to_string(c.step) + " with the request of " + std::to_string(other.step));
      EXPECT_EQ(after(c.step, other.method, other.path), c.step);
    }
  }
}

}  // namespace
}  // namespace server_test
