// The three-star reward of a campaign stage: a stage's first clear with three stars triples its
// silver and experience, once; later three-star clears pay the plain amount, and so does a stage
// that had three stars before. A stage cleared with fewer stars earlier still gets the triple on
// its first three-star clear.
#include "ServerFixture.h"
#include "tools/server/Progress.h"

namespace server_test {
namespace {

class StageRewardTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    setClock(1'800'000'000);
    signIn("three-stars");
    champion();  // every fight is won in its first round: three stars
    // At the start of level 30, which no fight of these reaches past: no level's silver comes in.
    edit([](zyn_server::Player& p) {
      int exp = 0;
      for (int l = 1; l < 30; ++l) exp += zyn_server::Progress::playerLevelNeed(l);
      p.profile.set_level(30);
      p.profile.set_exp(exp);
    });
  }
  // The silver one won fight of the stage brought.
  int silverOf(int stage) {
    const int before = me().profile.silver();
    const Reply r = post("/tasks", {{"task_type", std::to_string(stage)}});
    EXPECT_EQ(r.id, 601);
    if (r.id != 601) return -1;
    EXPECT_EQ(r.as<game::m_tasks_create>().battle().rank(), 3);
    return me().profile.silver() - before;
  }
};

TEST_F(StageRewardTest, ThreeStarsTripleAStagesSilverOnItsFirstThreeStarClearOnly) {
  // Stage 2 pays 100 silver a won fight.
  EXPECT_EQ(silverOf(2), 300);
  EXPECT_EQ(silverOf(2), 100);
  EXPECT_EQ(silverOf(2), 100);

  // Stage 3, cleared before with one star: its first three-star clear is the tripled one.
  edit([](zyn_server::Player& p) {
    p.setValue("stage.stars.3", 1);
    p.profile.set_task_type(3);
  });
  const int first = silverOf(3), second = silverOf(3);
  ASSERT_GT(second, 0);
  EXPECT_EQ(first, 3 * second);
  EXPECT_EQ(silverOf(3), second);

  // Stage 4, with its three stars from before: never tripled again.
  edit([](zyn_server::Player& p) {
    p.setValue("stage.stars.4", 3);
    p.profile.set_task_type(4);
  });
  const int plain = silverOf(4);
  EXPECT_GT(plain, 0);
  EXPECT_EQ(silverOf(4), plain);
}

}  // namespace
}  // namespace server_test
