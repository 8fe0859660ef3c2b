/*
 * Lays pages side by side on one inner panel and shows a page by sliding that panel horizontally.
 * A drag moves the panel directly; releasing it, or calling scrollToPage, starts a glide that
 * stepGlide advances until the target is reached and the listener is told of a turn. A jump or a
 * new drag stops a running glide. current_ already names the target page while the glide is still
 * under way.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ScrollView.h"

namespace engine {

namespace {
const char* kGlideKey = "PageView.glide";
}

PageView* PageView::create() { return createAutoreleased<PageView>(); }

PageView::PageView() {
  clipping_ = true;
  touchEnabled_ = true;
  // The panel is born with one reference and the child list takes its own, so release must follow
  // addChild or the panel would be destroyed.
  inner_ = new Panel();
  Node::addChild(inner_, 0, kInvalidTag);
  inner_->release();
}

void PageView::addPage(Panel* page) { insertPage(page, getPageCount()); }

void PageView::insertPage(Panel* page, int index) {
  // A null page or one already held is ignored. Other indexes are clamped, so index 9 with 2 pages
  // appends.
  if (!page || std::find(pages_.begin(), pages_.end(), page) != pages_.end()) return;
  index = std::clamp(index, 0, getPageCount());
  inner_->addChild(page);
  pages_.insert(pages_.begin() + index, page);
  layoutPages();
}

void PageView::removePage(Panel* page) {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  if (it == pages_.end()) return;
  pages_.erase(it);
  inner_->removeChild(page, true);
  current_ = std::clamp(current_, 0, std::max(0, getPageCount() - 1));
  layoutPages();
}

void PageView::removePageAtIndex(int index) {
  if (index >= 0 && index < getPageCount()) removePage(pages_[static_cast<size_t>(index)]);
}

void PageView::removeAllPages() {
  while (!pages_.empty()) removePage(pages_.back());
  current_ = 0;
}

Panel* PageView::getPage(int index) const {
  if (index < 0 || index >= getPageCount()) return nullptr;
  return pages_[static_cast<size_t>(index)];
}

void PageView::layoutPages() {
  for (size_t i = 0; i < pages_.size(); ++i) {
    pages_[i]->setSize(contentSize_);
    pages_[i]->setPosition(Point(static_cast<float>(i) * contentSize_.width, 0));
  }
  // Three pages 200 wide sit at 0, 200 and 400 on a panel 600 wide. Without pages the panel stays
  // one page wide.
  inner_->setSize(Size(contentSize_.width * static_cast<float>(std::max<size_t>(1, pages_.size())), contentSize_.height));
  // A relayout during a glide or drag must not pull the panel away from the motion.
  if (!isTurning() && !dragging_) inner_->setPosition(Point(restX(current_), 0));
}

void PageView::onSizeChanged() { layoutPages(); }

void PageView::jumpToPage(int index) {
  if (pages_.empty()) return;
  current_ = std::clamp(index, 0, getPageCount() - 1);
  glideTime_ = 0;
  unschedule(kGlideKey);
  inner_->setPosition(Point(restX(current_), 0));
}

void PageView::scrollToPage(int index) {
  if (pages_.empty()) return;
  glideTo(std::clamp(index, 0, getPageCount() - 1), true);
}

void PageView::glideTo(int index, bool notify) {
  // A turn still owed from an interrupted glide is kept. Otherwise, catching the panel mid-turn
  // and letting it settle on the same page would lose the event, as current_ already equals index.
  notifyAfterGlide_ = notifyAfterGlide_ || (notify && index != current_);
  current_ = index;
  glideFrom_ = inner_->getPositionX();
  glideTo_ = restX(index);
  glideTime_ = kTurnDuration;
  glideElapsed_ = 0;
  schedule(kGlideKey, [this](float dt) { stepGlide(dt); });
}

void PageView::stepGlide(float dt) {
  glideElapsed_ += dt;
  float t = std::min(1.0f, glideElapsed_ / glideTime_);
  // Summed frame times can fall just short of the duration through rounding; this ends the glide
  // now instead of one step later.
  if (glideElapsed_ >= glideTime_ - static_cast<float>(Scheduler::kTimeEpsilon)) t = 1.0f;
  inner_->setPositionX(glideFrom_ + (glideTo_ - glideFrom_) * t);
  if (t < 1.0f) return;
  glideTime_ = 0;
  unschedule(kGlideKey);
  if (notifyAfterGlide_) {
    // Cleared before the call so that a glide started by the listener can set it again.
    notifyAfterGlide_ = false;
    // The copy keeps the function alive if the listener replaces itself, and the guards keep both
    // objects alive during the call.
    auto fn = listener_;
    if (fn) {
      RefGuard self(this);
      RefGuard target(listenerTarget_);
      fn(this, PageViewEventType::Turning);
    }
  }
}

void PageView::addEventListenerPageView(Ref* target, SEL_PageViewEvent selector) {
  if (!target || !selector) {
    setPageTurnListener(nullptr);
    return;
  }
  setPageTurnListener([target, selector](PageView* sender, PageViewEventType type) { (target->*selector)(sender, type); },
                      target);
}

void PageView::setPageTurnListener(std::function<void(PageView*, PageViewEventType)> fn, Ref* target) {
  listener_ = std::move(fn);
  // Tests listener_ after the move, so clearing the function also drops the target.
  listenerTarget_ = listener_ ? target : nullptr;
}

bool PageView::wantsDrag(const Point& delta) const { return std::fabs(delta.x) > ScrollView::kDragThreshold; }

void PageView::onTouchBegan(const Point& world) {
  Widget::onTouchBegan(world);
  onDragTakeOver(world, world);
}

// Also used by onTouchBegan with both points equal, which makes the first move zero and holds a
// gliding panel where it is.
void PageView::onDragTakeOver(const Point& start, const Point& world) {
  touchStart_ = start;
  dragging_ = true;
  dragStart_ = start;
  glideTime_ = 0;
  unschedule(kGlideKey);
  dragStartX_ = inner_->getPositionX();
  onTouchMoved(world);
}

void PageView::onTouchMoved(const Point& world) {
  if (dragging_) {
    // Both points are converted so that the distance is in the view's own units, even when the
    // view is scaled.
    float dx = convertToNodeSpace(world).x - convertToNodeSpace(dragStart_).x;
    float lo = restX(std::max(0, getPageCount() - 1));
    inner_->setPositionX(std::clamp(dragStartX_ + dx, lo, 0.0f));
  }
  Widget::onTouchMoved(world);
}

void PageView::releaseDrag(const Point& world) {
  if (!dragging_) return;
  dragging_ = false;
  if (pages_.empty()) return;
  float moved = inner_->getPositionX() - restX(current_);
  int target = current_;
  // Dragging left makes moved negative and leads to the next page; a shorter drag glides back to
  // the current one. The clamp below keeps the first and last page in range.
  if (moved < -kTurnFraction * contentSize_.width) target = current_ + 1;
  if (moved > kTurnFraction * contentSize_.width) target = current_ - 1;
  glideTo(std::clamp(target, 0, getPageCount() - 1), true);
}

void PageView::onTouchEnded(const Point& world) {
  releaseDrag(world);
  Widget::onTouchEnded(world);
}

void PageView::onTouchCancelled(const Point& world) {
  releaseDrag(world);
  Widget::onTouchCancelled(world);
}

}  // namespace engine
