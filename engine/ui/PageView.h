#pragma once
// Horizontal pages, one view wide each, turned by dragging or by scrollToPage.
//
// Rules (also in engine/README.md):
//  - pages are panels sized to the view and laid side by side in an inner container (page i at
//    x = i * view width); the container is at x = -current page * view width when at rest;
//  - a drag moves the pages with the finger; on release, a drag of more than kTurnFraction of the
//    view width turns one page in that direction (when there is one), otherwise the view returns to
//    the current page; either way the pages glide there in kTurnDuration seconds;
//  - scrollToPage(i) glides to page i in kTurnDuration seconds (i is clamped to the pages);
//  - the current page index changes when the glide starts; the Turning event is sent when the glide
//    ends and only when the index changed; the listener reads the new index with getCurPageIndex().

#include <functional>
#include <vector>

#include "engine/ui/Panel.h"

namespace engine {

enum class PageViewEventType { Turning = 0 };
using SEL_PageViewEvent = void (Ref::*)(Ref* sender, PageViewEventType type);
#define pagevieweventselector(_SELECTOR) static_cast<engine::SEL_PageViewEvent>(&_SELECTOR)

class PageView : public Panel {
 public:
  static constexpr float kTurnDuration = 0.3f;
  static constexpr float kTurnFraction = 0.25f;

  static PageView* create();
  PageView();
  std::string getDescription() const override { return "PageView"; }

  void addPage(Panel* page);
  void insertPage(Panel* page, int index);
  void removePage(Panel* page);
  void removePageAtIndex(int index);
  void removeAllPages();
  const std::vector<Panel*>& getPages() const { return pages_; }
  Panel* getPage(int index) const;
  int getPageCount() const { return static_cast<int>(pages_.size()); }
  int getCurPageIndex() const { return current_; }
  void scrollToPage(int index);
  // Shows the page at once (no event).
  void jumpToPage(int index);
  bool isTurning() const { return glideTime_ > 0; }

  void addEventListenerPageView(Ref* target, SEL_PageViewEvent selector);
  void setPageTurnListener(std::function<void(PageView*, PageViewEventType)> fn, Ref* target = nullptr);

  Panel* getInnerContainer() const { return inner_; }

  bool isScrollContainer() const override { return touchEnabled_; }
  bool wantsDrag(const Point& delta) const override;
  void onTouchBegan(const Point& world) override;
  void onTouchMoved(const Point& world) override;
  void onTouchEnded(const Point& world) override;
  void onTouchCancelled(const Point& world) override;
  void onDragTakeOver(const Point& start, const Point& world) override;

 protected:
  void onSizeChanged() override;
  void layoutPages();
  void glideTo(int index, bool notify);
  void stepGlide(float dt);
  void releaseDrag(const Point& world);
  float restX(int index) const { return -static_cast<float>(index) * contentSize_.width; }

  Panel* inner_ = nullptr;
  std::vector<Panel*> pages_;  // retained by inner_
  int current_ = 0;
  bool dragging_ = false;
  Point dragStart_;
  float dragStartX_ = 0;
  float glideFrom_ = 0, glideTo_ = 0, glideTime_ = 0, glideElapsed_ = 0;
  bool notifyAfterGlide_ = false;
  std::function<void(PageView*, PageViewEventType)> listener_;
  Ref* listenerTarget_ = nullptr;
};

}  // namespace engine
