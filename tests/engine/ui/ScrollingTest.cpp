/*
 * Drives scroll and page views with simulated touches and stepped time, then checks where the
 * inner container ends up and which events came out. Scrolling moves that container inside a fixed
 * view, so expected positions follow from the sizes: a vertical view ranges from view height minus
 * content height, at the top, up to 0 at the bottom. Page views do the same sideways, one page
 * width per page. Animated moves need h.runFor before their end state can be checked.
 */
#include "UiFixture.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

class ScrollingTest : public UiFixture {
 protected:
  // A vertical view of 400 x 300 at (100, 100) with 1000 points of content.
  ScrollView* makeView() {
    ScrollView* v = ScrollView::create();
    v->setName("view");
    v->setSize(Size(400, 300));
    v->setPosition(Point(100, 100));
    v->setInnerContainerSize(Size(400, 1000));
    record(v);
    layer->addWidget(v);
    return v;
  }
};

TEST_F(ScrollingTest, InnerSizeIsRaisedToTheViewAndShowsTheTop) {
  ScrollView* v = makeView();
  // The y axis points up, so showing the top puts the container at 300 - 1000 = -700.
  EXPECT_EQ(v->getInnerContainer()->getPosition(), Point(0, -700));
  v->setInnerContainerSize(Size(100, 100));
  // Both sides are raised to the view's own size, which leaves nothing to scroll and puts the
  // container at 0.
  EXPECT_EQ(v->getInnerContainerSize(), Size(400, 300));
  EXPECT_EQ(v->getInnerContainer()->getPosition(), Point(0, 0));
  // Direct positions are not limited.
  v->jumpToPosition(Point(0, -5000));
  EXPECT_EQ(v->getInnerContainer()->getPositionY(), -5000);
}

TEST_F(ScrollingTest, DragScrollsWithinTheContent) {
  ScrollView* v = makeView();
  h.drag(Point(300, 150), Point(300, 350), 4);  // finger up 200: content follows
  EXPECT_FLOAT_EQ(v->getInnerContainer()->getPositionY(), -500);
  // Three drags of 240 would carry the container from -500 to 220, so it has to stop at 0.
  h.drag(Point(300, 150), Point(300, 390), 4);
  h.drag(Point(300, 150), Point(300, 390), 4);
  h.drag(Point(300, 150), Point(300, 390), 4);
  EXPECT_FLOAT_EQ(v->getInnerContainer()->getPositionY(), 0) << "stops at the bottom of the content";
  h.drag(Point(300, 150), Point(600, 150), 4);
  EXPECT_FLOAT_EQ(v->getInnerContainer()->getPositionX(), 0) << "a vertical view does not move sideways";
}

TEST_F(ScrollingTest, ChildrenOutsideTheViewTakeNoTouchAndScrollWithTheContent) {
  ScrollView* v = makeView();
  button("row", Point(200, 950), v);  // container at -700: world y = 100 - 700 + 950 = 350 (inside)
  button("hidden_row", Point(200, 100), v);  // world y = -500: below the view
  EXPECT_TRUE(driver.tap("row"));
  EXPECT_FALSE(driver.tap("hidden_row"));
  EXPECT_EQ(events, (Events{"row:began", "row:ended"}));
  // With the container at 0 the row sits at world y = 100 + 0 + 100 = 200, inside the view's 100
  // to 400.
  v->jumpToPosition(Point(0, 0));
  EXPECT_TRUE(driver.tap("hidden_row"));
}

TEST_F(ScrollingTest, DragBeyondTheThresholdCancelsTheButtonPress) {
  ScrollView* v = makeView();
  int releases = 0;
  button("row", Point(200, 950), v)->setPhaseListener(TouchEventType::Ended, [&](Widget*) { ++releases; });

  // A small wobble stays a tap.
  h.touchDown(Point(300, 350));
  // A move of exactly the threshold still counts as a tap; the case below goes one point further.
  h.touchMove(Point(300, 350 + ScrollView::kDragThreshold));
  h.touchUp(Point(300, 350 + ScrollView::kDragThreshold));
  EXPECT_EQ(releases, 1);
  EXPECT_FLOAT_EQ(v->getInnerContainer()->getPositionY(), -700);

  // Past the threshold the view takes over: the button is cancelled and the content follows the
  // finger from where the touch began.
  events.clear();
  h.touchDown(Point(300, 350));
  h.touchMove(Point(300, 350 - ScrollView::kDragThreshold - 1));
  h.touchMove(Point(300, 320));
  h.touchUp(Point(300, 320));
  EXPECT_EQ(releases, 1);
  // Just the first two events are fixed, since the view may add its own after taking over the
  // touch.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], "row:began");
  EXPECT_EQ(events[1], "row:canceled");
  EXPECT_FLOAT_EQ(v->getInnerContainer()->getPositionY(), -700) << "already at the top: clamped";
  h.touchDown(Point(300, 350));
  h.touchMove(Point(300, 400));
  h.touchUp(Point(300, 400));
  // The full 50 points count, with no threshold subtracted: -700 + 50 = -650.
  EXPECT_FLOAT_EQ(v->getInnerContainer()->getPositionY(), -650);
  EXPECT_EQ(releases, 1);
}

