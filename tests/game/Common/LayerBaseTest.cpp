/*
 * Builds layers from small layout files in a temporary resource folder and checks what LayerBase
 * does with them on a running scene. A layout goes from file to widget tree, MapPush and
 * MapRelease bind member functions to a widget by its name, and a harness tap then runs them,
 * which the counters of CountingLayer show. Other tests cover switching visibility, the reference
 * the retain flag leaves, and a UIModalLayer that takes touches before the layers below it. The
 * scene must be started before the taps, and the layout files written before a layer is built from
 * them.
 */
#include "game/Common/LayerBase.h"

#include <gtest/gtest.h>

#include "engine/scene/PictureManifest.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "game/Common/UIModalLayer.h"
#include "tests/support/TempFolders.h"

namespace {

// The taps below aim at (100, 100), the button's position here, so moving the button means moving
// those taps too.
const char* kLayout = R"({"version": 1, "root": {"type": "Panel", "name": "root", "size": [400, 300],
  "children": [{"type": "Button", "name": "btn_ok", "normal": "Btn.png", "position": [100, 100]}]}})";

// A layer that counts the phases bound to it.
class CountingLayer : public LayerBase {
 public:
  using LayerBase::LayerBase;
  void OnPush(engine::Ref*) { ++pushes; }
  void OnRelease(engine::Ref*) { ++releases; }
  int pushes = 0, releases = 0;
};

// Members are destroyed in reverse order, so the harness goes before the folders that hold the
// layout files.
class LayerBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PictureManifest::instance().add("Btn.png", engine::Size(80, 40));
    folders_.writeResource("res/CH_Test.json.ljs", kLayout);
    folders_.writeResource("res/CH_Broken.json.ljs", "{not json");
    scene_ = engine::Scene::create();
    harness_.start(scene_);
  }
  tests::TempFolders folders_;
  engine::testing::Harness harness_;
  engine::Scene* scene_ = nullptr;
};

TEST_F(LayerBaseTest, LayersWithoutAUsableLayoutAreEmpty) {
  // The cast gives the null entry the type const char*; a bare nullptr beside string literals
  // would leave the list without one common element type.
  for (const char* file : {static_cast<const char*>(nullptr), "res/CH_Broken.json.ljs", "res/CH_Missing.json.ljs"}) {
    SCOPED_TRACE(file ? file : "null");
    auto* layer = new CountingLayer(file);
    scene_->addChild(layer);
    EXPECT_EQ(layer->get_base_layout(), nullptr);
    EXPECT_TRUE(layer->GetVisible());
    EXPECT_EQ(layer->getContentSize().width, 0);
    EXPECT_EQ(layer->getContentSize().height, 0);
    EXPECT_EQ(layer->GetUIWidget("btn_ok"), nullptr);
    // Binding reports a missing widget by returning false, both with the default target and with
    // an explicit one.
    EXPECT_FALSE(layer->MapPush("btn_ok", widget_selector(CountingLayer::OnPush)));
    EXPECT_FALSE(layer->MapRelease("btn_ok", widget_selector(CountingLayer::OnRelease), layer));
    // Taking the layer off again lets the next file start on a scene without the previous layer.
    layer->removeFromParent();
  }
}

TEST_F(LayerBaseTest, LoadsTheLayoutAndBindsPhasesByName) {
  auto* layer = new CountingLayer("res/CH_Test.json.ljs");
  scene_->addChild(layer);
  ASSERT_NE(layer->get_base_layout(), nullptr);
  EXPECT_EQ(layer->getContentSize().width, 400);
  EXPECT_EQ(layer->getContentSize().height, 300);
  engine::Widget* ok = layer->GetUIWidget("btn_ok");
  ASSERT_NE(ok, nullptr);

  // A failed binding must leave the other widgets alone, which the next check reads from btn_ok
  // before anything is bound to it.
  EXPECT_FALSE(layer->MapPush("btn_absent", widget_selector(CountingLayer::OnPush)));
  EXPECT_FALSE(ok->hasPhaseListener(engine::TouchEventType::Began));
  EXPECT_TRUE(layer->MapPush("btn_ok", widget_selector(CountingLayer::OnPush)));
  EXPECT_TRUE(layer->MapRelease("btn_ok", widget_selector(CountingLayer::OnRelease)));

  // One tap is a press and a release, so it raises both counters to 1. No target was passed above,
  // so the layer itself receives both calls.
  harness_.tap(engine::Point(100, 100));
  EXPECT_EQ(layer->pushes, 1);
  EXPECT_EQ(layer->releases, 1);
}

