/*
 * Finds one node of the running scene by name, title or number and works it with a single
 * simulated finger or with typed text. A lookup reads the scene afresh, gathers the matching
 * controls, narrows them by the pick and turns down a node that is hidden, disabled or clipped
 * before a touch is sent. Once a touch on a named target has begun, whoever claimed it is compared
 * with that target, and a mismatch cancels it. Press, move and release share the finger's state
 * and position, so moving or releasing needs an earlier press that succeeded.
 */
#include "host/ScreenDriver.h"

#include <cstdio>
#include <vector>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"
#include "host/ScreenReader.h"

namespace host {

namespace {

engine::TouchDispatcher* dispatcher() { return engine::Director::getInstance()->getTouchDispatcher(); }

// Gives the kind and, if there is one, the quoted name, such as Button "btn_close". Null is
// accepted because a layer's touch target can be null when reached() reports it.
std::string describe(const engine::Node* n) {
  if (!n) return "nothing";
  std::string s = kindOf(n);
  if (!n->getName().empty()) s += " \"" + n->getName() + "\"";
  return s;
}

// Starts at the parent, so a UI layer is not its own layer. refusal() turns a null result into a
// reason, and reached() compares the layer with the claimer of the touch.
engine::UILayer* layerOf(const engine::Node* n) {
  for (engine::Node* p = n->getParent(); p; p = p->getParent())
    if (auto* layer = dynamic_cast<engine::UILayer*>(p)) return layer;
  return nullptr;
}

// A widget's centre is half its own size mapped into the world: a 200x80 widget converts its local
// point (100, 40). Other nodes use the middle of their world bounding box.
engine::Point centreOf(engine::Node* n) {
  if (auto* w = dynamic_cast<engine::Widget*>(n)) {
    const engine::Size& s = w->getSize();
    return w->convertToWorldSpace(engine::Point(s.width / 2, s.height / 2));
  }
  engine::Rect r = n->worldBoundingBox();
  return engine::Point(r.getMidX(), r.getMidY());
}

// A button is compared by its own title alone, while a menu item matches if one of the labels
// beneath it holds exactly this text.
bool showsTitle(engine::Node* n, const std::string& title) {
  if (auto* b = dynamic_cast<engine::Button*>(n)) return b->getTitleText() == title;
  if (!dynamic_cast<engine::MenuItem*>(n)) return false;
  bool found = false;
  forEachNode(n, [&](engine::Node* c) {
    auto* l = dynamic_cast<engine::Label*>(c);
    if (l && l->getString() == title) found = true;
  });
  return found;
}

bool isTappableKind(engine::Node* n) {
  return dynamic_cast<engine::Widget*>(n) || dynamic_cast<engine::MenuItem*>(n) || dynamic_cast<engine::EditBox*>(n);
}

// Why a touch at the target's centre would not reach it, judged before touching ("" when it may).
std::string refusal(engine::Node* n) {
  // The order of the checks decides which reason is reported: a hidden widget that also takes no
  // touches is called hidden.
  if (!n->isRunning()) return describe(n) + " is not on the stage";
  if (!isShown(n)) return describe(n) + " is hidden";
  if (auto* w = dynamic_cast<engine::Widget*>(n)) {
    if (!w->coversArea()) return describe(n) + " has no size on the window";
    if (!w->isTouchEnabled()) return describe(n) + " takes no touches";
    // Widgets get their touches through the UI layer above them, and reached() looks for that
    // layer as the claimer.
    if (!layerOf(n)) return describe(n) + " is not in a UI layer";
    // A list row scrolled out of its clipping view is still shown by the visibility test, so the
    // centre point itself is tested too.
    if (!w->containsWorldPoint(centreOf(n))) return describe(n) + " lies outside a clipping view";
  } else if (auto* item = dynamic_cast<engine::MenuItem*>(n)) {
    if (!item->isEnabled()) return describe(n) + " is disabled";
    // The menu claims the touch on behalf of its items, so its state matters as much as the item's
    // own.
    auto* menu = dynamic_cast<engine::Menu*>(item->getParent());
    if (!menu) return describe(n) + " is not in a menu";
    if (!menu->isEnabled()) return describe(n) + ": its menu is disabled";
  } else if (auto* box = dynamic_cast<engine::EditBox*>(n)) {
    if (!box->acceptsTouches()) return describe(n) + " takes no touches";
  }
  // Being covered by another node cannot be told here; it shows only in who claims the touch,
  // which touchDown() checks.
  return "";
}

bool isInside(const engine::Node* n, const engine::Node* ancestor) {
  for (const engine::Node* p = n; p; p = p->getParent())
    if (p == ancestor) return true;
  return false;
}

// Did the touch that began reach the target itself (or, with `insideCounts`, a widget inside it)?
bool reached(engine::Node* n, engine::TargetedTouchDelegate* claimer, std::string& by, bool insideCounts) {
  // The claimer is the whole UI layer, which says little by itself; the layer's touch target tells
  // which widget was hit.
  if (auto* w = dynamic_cast<engine::Widget*>(n)) {
    engine::UILayer* layer = layerOf(n);
    if (claimer == static_cast<engine::TargetedTouchDelegate*>(layer)) {
      if (layer->getTouchTarget() == w) return true;
      // A press on a list normally lands on a row inside it. That counts for a drag, but for a
      // plain press it would mean something else was hit.
      if (insideCounts && isInside(layer->getTouchTarget(), w)) return true;
      by = describe(layer->getTouchTarget());
      return false;
    }
  } else if (auto* item = dynamic_cast<engine::MenuItem*>(n)) {
    // One menu claims for all its items, so the selected state is what singles out this item.
    auto* menu = dynamic_cast<engine::Menu*>(item->getParent());
    if (menu && claimer == static_cast<engine::TargetedTouchDelegate*>(menu) && item->isSelected()) return true;
  } else if (auto* box = dynamic_cast<engine::EditBox*>(n)) {
    if (claimer == static_cast<engine::TargetedTouchDelegate*>(box)) return true;
  }
  if (!claimer) {
    by = "no one";
  } else {
    // A delegate need not be a node, in which case it has no name to give; its priority still
    // helps to find it.
    auto* node = dynamic_cast<engine::Node*>(claimer);
    by = (node ? describe(node) : std::string("a touch handler")) + " at priority " +
         std::to_string(dispatcher()->getPriority(claimer));
  }
  return false;
}

}  // namespace

namespace {

// At most five digits pass, so the later std::stoul cannot overflow. Zero passes too and is turned
// down by the range check in findTarget().
bool isNumber(const std::string& s) {
  return !s.empty() && s.size() < 6 && s.find_first_not_of("0123456789") == std::string::npos;
}

// How far up from `n` (0: itself) the nearest node lies that is named `text` (a row named after its
// thing) or whose shown texts hold it, within the part's root; -1 when none does.
int distanceToText(engine::Node* n, engine::Node* root, const std::string& text) {
  // Example: a button and the label "Daily" share a row. From that button the row is reached at
  // distance 1, whereas a button in the next row finds the text only at the list, distance 2, so
  // the first one is nearer.
  int d = 0;
  for (engine::Node* a = n; a; a = a->getParent(), ++d) {
    // The node's own name is left out, as it is the key that was searched for; the texts it shows
    // do count at distance 0.
    if (a != n && a->getName() == text) return d;
    for (const std::string& t : textsUnder(a))
      if (t == text) return d;
    // Climbing past the root of a pop-up would match texts of the screen behind it.
    if (a == root) break;
  }
  return -1;
}

std::string listing(const std::vector<ScreenControl>& controls, bool fieldsOnly) {
  std::string out;
  size_t shown = 0;
  for (const ScreenControl& c : controls) {
    if (fieldsOnly && !c.field) continue;
    // The list ends after 40 entries, so an error message on a crowded screen stays readable.
    if (++shown > 40) {
      out += " ...";
      break;
    }
    out += " " + c.label();
  }
  return out.empty() ? " none" : out;
}

}  // namespace

engine::Node* ScreenDriver::findTarget(engine::Scene* scene, const std::string& key, const std::string& pick,
                                       bool fieldsOnly, std::string& why, std::string& touched) {
  if (!scene) {
    why = "no screen is running";
    return nullptr;
  }
  // The view is read anew for each lookup, because its node pointers describe the tree only as it
  // is at this moment.
  const ScreenView view = readScreen(scene);
  const std::vector<ScreenControl> all = view.controls();
  auto named = [&](const std::string& name) {
    std::vector<ScreenControl> out;
    for (const ScreenControl& c : all)
      if (c.name == name && (!fieldsOnly || c.field)) out.push_back(c);
    return out;
  };
  std::string name = key, index = isNumber(pick) ? pick : std::string();
  std::vector<ScreenControl> found = named(name);
  // "btn_get#2" as the screen lists it.
  size_t hash = key.rfind('#');
  // The full key was tried first, so a control whose name really ends in "#2" wins. Otherwise
  // "btn_get#2" splits into the name "btn_get" and the index "2", and a further pick would
  // contradict it.
  if (found.empty() && hash != std::string::npos && hash > 0 && isNumber(key.substr(hash + 1))) {
    name = key.substr(0, hash);
    found = named(name);
    if (!found.empty()) {
      if (!index.empty() || (!pick.empty())) {
        why = "\"" + key + "\" already names one; give no pick after it";
        return nullptr;
      }
      index = key.substr(hash + 1);
    }
  }
  // Titles are a fallback: a control named like the key hides those that merely show it as their
  // title. Fields have no title and are skipped.
  if (found.empty() && !fieldsOnly) {
    for (const ScreenControl& c : all)
      if (!c.field && showsTitle(c.node, key)) found.push_back(c);
  }
  if (found.empty()) {
    // Not listed: a hidden or covered one says why; a shown widget that nothing answers may still
    // be touched.
    engine::Node* unlisted = nullptr;
    std::string first;
    // forEachNode() cannot stop early, so once a node is found the rest of the walk does nothing.
    // Only the first refusal is kept for the message.
    forEachNode(scene, [&](engine::Node* n) {
      if (unlisted || n->getName() != key || !isTappableKind(n)) return;
      if (fieldsOnly && !dynamic_cast<engine::EditBox*>(n) && !dynamic_cast<engine::TextField*>(n)) return;
      std::string r = refusal(n);
      if (r.empty())
        unlisted = n;
      else if (first.empty())
        first = r;
    });
    if (unlisted) {
      touched = key;
      return unlisted;
    }
    why = !first.empty() ? first
                         : std::string(fieldsOnly ? "no field named \"" : "nothing named or titled \"") + key +
                               "\" on the screen (" + (fieldsOnly ? "fields:" : "controls:") + listing(all, fieldsOnly) +
                               ")";
    return nullptr;
  }
  // Even an explicitly picked control must pass refusal(). The label is extended by the pop-up's
  // title when the control is not on the screen part, which is part 0.
  auto chosen = [&](const ScreenControl& c) -> engine::Node* {
    std::string r = refusal(c.node);
    if (!r.empty()) {
      why = r;
      return nullptr;
    }
    touched = c.label();
    if (c.part > 0) touched += " in pop-up " + view.part(c.part).title;
    return c.node;
  };
  if (!index.empty()) {
    const size_t n = static_cast<size_t>(std::stoul(index));
    // Picks count from 1: with three matches, 2 takes found[1], while 0 and 4 are answered with
    // the number of controls there are.
    if (n < 1 || n > found.size()) {
      why = "there " + std::string(found.size() == 1 ? "is 1 control" : "are " + std::to_string(found.size()) + " controls") +
            " named or titled \"" + name + "\", no number " + index;
      return nullptr;
    }
    return chosen(found[n - 1]);
  }
  if (!pick.empty()) {
    // The one the text is shown nearest to; a tie goes to the topmost.
    int best = -1;
    const ScreenControl* nearest = nullptr;
    // Going backwards visits the front-most part first, and an equal distance does not replace the
    // earlier find, so the last listed wins within a part.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
      int d = distanceToText(it->node, view.part(it->part).root, pick);
      if (d >= 0 && (best < 0 || d < best || (d == best && it->part > nearest->part))) {
        best = d;
        nearest = &*it;
      }
    }
    if (!nearest) {
      why = "no \"" + name + "\" has the text \"" + pick + "\" beside it";
      return nullptr;
    }
    return chosen(*nearest);
  }
  // The topmost: the front-most part first, in it the first that a touch may reach.
  std::string first;
  // Parts run from back to front, hence the countdown. The test decrements an unsigned p, so the
  // body sees partCount() - 1 down to 0.
  for (size_t p = view.partCount(); p-- > 0;) {
    for (const ScreenControl& c : found) {
      if (c.part != p) continue;
      std::string r = refusal(c.node);
      if (r.empty()) return chosen(c);
      if (first.empty()) first = r;
    }
  }
  why = first;
  return nullptr;
}

