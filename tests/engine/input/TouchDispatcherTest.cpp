/*
 * Sends simulated touches through the dispatcher and compares the phases each layer receives with
 * an expected journal. Layers register when touch is enabled, and they are asked by priority,
 * lower numbers first, with layers nested inside another asked before it. A layer that claims a
 * touch gets its later phases, and if it also swallows the touch, those further down are not
 * asked. The remaining tests change layers during dispatch, delete one from its own handler, and
 * check delegates that do not claim.
 */
#include "engine/input/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Point;
using engine::testing::Harness;
using Journal = std::vector<std::string>;

// A layer that records its touch phases and claims according to `claims`.
struct TouchLayer : engine::Layer {
  static int alive;
  TouchLayer() { ++alive; }
  ~TouchLayer() override { --alive; }
  // The returned layer belongs to the autorelease pool, so the caller has to add it to a parent
  // before the pool drains. Touch is enabled last, once the priority and the swallowing flag are
  // set.
  static TouchLayer* make(Journal* j, const std::string& name, int priority, bool claims, bool swallows = true) {
    auto* l = engine::createAutoreleased<TouchLayer>();
    l->journal = j;
    l->setName(name);
    l->claims = claims;
    l->setTouchPriority(priority);
    l->setSwallowsTouches(swallows);
    l->setTouchEnabled(true);
    return l;
  }
  bool onTouchBegan(engine::Touch*) override {
    journal->push_back(getName() + ".began");
    // The hook may remove this layer from its parent, and the next line still reads a member, so
    // the dispatcher has to keep the layer alive until the handler returns.
    if (onBegan) onBegan();
    return claims;
  }
  void onTouchMoved(engine::Touch*) override { journal->push_back(getName() + ".moved"); }
  void onTouchEnded(engine::Touch*) override { journal->push_back(getName() + ".ended"); }
  void onTouchCancelled(engine::Touch*) override { journal->push_back(getName() + ".cancelled"); }
  Journal* journal = nullptr;
  bool claims = false;
  std::function<void()> onBegan;
};
int TouchLayer::alive = 0;

struct Touches : ::testing::Test {
  // Declared before the harness and so destroyed after it, because the layers hold a pointer to
  // this journal.
  Journal j;
  Harness h;
  engine::Scene* scene = nullptr;
  void SetUp() override {
    scene = engine::Scene::create();
    h.start(scene);
  }
  TouchLayer* add(const std::string& name, int priority, bool claims, bool swallows = true) {
    auto* l = TouchLayer::make(&j, name, priority, claims, swallows);
    scene->addChild(l);
    return l;
  }
};

TEST_F(Touches, LowerPriorityFirstTiesInRegistrationOrderClaimSwallows) {
  struct Case {
    const char* what;
    std::vector<std::tuple<std::string, int, bool, bool>> layers;  // name, priority, claims, swallows
    Journal expected;
  };
  // A tap is a touch down followed by an up, so a claiming layer shows "began" and "ended" while a
  // declining one shows "began" alone.
  const Case cases[] = {
      {"priority decides", {{"a", 0, false, true}, {"b", -128, false, true}, {"c", -230, false, true}},
       {"c.began", "b.began", "a.began"}},
      {"ties: first registered first", {{"first", -128, false, true}, {"second", -128, false, true}},
       {"first.began", "second.began"}},
      {"a swallowing claim stops the touch", {{"modal", -180, true, true}, {"below", 0, true, true}},
       {"modal.began", "modal.ended"}},
      {"a claim without swallowing lets it through",
       {{"peek", -180, true, false}, {"below", 0, true, true}},
       {"peek.began", "below.began", "peek.ended", "below.ended"}},
  };
  for (const Case& c : cases) {
    // Layers of the previous case must be gone, or they would be asked about this tap as well.
    scene->removeAllChildren();
    j.clear();
    for (auto& [name, priority, claims, swallows] : c.layers) add(name, priority, claims, swallows);
    h.tap(Point(10, 10));
    EXPECT_EQ(j, c.expected) << c.what;
  }
}

TEST_F(Touches, DelegatesInsideALayerAreAskedBeforeIt) {
  // A dialog at -230 that claims everything, with its content at 0 inside it (and a menu inside the
  // content), a layer elsewhere at -300, and the screen below at 0.
  add("first", -300, false);
  auto* dialog = add("dialog", -230, true);
  add("screen", 0, true);
  auto* content = TouchLayer::make(&j, "content", 0, false);
  dialog->addChild(content);
  auto* menu = TouchLayer::make(&j, "menu", 5, false);
  content->addChild(menu);

  EXPECT_EQ(h.tap(Point(10, 10)), dialog) << "what the content declines stays with the dialog";
  // The menu has priority 5 and the content 0, yet both come before the dialog at -230 and the
  // menu comes first. Nesting outranks the numbers: the whole group is asked at the dialog's
  // place, innermost layer first.
  EXPECT_EQ(j, (Journal{"first.began", "menu.began", "content.began", "dialog.began", "dialog.ended"}));

  j.clear();
  content->claims = true;
  EXPECT_EQ(h.tap(Point(10, 10)), content);
  EXPECT_EQ(j, (Journal{"first.began", "menu.began", "content.began", "content.ended"}));

  // A tie: the dialog was registered before its content, which still comes first.
  j.clear();
  content->claims = false;
  menu->claims = true;
  // Dialog, screen and content now share priority 0. The menu, at 5, is still asked before the
  // screen, because it goes with the dialog, which was registered ahead of the screen.
  dialog->setTouchPriority(0);
  EXPECT_EQ(h.tap(Point(10, 10)), menu);
  EXPECT_EQ(j, (Journal{"first.began", "menu.began", "menu.ended"}));
}