TEST_F(LayerBaseTest, ReleaseCanGoToAnotherTarget) {
  auto* layer = new CountingLayer("res/CH_Test.json.ljs");
  auto* other = new CountingLayer(nullptr);
  scene_->addChild(layer);
  scene_->addChild(other);
  // The third argument replaces the layer as receiver: after one tap the count is 0 on the owner
  // of the button and 1 on the other layer, which has no layout itself.
  ASSERT_TRUE(layer->MapRelease("btn_ok", widget_selector(CountingLayer::OnRelease), other));
  harness_.tap(engine::Point(100, 100));
  EXPECT_EQ(layer->releases, 0);
  EXPECT_EQ(other->releases, 1);
}

TEST_F(LayerBaseTest, SetVisibleChangesVisibilityAndTouchOnlyOnAChange) {
  auto* layer = new CountingLayer("res/CH_Test.json.ljs");
  scene_->addChild(layer);
  // Touch is switched off by hand so that a SetVisible call that does nothing can be told from one
  // that switches touch on again.
  layer->setTouchEnabled(false);
  layer->SetVisible(true);  // already visible: touch enabling stays as it was
  EXPECT_FALSE(layer->isTouchEnabled());

  // Hiding and then showing are two real changes, and the second one enables touch although it had
  // been switched off by hand before.
  layer->SetVisible(false);
  EXPECT_FALSE(layer->GetVisible());
  EXPECT_FALSE(layer->isVisible());
  layer->SetVisible(true);
  EXPECT_TRUE(layer->isVisible());
  EXPECT_TRUE(layer->isTouchEnabled());
}

TEST_F(LayerBaseTest, RetainFlagKeepsTheLayerPastItsParent) {
  auto* kept = new CountingLayer(nullptr, true);
  scene_->addChild(kept);
  kept->removeFromParent();
  harness_.runFrames(1);  // the automatic release is drained
  EXPECT_EQ(kept->getReferenceCount(), 1u);
  // The one reference left comes from the retain flag and belongs to the test, which has to give
  // it back.
  kept->release();
}

TEST_F(LayerBaseTest, ModalLayerClaimsEveryTouchAboveLowerLayers) {
  auto* below = new CountingLayer("res/CH_Test.json.ljs");
  scene_->addChild(below);
  below->MapPush("btn_ok", widget_selector(CountingLayer::OnPush));
  UIModalLayer* modal = UIModalLayer::create();
  ASSERT_NE(modal, nullptr);
  EXPECT_EQ(modal->getTouchPriority(), -180);
  scene_->addChild(modal, 99);

  // The tap returns whoever claimed the touch, so comparing it with the modal layer shows who took
  // it, not just that the button stayed quiet.
  EXPECT_EQ(harness_.tap(engine::Point(100, 100)), modal);  // over the button below
  EXPECT_EQ(harness_.tap(engine::Point(600, 900)), modal);  // where nothing is
  EXPECT_EQ(below->pushes, 0);

  // With the modal layer gone the same tap reaches the button, which proves that the zero above
  // was not caused by a broken binding.
  modal->removeFromParent();
  harness_.tap(engine::Point(100, 100));
  EXPECT_EQ(below->pushes, 1);
}

}  // namespace
