/*
 * Drives the daily-activity dialog with published replies and button taps, then checks its rows,
 * the requests sent and the screen reached. A reply is built as a protobuf message and published
 * under its key; the dialog lays out rows in its scroll view, and the tests find them by name. The
 * dialog lives under the fixture's root, while player level, VIP days and level gates sit in
 * singletons. GameReset::resetAll therefore runs in TearDown, before the scene fixture is taken
 * down.
 */
#include "core/Common/GameReset.h"
#include "game/Layer/DailyActivity.h"

#include "game/Layer/ResultLayer.h"
#include "core/Record/GameEnable.h"
#include "game/SLayer/ShareLayerManager.h"
#include "game/SLayer/MessageLayer.h"
#include "core/Net/MessageKeys.h"
#include "PopupFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"
#include "protobuf/game.pb.h"

namespace {

// Rows are looked up by the names task_0, task_1 and so on, so the tests depend on the order of
// tasks in a reply.
class DailyActivityTest : public popup_test::PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    // Registered before the dialog exists. The milestone test expects ZJM156 on a finished row and
    // ZJM157 on an unfinished one.
    engine::PictureManifest::instance().add("ZJM156.png", engine::Size(120, 60));
    engine::PictureManifest::instance().add("ZJM157.png", engine::Size(120, 60));
    for (const char* picture : {"Gy124.png", "Gy125.png", "Gy128.png"})
      engine::PictureManifest::instance().add(picture, engine::Size(160, 60));
    // The level-gate test reads its limits from GameEnable::Instance(), so the singleton has to be
    // created first.
    GameEnable::Create();
    dialog = DailyActivity::create();
    // By the end of this step the dialog has already asked for its daily tasks; the first test
    // counts that request without any tap.
    root->addChild(dialog, 99);
  }
  void TearDown() override {
    GameReset::resetAll();
    PopupFixture::TearDown();
  }
  // Null when no child has that name or the child is not a Widget. getDrag() is not checked here,
  // so the first test asserts it beforehand.
  engine::Widget* row(int i) {
    return dynamic_cast<engine::Widget*>(dialog->getDrag()->getInnerContainer()->getChildByName("task_" + std::to_string(i)));
  }
  engine::Button* button(int i) {
    return row(i) ? dynamic_cast<engine::Button*>(engine::Widget::findWidget(row(i), "liangjiangBtn")) : nullptr;
  }
  std::string progress(int i) {
    auto* l = dynamic_cast<engine::LabelWidget*>(engine::Widget::findWidget(row(i), "lable_chishu"));
    return l ? l->getStringValue() : "";
  }
  // Gives each task progress 1 of 4, the source of "1/4". The finished flag is set apart from the
  // counts. The reply is a local passed by address, and tests read the rows straight after, so
  // publish has to deliver within the call.
  void dayTasks(std::initializer_list<int> types, bool finished = false) {
    game::m_daily_tasks_index reply;
    for (int t : types) {
      game::DailyTask* task = reply.add_daily_tasks();
      task->set_daily_task_type(t);
      task->set_num(1);
      task->set_need_num(4);
      task->set_finished(finished);
    }
    MessageCenter::getInstance()->publish(msgkey::kDailyTasks, &reply);
  }
  DailyActivity* dialog = nullptr;
};

TEST_F(DailyActivityTest, OneTaskSitsAtTheTopOfThreeRowsUntilItsAwardRebuildsIt) {
  EXPECT_EQ(sent("/daily_tasks", 0), 1);
  dayTasks({30001}, true);
  ASSERT_NE(dialog->getDrag(), nullptr);
  // 585 fits three rows of 195, and 585 - 195 = 390 puts a lone row in the top slot.
  EXPECT_FLOAT_EQ(dialog->getDrag()->getInnerContainerSize().height, 585);
  ASSERT_NE(row(0), nullptr);
  EXPECT_FLOAT_EQ(row(0)->getPositionY(), 390);
  EXPECT_EQ(progress(0), "1/4");

  game::m_daily_tasks_get_award award;
  game::DailyTask* task = award.add_daily_tasks();
  task->set_daily_task_type(30001);
  task->set_num(4);
  task->set_need_num(4);
  task->set_finished(false);
  award.add_gifts()->set_gift_type(21002);
  MessageCenter::getInstance()->publish(msgkey::kDailyTaskAward, &award);
  ASSERT_NE(row(0), nullptr);
  // The rebuilt row sits at 0 instead of 390, so the award path places a lone task differently
  // from the first reply.
  EXPECT_FLOAT_EQ(row(0)->getPositionY(), 0);
  bool shown = false;
  for (engine::Node* child : dialog->getChildren())
    if (dynamic_cast<ResultLayer*>(child) && child->getZOrder() == 10) shown = true;
  EXPECT_TRUE(shown);
}