std::string ScreenDriver::touchDown(engine::Node* target, bool insideCounts) {
  // The touch may run handlers that take the target off the scene, while reached() and describe()
  // still read it afterwards.
  engine::RefGuard keep(target);
  engine::Point at = centreOf(target);
  engine::TargetedTouchDelegate* claimer = dispatcher()->beginTouch(kFinger, at);
  std::string by;
  if (!reached(target, claimer, by, insideCounts)) {
    // Whoever took the touch gets a cancel instead of an end, so a tap that missed does not press
    // the covering control.
    dispatcher()->cancelTouch(kFinger);
    char where[64];
    std::snprintf(where, sizeof(where), " at (%g, %g)", static_cast<double>(at.x), static_cast<double>(at.y));
    return describe(target) + where + " is covered: the touch went to " + by;
  }
  // Set only once the target was reached; after a refused touch the finger counts as up and a new
  // press is allowed.
  down_ = true;
  atX_ = downX_ = at.x;
  atY_ = downY_ = at.y;
  return "";
}

std::string ScreenDriver::pressDown(engine::Scene* scene, const std::string& key, const std::string& pick,
                                   std::string* touched) {
  if (down_) return "a finger is already down";
  std::string why, what;
  engine::Node* target = findTarget(scene, key, pick, false, why, what);
  if (!target) return why;
  why = touchDown(target);
  if (why.empty() && touched) *touched = what;
  return why;
}

