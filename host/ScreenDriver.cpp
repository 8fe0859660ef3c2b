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

std::string describe(const engine::Node* n) {
  if (!n) return "nothing";
  std::string s = kindOf(n);
  if (!n->getName().empty()) s += " \"" + n->getName() + "\"";
  return s;
}

engine::UILayer* layerOf(const engine::Node* n) {
  for (engine::Node* p = n->getParent(); p; p = p->getParent())
    if (auto* layer = dynamic_cast<engine::UILayer*>(p)) return layer;
  return nullptr;
}

engine::Point centreOf(engine::Node* n) {
  if (auto* w = dynamic_cast<engine::Widget*>(n)) {
    const engine::Size& s = w->getSize();
    return w->convertToWorldSpace(engine::Point(s.width / 2, s.height / 2));
  }
  engine::Rect r = n->worldBoundingBox();
  return engine::Point(r.getMidX(), r.getMidY());
}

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
  if (!n->isRunning()) return describe(n) + " is not on the stage";
  if (!isShown(n)) return describe(n) + " is hidden";
  if (auto* w = dynamic_cast<engine::Widget*>(n)) {
    if (!w->isTouchEnabled()) return describe(n) + " takes no touches";
    if (!layerOf(n)) return describe(n) + " is not in a UI layer";
    if (!w->containsWorldPoint(centreOf(n))) return describe(n) + " lies outside a clipping view";
  } else if (auto* item = dynamic_cast<engine::MenuItem*>(n)) {
    if (!item->isEnabled()) return describe(n) + " is disabled";
    auto* menu = dynamic_cast<engine::Menu*>(item->getParent());
    if (!menu) return describe(n) + " is not in a menu";
    if (!menu->isEnabled()) return describe(n) + ": its menu is disabled";
  } else if (auto* box = dynamic_cast<engine::EditBox*>(n)) {
    if (!box->acceptsTouches()) return describe(n) + " takes no touches";
  }
  return "";
}

// Did the touch that began reach the target itself?
bool reached(engine::Node* n, engine::TargetedTouchDelegate* claimer, std::string& by) {
  if (auto* w = dynamic_cast<engine::Widget*>(n)) {
    engine::UILayer* layer = layerOf(n);
    if (claimer == static_cast<engine::TargetedTouchDelegate*>(layer)) {
      if (layer->getTouchTarget() == w) return true;
      by = describe(layer->getTouchTarget());
      return false;
    }
  } else if (auto* item = dynamic_cast<engine::MenuItem*>(n)) {
    auto* menu = dynamic_cast<engine::Menu*>(item->getParent());
    if (menu && claimer == static_cast<engine::TargetedTouchDelegate*>(menu) && item->isSelected()) return true;
  } else if (auto* box = dynamic_cast<engine::EditBox*>(n)) {
    if (claimer == static_cast<engine::TargetedTouchDelegate*>(box)) return true;
  }
  if (!claimer) {
    by = "no one";
  } else {
    auto* node = dynamic_cast<engine::Node*>(claimer);
    by = (node ? describe(node) : std::string("a touch handler")) + " at priority " +
         std::to_string(dispatcher()->getPriority(claimer));
  }
  return false;
}

}  // namespace

engine::Node* ScreenDriver::findTarget(engine::Scene* scene, const std::string& key, std::string& why) {
  if (!scene) {
    why = "no screen is running";
    return nullptr;
  }
  std::vector<engine::Node*> byName, byTitle;
  forEachNode(scene, [&](engine::Node* n) {
    if (!isTappableKind(n)) return;
    if (n->getName() == key)
      byName.push_back(n);
    else if (showsTitle(n, key))
      byTitle.push_back(n);
  });
  std::vector<engine::Node*>& found = byName.empty() ? byTitle : byName;
  if (found.empty()) {
    why = "nothing named or titled \"" + key + "\" on the screen";
    return nullptr;
  }
  // The front-most first: later in tree order is drawn later.
  std::string first;
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    std::string r = refusal(*it);
    if (r.empty()) return *it;
    if (first.empty()) first = r;
  }
  why = first;
  return nullptr;
}

std::string ScreenDriver::touchDown(engine::Node* target) {
  engine::RefGuard keep(target);
  engine::Point at = centreOf(target);
  engine::TargetedTouchDelegate* claimer = dispatcher()->beginTouch(kFinger, at);
  std::string by;
  if (!reached(target, claimer, by)) {
    dispatcher()->cancelTouch(kFinger);
    char where[64];
    std::snprintf(where, sizeof(where), " at (%g, %g)", static_cast<double>(at.x), static_cast<double>(at.y));
    return describe(target) + where + " is covered: the touch went to " + by;
  }
  down_ = true;
  downX_ = at.x;
  downY_ = at.y;
  return "";
}

std::string ScreenDriver::pressDown(engine::Scene* scene, const std::string& key) {
  if (down_) return "a finger is already down";
  std::string why;
  engine::Node* target = findTarget(scene, key, why);
  if (!target) return why;
  return touchDown(target);
}

std::string ScreenDriver::release() {
  if (!down_) return "no finger is down";
  down_ = false;
  dispatcher()->endTouch(kFinger, engine::Point(downX_, downY_));
  return "";
}

std::string ScreenDriver::tap(engine::Scene* scene, const std::string& key) {
  std::string why = pressDown(scene, key);
  if (!why.empty()) return why;
  return release();
}

std::string ScreenDriver::type(engine::Scene* scene, const std::string& name, const std::string& text) {
  if (!scene) return "no screen is running";
  engine::EditBox* box = nullptr;
  engine::TextField* field = nullptr;
  forEachNode(scene, [&](engine::Node* n) {
    if (n->getName() != name) return;
    if (auto* b = dynamic_cast<engine::EditBox*>(n)) box = b;
    else if (auto* f = dynamic_cast<engine::TextField*>(n)) field = f;
  });
  if (box) {
    engine::RefGuard keep(box);
    std::string why = tap(scene, name);
    if (!why.empty()) return why;
    if (!box->isEditing()) return describe(box) + " did not start editing";
    // Bounded: one deletion per byte is always enough.
    for (size_t n = box->getText().size(); n > 0 && !box->getText().empty(); --n) box->deleteBackward();
    box->insertText(text);
    box->pressReturn();
    return "";
  }
  if (field) {
    std::string why = refusal(field);
    if (!why.empty()) return why;
    engine::RefGuard keep(field);
    field->attachWithIME();
    for (size_t n = field->getStringValue().size(); n > 0 && !field->getStringValue().empty(); --n)
      field->deleteBackward();
    if (!text.empty()) field->insertText(text);
    field->detachWithIME();
    return "";
  }
  return "no edit box or text field named \"" + name + "\" on the screen";
}

}  // namespace host