TEST_F(DailyActivityTest, FinishedMilestonesClaimAndUnfinishedOnesGo) {
  ASSERT_TRUE(driver.tap("renwuBtn"));
  EXPECT_EQ(sent("/milestones", 0), 1);
  ASSERT_TRUE(driver.tap("renwuBtn"));  // already shown: nothing sent
  EXPECT_EQ(sent("/milestones", 0), 1);

  game::m_milestones_index reply;
  // Both milestones have the same type and stand at 1 of 2, so only the flag can account for the
  // different pictures.
  for (bool finished : {true, false}) {
    game::Milestone* m = reply.add_milestones();
    m->set_milestone_type(31002);
    m->set_num(1);
    m->set_need_num(2);
    m->set_finished(finished);
  }
  MessageCenter::getInstance()->publish(msgkey::kMilestones, &reply);
  ASSERT_NE(button(0), nullptr);
  EXPECT_EQ(button(0)->getNormalTexture(), "res/ZJM156.png");
  EXPECT_EQ(button(1)->getNormalTexture(), "res/ZJM157.png");
  const size_t before = http.requests().size();
  ASSERT_TRUE(driver.tap(button(0)));
  EXPECT_EQ(http.requests().size(), before + 1);
  // The award reply: the rows come back with it, the busy overlay goes.
  game::m_milestones_get_award award;
  *award.mutable_milestones() = reply.milestones();
  MessageCenter::getInstance()->publish(msgkey::kMilestoneAward, &award);
  // Row 1 is still unfinished in the award reply, so its tap changes the screen; settle() lets
  // that change end before the state is read.
  ASSERT_TRUE(driver.tap(button(1)));
  settle();
  EXPECT_EQ(mgr->getState(), SS_BaoGuo);
}

TEST_F(DailyActivityTest, GatedDestinationsBelowTheirLevelShowTheLevel) {
  PlayerRecord::GetSingletonPtr()->setLevel(1);
  dayTasks({30008});
  ASSERT_TRUE(driver.tap(button(0)));
  MessageLayer* box = MessageLayer::peekInstance();
  ASSERT_NE(box, nullptr);
  EXPECT_NE(box->getParent(), nullptr);
  // Waits as long as a real screen change would need, so a late one would also be caught.
  settle();
  EXPECT_EQ(mgr->getState(), kRootState);

  int gate = 0;
  // The gate comes back through an optional pointer, which the last two calls omit; types without
  // a destination give -1.
  EXPECT_EQ(DailyActivity::destinationOf(30008, &gate), SS_PaiWei);
  EXPECT_EQ(gate, GameEnable::Instance()->PaiMingLv());
  EXPECT_EQ(DailyActivity::destinationOf(31050, &gate), SS_Weijiao);
  EXPECT_EQ(gate, GameEnable::Instance()->WeiJiao5Lv());
  EXPECT_EQ(DailyActivity::destinationOf(30999), -1);
  EXPECT_EQ(DailyActivity::destinationOf(37000), -1);
}

TEST_F(DailyActivityTest, MonthlyCardTaskShowsVipDaysAndOpensTheShop) {
  PlayerRecord::GetSingletonPtr()->setVip_days(0);
  dayTasks({30011, 30002});
  // With no VIP days, type 30011 shows this text in place of its 1/4, while the ordinary task
  // beside it keeps its count.
  EXPECT_EQ(progress(0), "A650");
  EXPECT_EQ(progress(1), "1/4");
  ASSERT_TRUE(driver.tap(button(0)));
  engine::Node* shop = dialog->getChildByTag(107);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getZOrder(), 99);
  EXPECT_TRUE(shop->isVisible());
  ShareLayerManager::destroyInstance();
}

TEST_F(DailyActivityTest, KeyOneEightyEightClosesTheDialog) {
  // The key carries no payload, and no frame runs before the check, so the dialog must detach
  // itself during the call.
  MessageCenter::getInstance()->pushMessage(msgkey::kAltarGuide, nullptr);
  EXPECT_EQ(dialog->getParent(), nullptr);
}

}  // namespace