std::string ScreenDriver::pressDownToDrag(engine::Scene* scene, const std::string& name, std::string* touched) {
  if (down_) return "a finger is already down";
  std::string why, what;
  engine::Node* target = findTarget(scene, name, "", false, why, what);
  if (!target) return why;
  // reached() applies the looser rule for inner nodes to widgets only, so other kinds are turned
  // down before touching.
  if (!dynamic_cast<engine::Widget*>(target)) return describe(target) + " is no widget to drag";
  why = touchDown(target, true);
  if (why.empty() && touched) *touched = what;
  return why;
}

std::string ScreenDriver::touchAt(float x, float y, std::string* touched) {
  if (down_) return "a finger is already down";
  const engine::Point at(x, y);
  engine::TargetedTouchDelegate* claimer = dispatcher()->beginTouch(kFinger, at);
  std::string what = "no one";
  if (auto* layer = dynamic_cast<engine::UILayer*>(claimer)) {
    engine::RefGuard keep(layer);
    // Read before the touch ends, since ending it may run handlers that change the layer or its
    // target.
    what = layer->getTouchTarget() ? describe(layer->getTouchTarget()) : describe(layer);
  } else if (claimer) {
    auto* node = dynamic_cast<engine::Node*>(claimer);
    what = node ? describe(node) : std::string("a touch handler");
  }
  dispatcher()->endTouch(kFinger, at);
  if (touched) *touched = what;
  return "";
}