TEST_F(ScrollingTest, AnimatedScrollTakesItsTime) {
  ScrollView* v = makeView();
  v->scrollToBottom(0.5f);
  h.runFor(0.25);
  // Halfway in time is halfway between -700 and 0. The tolerance is less than one frame's step of
  // about 23 points.
  EXPECT_NEAR(v->getInnerContainer()->getPositionY(), -350, 15);
  h.runFor(0.25);
  EXPECT_FLOAT_EQ(v->getInnerContainer()->getPositionY(), 0);
  EXPECT_FALSE(v->isScrolling());
}

// Three pages, each 640 wide, in one view; turns collects the current page index at every page
// turn event, so a test can check both the order and the number of turns.
class PageViewTest : public UiFixture {
 protected:
  void SetUp() override {
    // The base has to run first, because the layer used at the end comes from it.
    UiFixture::SetUp();
    pages = PageView::create();
    pages->setSize(Size(640, 660));
    pages->setPosition(Point(0, 100));
    for (int i = 0; i < 3; ++i) {
      Panel* p = Panel::create();
      p->setName("page" + std::to_string(i));
      pages->addPage(p);
    }
    pages->setPageTurnListener([this](PageView* v, PageViewEventType) { turns.push_back(v->getCurPageIndex()); });
    layer->addWidget(pages);
  }
  PageView* pages = nullptr;
  std::vector<int> turns;
};

TEST_F(PageViewTest, ScrollToPageGlidesThenReportsTheTurn) {
  EXPECT_EQ(pages->getPage(1)->getPositionX(), 640);
  pages->scrollToPage(1);
  // The index changes at once, but the listener is called only when the glide has ended.
  EXPECT_EQ(pages->getCurPageIndex(), 1);
  h.runFor(PageView::kTurnDuration / 2);
  EXPECT_TRUE(turns.empty());
  h.runFor(PageView::kTurnDuration / 2);
  EXPECT_EQ(turns, std::vector<int>{1});
  EXPECT_FLOAT_EQ(pages->getInnerContainer()->getPositionX(), -640);

  pages->scrollToPage(1);  // already there: no event
  pages->scrollToPage(9);  // clamped to the last page
  // The last of three pages has index 2, so asking for 9 turns from 1 to 2 and reports one event.
  h.runFor(1);
  EXPECT_EQ(turns, (std::vector<int>{1, 2}));
}

TEST_F(PageViewTest, DragTurnsOnlyPastAQuarterOfTheWidth) {
  // A quarter of 640 is 160. A drag of 100 glides back without an event, while the 200 below turns
  // the page.
  h.drag(Point(400, 400), Point(400 - 100, 400));  // less than 160: back to page 0
  h.runFor(1);
  EXPECT_EQ(pages->getCurPageIndex(), 0);
  EXPECT_TRUE(turns.empty());
  h.drag(Point(400, 400), Point(400 - 200, 400));
  h.runFor(1);
  EXPECT_EQ(turns, std::vector<int>{1});
  h.drag(Point(100, 400), Point(300, 400));  // back to page 0
  // Lets the glide finish, so that the next drag starts from a page at rest.
  h.runFor(1);
  h.drag(Point(100, 400), Point(600, 400));  // no page before the first
  h.runFor(1);
  EXPECT_EQ(turns, (std::vector<int>{1, 0}));
  EXPECT_FLOAT_EQ(pages->getInnerContainer()->getPositionX(), 0);
}

TEST_F(PageViewTest, ButtonOnAPageLosesItsPressWhenThePageIsDragged) {
  int releases = 0;
  button("icon", Point(320, 330), pages->getPage(0))->setPhaseListener(TouchEventType::Ended, [&](Widget*) { ++releases; });
  EXPECT_TRUE(driver.tap("icon"));
  EXPECT_EQ(releases, 1);
  // A drag of 300 is past the 160 needed for a turn. The view takes the touch over, so the release
  // count stays at the 1 from the tap.
  EXPECT_TRUE(driver.drag("icon", Point(-300, 0)));
  h.runFor(1);
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(turns, std::vector<int>{1});
}

}  // namespace
}  // namespace engine
