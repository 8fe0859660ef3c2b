#include "core/Common/GameReset.h"
#include "game/SLayer/BroadcastLayer.h"

#include "OverlayFixture.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/CDataManager.h"
#include "engine/scene/Label.h"
#include "protobuf/game.pb.h"

namespace {

using overlay_test::OverlayFixture;

class BroadcastLayerTest : public OverlayFixture {
 protected:
  void SetUp() override {
    OverlayFixture::SetUp();
    CDataManager::Create();
    bar = layer<BroadcastLayer>(ShareLayerManager::kBroadcast);
  }
  void TearDown() override {
    BroadcastLayer::setDrawForTest(nullptr);
    GameReset::resetAll();
    OverlayFixture::TearDown();
  }
  // Frames of scrolling until the showing text changes (or the queue empties), at most `limit`.
  int scrollOff(int limit = 5000) {
    size_t before = bar->getQueue().size();
    for (int n = 1; n <= limit; ++n) {
      bar->messUpdate();
      if (bar->getQueue().size() != before) return n;
    }
    return -1;
  }
  BroadcastLayer* bar = nullptr;
};

TEST_F(BroadcastLayerTest, TextsScrollOneAfterAnotherFromTheRightEdge) {
  // Widths at size 25: 12.5 a character.
  bar->PushContent("abcd");      // 50 wide
  bar->PushContent("abcdefgh");  // 100 wide
  bar->PushContent("ab");        // 25 wide
  ASSERT_NE(bar->getLabel(), nullptr);
  EXPECT_EQ(bar->getLabel()->getString(), "abcd");
  EXPECT_FLOAT_EQ(bar->getLabel()->getPositionX(), 630);
  bar->messUpdate();
  EXPECT_FLOAT_EQ(bar->getLabel()->getPositionX(), 629);

  // Off once x <= 50 - width: 630 - n <= 0 after 630 frames, then the next text starts at 630.
  EXPECT_EQ(scrollOff() + 1, 630);
  EXPECT_EQ(bar->getLabel()->getString(), "abcdefgh");
  EXPECT_FLOAT_EQ(bar->getLabel()->getPositionX(), 630);
  EXPECT_EQ(scrollOff(), 680);
  EXPECT_EQ(bar->getLabel()->getString(), "ab");

  // The last one leaves: exactly one request for newer notices, from the last id received.
  DataContainer::getInstance()->setLastNoticId(41);
  int before = sent("/notices");
  EXPECT_EQ(scrollOff(), 605);
  EXPECT_TRUE(bar->getQueue().empty());
  EXPECT_EQ(sent("/notices"), before + 1);
  EXPECT_NE(http.requests().back().url.find("last_id=41"), std::string::npos) << http.requests().back().url;
  for (int i = 0; i < 100; ++i) bar->messUpdate();
  EXPECT_EQ(sent("/notices"), before + 1);

  // Into the empty queue a text shows at once at x 630.
  bar->PushContent("next");
  EXPECT_EQ(bar->getLabel()->getString(), "next");
  EXPECT_FLOAT_EQ(bar->getLabel()->getPositionX(), 630);
}

TEST_F(BroadcastLayerTest, ScreenEntryAsksForNoticesFromTheStart) {
  int before = sent("/notices");
  mgr->changeSceneToscene(101, scene_test::TestScreen::create(101), false);
  settle();
  ASSERT_EQ(sent("/notices"), before + 1);
  EXPECT_NE(http.requests().back().url.find("last_id=0"), std::string::npos);
}

TEST_F(BroadcastLayerTest, NoticeTexts) {
  struct Case {
    int type;
    std::vector<int> items;
    std::string want;
  };
  const Case cases[] = {
      {1, {6001}, "Wen recruited Jade Pill"},
      {3, {6001, 6002}, "Wen refined Jade Pill into Tiger Bone"},
      {11, {6001, 3}, "Wen raised Jade Pill to star 3"},
      {3, {6001}, ""},  // too few items
      {0, {6001}, ""},
      {14, {6001}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(BroadcastLayer::noticeText(c.type, "Wen", c.items), c.want) << c.type;

  // A long name is cut on a character boundary.
  std::string name;
  for (int i = 0; i < 200; ++i) name += "\xE6\xAD\xA6";
  std::string line = BroadcastLayer::noticeText(1, name, {6001});
  EXPECT_LE(line.size(), BroadcastLayer::kMaxNoticeBytes);
  EXPECT_EQ(line.size() % 3, 0u);
  EXPECT_EQ(line.substr(0, 3), "\xE6\xAD\xA6");
}

TEST_F(BroadcastLayerTest, ReplyQueuesNoticesAndTipsInTheirFixedOrder) {
  game::m_notices_index reply;
  for (int i = 0; i < 4; ++i) {
    game::Notice* n = reply.add_notices();
    n->set_id(100 + i);
    n->set_type(i == 2 ? 99 : 1);
    n->set_name("P" + std::to_string(i));
    n->add_items(i == 3 ? "" : "6001");
  }
  int draw = 0;
  BroadcastLayer::setDrawForTest([&draw] { return (draw++ % 2 == 0) ? 95 : 10; });
  MessageCenter::getInstance()->publish(msgkey::kNotices, &reply);
  EXPECT_EQ(bar->getQueue(), (std::vector<std::string>{"P0 recruited Jade Pill", "tip one", "P1 recruited Jade Pill",
                                                       "", "tip two", "P3 recruited "}));
  EXPECT_EQ(bar->getTipIndex(), 2);
  EXPECT_EQ(DataContainer::getInstance()->getLastNoticId(), 103);

  // An empty reply keeps the last id.
  game::m_notices_index none;
  MessageCenter::getInstance()->publish(msgkey::kNotices, &none);
  EXPECT_EQ(DataContainer::getInstance()->getLastNoticId(), 103);
  // After the last tip the first comes again.
  EXPECT_STREQ(BroadcastLayer::tipKey(BroadcastLayer::kTipCount), "B65");
}

}  // namespace
