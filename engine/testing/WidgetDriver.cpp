/*
 * Finds widgets, menu items and edit boxes in the running scene and works them through real
 * touches sent by the harness. Widget gestures share press, which first asks whyNotTappable for a
 * reason to refuse, then puts a finger down and checks who received it. A successful press leaves
 * the touch down, and the calling gesture moves, holds, lifts or cancels it. Failures come back as
 * assertion results that name the obstacle, and a touch that went elsewhere is cancelled first.
 */
#include "engine/testing/WidgetDriver.h"

#include <cmath>
#include <functional>
#include <sstream>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/CharMapLabel.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace testing {

namespace {

// Visits a node before its children, in child order. A null node, as when no scene runs, is
// skipped. The callback cannot stop the walk, so searches guard against overwriting their first
// match.
void walk(Node* node, const std::function<void(Node*)>& fn) {
  if (!node) return;
  fn(node);
  for (Node* c : node->getChildren()) walk(c, fn);
}

// Drawn: visible with every ancestor, and no widget on the way is disabled.
bool shown(const Node* n) {
  for (const Node* p = n; p; p = p->getParent()) {
    if (!p->isVisible()) return false;
    if (auto* w = dynamic_cast<const Widget*>(p)) {
      if (!w->isEnabled()) return false;
    }
  }
  return true;
}

std::string describe(Node* n) {
  if (!n) return "nothing";
  std::string s = n->getDescription();
  if (!n->getName().empty()) s += " \"" + n->getName() + "\"";
  return s;
}

// Gives the nearest enclosing UI layer, so a widget in a nested layer is matched with the inner
// one.
UILayer* hostOf(Widget* w) {
  for (Node* p = w->getParent(); p; p = p->getParent()) {
    if (auto* layer = dynamic_cast<UILayer*>(p)) return layer;
  }
  return nullptr;
}

// Takes half the size in the widget's own space and converts it, so a 100 x 40 widget is touched
// at its local (50, 20) wherever its ancestors place it.
Point centreOf(Widget* w) {
  const Size& s = w->getSize();
  return w->convertToWorldSpace(Point(s.width / 2, s.height / 2));
}

// A label that draws a widget's or an edit box's own text (listed through its owner).
bool ownedText(const Label* label) {
  Node* parent = label->getParent();
  // An edit box holds its label as a direct child, while a widget's renderer is matched two levels
  // up, through the node between them.
  if (auto* box = dynamic_cast<EditBox*>(parent)) return box->getTextLabel() == label;
  auto* owner = parent ? dynamic_cast<Widget*>(parent->getParent()) : nullptr;
  return owner && owner->getVirtualRenderer() == label;
}

}  // namespace

Widget* WidgetDriver::find(const std::string& name) const {
  Widget* found = nullptr;
  walk(h_.runningScene(), [&](Node* n) {
    if (found) return;
    auto* w = dynamic_cast<Widget*>(n);
    if (w && w->getName() == name) found = w;
  });
  return found;
}

// Checks run from the widget's own state outwards, and the first obstacle found is the one
// reported. Only the widget's own layer is searched for covering widgets; delegates elsewhere show
// up when press sends the touch.
std::string WidgetDriver::whyNotTappable(Widget* w) const {
  if (!w) return "no such widget in the running scene";
  if (!w->isRunning()) return describe(w) + " is not on the stage";
  for (const Node* p = w; p; p = p->getParent()) {
    // The ancestor is named only when it, not the widget itself, is the hidden one.
    if (!p->isVisible()) return describe(w) + " is hidden" + (p == w ? "" : " (by its ancestor " + describe(const_cast<Node*>(p)) + ")");
    auto* pw = dynamic_cast<const Widget*>(p);
    if (pw && !pw->isEnabled()) {
      return describe(w) + " is disabled" + (p == w ? "" : " (by its ancestor " + describe(const_cast<Node*>(p)) + ")");
    }
  }
  if (!w->coversArea()) {
    std::ostringstream size;
    size << " has no size on the window (" << w->getSize().width << " x " << w->getSize().height << " at scale "
         << w->getScaleX() << ", " << w->getScaleY() << ")";
    return describe(w) + size.str();
  }
  if (!w->isTouchEnabled()) return describe(w) + " is not touch enabled";
  UILayer* layer = hostOf(w);
  if (!layer) return describe(w) + " is not inside a UI layer";
  if (!layer->isRegisteredForTouches()) return describe(w) + ": its layer takes no touches";
  Point p = centreOf(w);
  if (!w->containsWorldPoint(p)) return describe(w) + " lies outside the view of a clipping ancestor";
  Widget* hit = layer->widgetAt(p);
  if (hit != w) return describe(w) + " is covered by " + describe(hit) + " in its own layer";
  return "";
}