TEST_F(Touches, MovesAndEndsGoOnlyToTheClaimer) {
  add("top", -10, false);
  auto* claimer = add("claimer", 0, true);
  add("bottom", 10, true);
  EXPECT_EQ(h.touchDown(Point(1, 1)), claimer);
  h.touchMove(Point(5, 5));
  h.touchUp(Point(5, 5));
  // "top" declined and hears nothing after "began"; "bottom" is not asked at all, because the
  // claim swallowed the touch.
  EXPECT_EQ(j, (Journal{"top.began", "claimer.began", "claimer.moved", "claimer.ended"}));
  j.clear();
  h.touchDown(Point(1, 1));
  // A cancelled touch ends with "cancelled" in place of "ended".
  h.touchCancel();
  EXPECT_EQ(j, (Journal{"top.began", "claimer.began", "claimer.cancelled"}));
}

TEST_F(Touches, ChangesDuringDispatchApplyFromTheNextTouch) {
  auto* first = add("first", 0, false);
  auto* second = add("second", 1, false);
  TouchLayer* late = nullptr;
  first->onBegan = [&] {
    second->setTouchEnabled(false);  // removed: not called again, even for this touch
    // The hook runs again on the second tap, and this guard keeps it from adding another layer.
    if (!late) {
      late = TouchLayer::make(&j, "late", -5, false);  // added: asked from the next touch
      scene->addChild(late);
    }
  };
  h.tap(Point(1, 1));
  EXPECT_EQ(j, (Journal{"first.began"}));
  j.clear();
  h.tap(Point(1, 1));
  // The new layer has priority -5 and so comes before "first" at 0; "second" stays disabled.
  EXPECT_EQ(j, (Journal{"late.began", "first.began"}));
}

TEST_F(Touches, AHandlerMayDeleteItsOwnNode) {
  add("below", 0, true);
  auto* toast = add("toast", -130, true);
  toast->onBegan = [&] { toast->removeFromParent(); };  // its last reference goes
  h.runFrames(1);  // drain the creation reference: only the parent holds it
  h.touchDown(Point(1, 1));
  EXPECT_EQ(j, (Journal{"toast.began"})) << "its claim still swallows the touch";
  EXPECT_EQ(TouchLayer::alive, 1) << "released once it is no longer registered (the layer below stays)";
  h.touchUp(Point(1, 1));  // the claimer is gone: the end is dropped
  EXPECT_EQ(j, (Journal{"toast.began"}));
}

TEST_F(Touches, ReRegisteringUpdatesPriorityAndHiddenLayersAreSkipped) {
  auto* alert = add("alert", -501, false);
  add("other", -500, false);
  auto* d = h.director()->getTouchDispatcher();
  // Registering again replaces the priority and adds no entry. At -400 the alert now comes after
  // "other" at -500.
  d->addTargetedDelegate(alert, -400, true);  // the same delegate again
  EXPECT_EQ(d->getTargetedCount(), 2u);
  h.tap(Point(1, 1));
  EXPECT_EQ(j, (Journal{"other.began", "alert.began"}));

  j.clear();
  // A hidden layer is passed over without losing its registration, so showing it again is enough
  // to bring it back.
  alert->setVisible(false);
  h.tap(Point(1, 1));
  EXPECT_EQ(j, (Journal{"other.began"}));

  j.clear();
  alert->setVisible(true);
  // A new priority also reorders a layer that is already registered: -600 puts it ahead of -500.
  alert->setTouchPriority(-600);
  h.tap(Point(1, 1));
  EXPECT_EQ(j, (Journal{"alert.began", "other.began"}));
}

TEST_F(Touches, StandardDelegatesGetWhatNobodySwallowed) {
  // Counts the touches it is handed. It cannot claim one, so it shows whether a touch got past the
  // claiming layers.
  struct Everything : engine::StandardTouchDelegate {
    int began = 0;
    void onTouchesBegan(const std::vector<engine::Touch*>& t) override { began += static_cast<int>(t.size()); }
  } all;
  auto* d = h.director()->getTouchDispatcher();
  d->addStandardDelegate(&all, 0);
  auto* modal = add("modal", 0, false);
  // The layer declines at first, so the touch reaches the standard delegate; once it claims, the
  // count stays at 1.
  h.tap(Point(1, 1));
  EXPECT_EQ(all.began, 1);
  modal->claims = true;
  h.tap(Point(1, 1));
  EXPECT_EQ(all.began, 1);
  // The delegate is a local object, so it must be unregistered before it goes out of scope, while
  // the dispatcher still exists.
  d->removeDelegate(&all);
}

}  // namespace