std::string ScreenDriver::release() {
  if (!down_) return "no finger is down";
  // Cleared before the dispatcher runs the handlers, so the finger already counts as up while they
  // act on the release.
  down_ = false;
  dispatcher()->endTouch(kFinger, engine::Point(atX_, atY_));
  return "";
}

std::string ScreenDriver::moveBy(float dx, float dy) {
  if (!down_) return "no finger is down";
  // Offsets add up: from (320, 480), two moves by (0, -20) leave the finger at (320, 440), where
  // release() then lifts it.
  atX_ += dx;
  atY_ += dy;
  dispatcher()->moveTouch(kFinger, engine::Point(atX_, atY_));
  return "";
}

// Down and up happen within this call, with no frame between them. A failed press leaves nothing
// to release.
std::string ScreenDriver::tap(engine::Scene* scene, const std::string& key, const std::string& pick,
                              std::string* touched) {
  std::string why = pressDown(scene, key, pick, touched);
  if (!why.empty()) return why;
  return release();
}

std::string ScreenDriver::type(engine::Scene* scene, const std::string& name, const std::string& text,
                               std::string* done) {
  std::string why, what;
  engine::Node* target = findTarget(scene, name, "", true, why, what);
  if (!target) return why;
  // The text is read back from the field: if "12ab" leaves "12" in it, both are reported. A
  // password is given by its length alone, and a difference from the typed text is not mentioned.
  auto report = [&](const std::string& held, bool secret) {
    if (!done) return;
    *done = "typed into " + (target->getName().empty() ? describe(target) : target->getName()) + ": ";
    *done += secret ? std::to_string(held.size()) + " characters, not shown" : "\"" + held + "\"";
    if (!secret && held != text) *done += " (the field kept that of \"" + text + "\")";
  };
  if (auto* box = dynamic_cast<engine::EditBox*>(target)) {
    engine::RefGuard keep(box);
    // An edit box must be opened by a real touch, so a covered one fails here; the text field
    // below is attached to the keyboard directly, without a touch.
    why = touchDown(box);
    if (!why.empty()) return why;
    release();
    if (!box->isEditing()) return describe(box) + " did not start editing";
    // Bounded: one deletion per byte is always enough.
    for (size_t n = box->getText().size(); n > 0 && !box->getText().empty(); --n) box->deleteBackward();
    box->insertText(text);
    box->pressReturn();
    report(box->getText(), box->getInputFlag() == engine::EditBoxInputFlag::Password);
    return "";
  }
  if (auto* field = dynamic_cast<engine::TextField*>(target)) {
    engine::RefGuard keep(field);
    field->attachWithIME();
    for (size_t n = field->getStringValue().size(); n > 0 && !field->getStringValue().empty(); --n)
      field->deleteBackward();
    if (!text.empty()) field->insertText(text);
    field->detachWithIME();
    report(field->getStringValue(), field->isPasswordEnabled());
    return "";
  }
  return "\"" + name + "\" is no edit box or text field";
}

}  // namespace host