::testing::AssertionResult WidgetDriver::reaches(const std::string& name) {
  Widget* w = find(name);
  if (!w) return ::testing::AssertionFailure() << "no widget named \"" << name << "\" in the running scene";
  Point at;
  ::testing::AssertionResult pressed = press(w, at);
  // Ends the touch that a successful press leaves down, without the lift that would make it a tap.
  h_.touchCancel();
  return pressed;
}

::testing::AssertionResult WidgetDriver::press(Widget* w, Point& at) {
  // An empty reason also proves that the widget is non-null and inside a UI layer, which the code
  // below relies on when it uses layer.
  std::string why = whyNotTappable(w);
  if (!why.empty()) return ::testing::AssertionFailure() << why;
  at = centreOf(w);
  UILayer* layer = hostOf(w);
  TargetedTouchDelegate* claimer = h_.touchDown(at);
  // Both tests are needed: the layer can claim the touch on behalf of a different widget.
  if (claimer != static_cast<TargetedTouchDelegate*>(layer) || layer->getTouchTarget() != w) {
    std::string by = "no delegate";
    if (claimer) {
      // The claimer is known only as a touch delegate, so this casts across to Node and gives null
      // for a delegate that is not a node.
      auto* node = dynamic_cast<Node*>(claimer);
      by = node ? describe(node) : std::string("a delegate");
      by += " at priority " + std::to_string(h_.director()->getTouchDispatcher()->getPriority(claimer));
    }
    // When the layer itself claimed the touch, the widget it chose says more than the layer's
    // name. It is read before the cancel, while the touch is still down.
    if (claimer == static_cast<TargetedTouchDelegate*>(layer)) by = describe(layer->getTouchTarget());
    h_.touchCancel();
    return ::testing::AssertionFailure() << describe(w) << " at (" << at.x << ", " << at.y << ") is covered: the touch went to "
                                         << by;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult WidgetDriver::tap(const std::string& name) {
  Widget* w = find(name);
  // A widget of that name settles the result even if it cannot be tapped; a menu item is tried
  // only when no widget matches.
  if (w) return tap(w);
  MenuItem* item = nullptr;
  walk(h_.runningScene(), [&](Node* n) {
    // A node with the right name but another type leaves item null, so the search goes on.
    if (!item && n->getName() == name) item = dynamic_cast<MenuItem*>(n);
  });
  if (item) return tap(item);
  return ::testing::AssertionFailure() << "no widget named \"" << name << "\" (nor a menu item) in the running scene";
}

::testing::AssertionResult WidgetDriver::tap(MenuItem* item) {
  // Menu items are not driven through a UI layer, so the checks are made here against the parent
  // menu instead.
  if (!item) return ::testing::AssertionFailure() << "no menu item";
  if (!item->isRunning()) return ::testing::AssertionFailure() << describe(item) << " is not on the stage";
  if (!shown(item)) return ::testing::AssertionFailure() << describe(item) << " is hidden";
  if (!item->isEnabled()) return ::testing::AssertionFailure() << describe(item) << " is disabled";
  auto* menu = dynamic_cast<Menu*>(item->getParent());
  if (!menu) return ::testing::AssertionFailure() << describe(item) << " is not in a menu";
  if (!menu->isEnabled()) return ::testing::AssertionFailure() << describe(item) << ": its menu is disabled";
  const Rect box = item->worldBoundingBox();
  if (box.size.width <= 0 || box.size.height <= 0)
    return ::testing::AssertionFailure() << describe(item) << " has no size on the window";
  const Point at(box.getMidX(), box.getMidY());
  TargetedTouchDelegate* claimer = h_.touchDown(at);
  // The menu claims touches for all its items, so the selected state shows whether this one was
  // hit.
  if (claimer != static_cast<TargetedTouchDelegate*>(menu) || !item->isSelected()) {
    std::string by = "no delegate";
    if (claimer) {
      auto* node = dynamic_cast<Node*>(claimer);
      by = node ? describe(node) : std::string("a delegate");
      by += " at priority " + std::to_string(h_.director()->getTouchDispatcher()->getPriority(claimer));
    }
    if (claimer == static_cast<TargetedTouchDelegate*>(menu)) by = "another item of its menu";
    h_.touchCancel();
    return ::testing::AssertionFailure() << describe(item) << " at (" << at.x << ", " << at.y
                                         << ") is covered: the touch went to " << by;
  }
  h_.touchUp(at);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult WidgetDriver::tap(Widget* w) {
  Point at;
  auto pressed = press(w, at);
  if (!pressed) return pressed;
  h_.touchUp(at);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult WidgetDriver::drag(const std::string& name, const Point& delta, int steps) {
  Widget* w = find(name);
  if (!w) return ::testing::AssertionFailure() << "no widget named \"" << name << "\" in the running scene";
  Point at;
  auto pressed = press(w, at);
  if (!pressed) return pressed;
  steps = steps < 1 ? 1 : steps;
  // Each point is measured from the start, so rounding does not build up: a delta of 80 in 8 steps
  // moves by 10, 20 and so on to 80.
  for (int i = 1; i <= steps; ++i) h_.touchMove(at + delta * (static_cast<float>(i) / static_cast<float>(steps)));
  h_.touchUp(at + delta);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult WidgetDriver::longPress(const std::string& name, double seconds) {
  Widget* w = find(name);
  if (!w) return ::testing::AssertionFailure() << "no widget named \"" << name << "\" in the running scene";
  Point at;
  auto pressed = press(w, at);
  if (!pressed) return pressed;
  // Frames run while the finger is down, so hold timers can fire; 0.5 seconds is 30 frames at the
  // default step. Afterwards only the point is used, not the widget, which a handler may have
  // removed.
  h_.runFor(seconds);
  h_.touchUp(at);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult WidgetDriver::typeInto(const std::string& name, const std::string& text, bool finish) {
  // Edit boxes are matched first, by node name, and go through a touch. A text field is attached
  // to the input method directly, with no touch sent.
  EditBox* box = nullptr;
  walk(h_.runningScene(), [&](Node* n) {
    if (!box && n->getName() == name) box = dynamic_cast<EditBox*>(n);
  });
  if (box) return typeInto(box, text, finish);
  auto* field = dynamic_cast<TextField*>(find(name));
  if (!field) return ::testing::AssertionFailure() << "no edit box or text field named \"" << name << "\"";
  std::string why = whyNotTappable(field);
  if (!why.empty()) return ::testing::AssertionFailure() << why;
  field->attachWithIME();
  field->insertText(text);
  if (finish) field->detachWithIME();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult WidgetDriver::typeInto(EditBox* box, const std::string& text, bool finish) {
  if (!box) return ::testing::AssertionFailure() << "no edit box";
  if (!box->acceptsTouches()) return ::testing::AssertionFailure() << describe(box) << " is hidden, disabled or off the stage";
  Point at = box->convertToWorldSpace(Point(box->getContentSize().width / 2, box->getContentSize().height / 2));
  TargetedTouchDelegate* claimer = h_.touchDown(at);
  // The box must claim the touch itself; otherwise the touch is cancelled and no text is entered.
  if (claimer != box) {
    h_.touchCancel();
    return ::testing::AssertionFailure() << describe(box) << " is covered: the touch went to "
                                         << (claimer ? describe(dynamic_cast<Node*>(claimer)) : std::string("no delegate"));
  }
  // The tap is completed before typing, so the box has handled its touch when the text arrives.
  h_.touchUp(at);
  box->insertText(text);
  if (finish) box->pressReturn();
  return ::testing::AssertionSuccess();
}

std::vector<std::string> WidgetDriver::visibleTexts() const {
  std::vector<std::string> out;
  auto add = [&](const std::string& s) {
    if (!s.empty()) out.push_back(s);
  };
  walk(h_.runningScene(), [&](Node* n) {
    if (!shown(n)) return;
    // The first matching type wins, so a node adds at most one text.
    if (auto* l = dynamic_cast<LabelWidget*>(n)) add(l->getStringValue());
    else if (auto* b = dynamic_cast<Button*>(n)) add(b->getTitleText());
    else if (auto* a = dynamic_cast<AtlasLabel*>(n)) add(a->getStringValue());
    else if (auto* t = dynamic_cast<TextField*>(n)) add(t->getDisplayedText());
    else if (auto* e = dynamic_cast<EditBox*>(n)) add(e->getDisplayedText());
    else if (auto* r = dynamic_cast<RichLabel*>(n)) add(r->getPlainText());
    else if (auto* plain = dynamic_cast<Label*>(n)) {
      // Skips labels that draw an owner's text, which would otherwise be listed twice.
      if (!ownedText(plain)) add(plain->getString());
    } else if (auto* c = dynamic_cast<CharMapLabel*>(n))
      add(c->getString());
  });
  return out;
}

std::vector<std::string> WidgetDriver::visibleButtons() const {
  std::vector<std::string> out;
  walk(h_.runningScene(), [&](Node* n) {
    if (dynamic_cast<Button*>(n) && shown(n)) out.push_back(n->getName());
  });
  return out;
}

const std::vector<ArmaturePlayRecord>& WidgetDriver::armatureMovements() const {
  // The history belongs to ArmatureAnimation, not to this driver, so all drivers read and clear
  // the same records.
  return ArmatureAnimation::getPlayHistory();
}

void WidgetDriver::clearArmatureMovements() { ArmatureAnimation::clearPlayHistory(); }

}  // namespace testing
}  // namespace engine
