/*
 * Lets one touch at a time pick among the menu's items. The touch that begins on an item is
 * tracked until it ends or is cancelled; the highlight follows it from item to item, and lifting
 * it activates the item still under it. selected_ may be null while tracking_ is true, when the
 * touch has slid off every item.
 */
#include "engine/scene/Menu.h"

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItem.h"

namespace engine {

Menu* Menu::create() { return create(std::vector<MenuItem*>{}); }

Menu* Menu::create(const std::vector<MenuItem*>& items) {
  return createWith<Menu>([&](Menu* m) { return m->initWithItems(items); });
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
  Layer::init();
  Size win = Director::getInstance()->getWinSize();
  // The origin sits at the window centre, which is why the align methods lay items out around 0.
  setPosition(Point(win.width / 2, win.height / 2));
  setTouchPriority(kDefaultPriority);
  setTouchEnabled(true);
  int z = 0;
  for (MenuItem* item : items)
    if (item) addChild(item, z++);
  return true;
}

void Menu::alignItemsVertically(float padding) {
  // Starting at -padding cancels the one gap too many. Two items 40 high with padding 10 give 90,
  // so their centres land at 25 and -25.
  float height = -padding;
  for (Node* c : children_) height += c->getContentSize().height * c->getScaleY() + padding;
  float y = height / 2;
  for (Node* c : children_) {
    float h = c->getContentSize().height * c->getScaleY();
    c->setPosition(Point(0, y - h / 2));
    y -= h + padding;
  }
}

void Menu::alignItemsHorizontally(float padding) {
  // Widths 100 and 60 with padding 10 total 170, which puts the centres at -35 and 55.
  float width = -padding;
  for (Node* c : children_) width += c->getContentSize().width * c->getScaleX() + padding;
  float x = -width / 2;
  for (Node* c : children_) {
    float w = c->getContentSize().width * c->getScaleX();
    c->setPosition(Point(x + w / 2, 0));
    x += w + padding;
  }
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
  const Point p = touch->getLocation();
  // Walks from the back, so where items overlap the later child wins.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (item && item->isVisible() && item->isEnabled() && item->hitTest(p)) return item;
  }
  return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
  // A second finger is refused while the first is tracked.
  if (tracking_ || !enabled_ || !isVisibleInTree()) return false;
  selected_ = itemForTouch(touch);
  if (!selected_) return false;
  selected_->selected();
  tracking_ = true;
  return true;
}

void Menu::onTouchMoved(Touch* touch) {
  MenuItem* now = itemForTouch(touch);
  if (now == selected_) return;
  if (selected_) selected_->unselected();
  selected_ = now;
  if (selected_) selected_->selected();
}

void Menu::onTouchEnded(Touch* touch) {
  tracking_ = false;
  MenuItem* item = selected_;
  // State is reset before any item code runs, so an activation handler finds the menu ready for a
  // new touch.
  selected_ = nullptr;
  if (!item) return;
  // Activation may remove the item from the menu; the guard keeps it alive until the call returns.
  RefGuard guard(item);
  item->unselected();
  if (itemForTouch(touch) == item) item->activate();
}

void Menu::onTouchCancelled(Touch*) {
  tracking_ = false;
  if (selected_) selected_->unselected();
  selected_ = nullptr;
}

void Menu::onExit() {
  // Leaving the stage mid-touch drops the highlight and the tracking, which would otherwise block
  // every touch after re-entry.
  if (selected_) selected_->unselected();
  selected_ = nullptr;
  tracking_ = false;
  Layer::onExit();
}

}  // namespace engine
