/*
 * Drives the alerts by taps on a 640 x 1136 window and checks what reaches the target, which sound
 * plays and whether the alert is gone. The fixture puts an alert layer on the scene and registers
 * it with kiro::Alert, whose static functions then tell if an alert is showing. Taps land outside
 * the background, on an empty part of it, or on the OK button. The last test starts without a
 * registered layer and follows the recharge alert to the shop it opens.
 */
#include "game/Common/Alert.h"

#include "core/Common/GameReset.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "game/Common/AlertTrueOrCancel.h"
#include "game/SLayer/AlertRecharge.h"
#include "game/SLayer/CRechargeLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "tests/game/Dialogs/DialogFixture.h"

namespace {

// Deriving from Ref lets an alert hold a counted reference to its target, which the plain alert
// test measures.
class Answers : public engine::Ref {
 public:
  void onOk() { ++ok; }
  void onCancel() { ++cancel; }
  int ok = 0, cancel = 0;
};

// A target that outlives every alert of the test (they go with the harness).
Answers& freshAnswers() {
  static Answers* answers = [] {
    auto* a = new Answers;
    a->setStaticInstance();
    return a;
  }();
  // The same object serves several tests, so its counters go back to zero at every request.
  answers->ok = answers->cancel = 0;
  return *answers;
}

class AlertTest : public DialogFixture {
 protected:
  void SetUp() override {
    // The base SetUp has to come first, because it creates the scene and the folder contents used
    // below.
    DialogFixture::SetUp();
    // One byte is enough for these files: the tests compare the names of the effects and not their
    // sound.
    folders_.writeResource("music/menuSelect.mp3", "x");
    folders_.writeResource("music/coin.mp3", "x");
    layer_ = engine::Layer::create();
    scene_->addChild(layer_, 99);
    kiro::Alert::setAlertLayer(layer_);
  }
  void TearDown() override {
    // The alert layer is registered in static state, so it is cleared here while the scene still
    // exists; otherwise the pointer would outlive this test's layer.
    kiro::Alert::setAlertLayer(nullptr);
    GameReset::resetAll();
    engine::AudioEngine::end();
  }
  kiro::AlertTrueOrCancel* showYesNo(Answers* answers) {
    auto* alert = kiro::AlertTrueOrCancel::create(answers, alert_selector(Answers::onOk),
                                                  alert_selector(Answers::onCancel));
    alert->showAlert();
    return alert;
  }
  static std::vector<std::string> effectFiles() {
    std::vector<std::string> files;
    for (const auto& e : engine::AudioEngine::instance().effects()) files.push_back(e.file);
    return files;
  }
  engine::Layer* layer_ = nullptr;
};

// On a 640 x 1136 window the 640 x 960 background leaves 88 points free above and below.
const engine::Point kOutside(320, 20);
// The background spans y 88 to 1048, so y 20 above falls outside it and y 900 inside.
const engine::Point kInsideAwayFromButtons(320, 900);

TEST_F(AlertTest, TouchOutsideTheBackgroundCancelsAndInsideIsOnlyClaimed) {
  // This counter lies under the alert layer, which has z-order 99, and would record any touch that
  // the alert let through.
  TouchCounter* below = TouchCounter::create();
  scene_->addChild(below);
  Answers& answers = freshAnswers();
  kiro::AlertTrueOrCancel* alert = showYesNo(&answers);
  ASSERT_TRUE(kiro::Alert::isShowing());
  EXPECT_EQ(alert->getParent(), layer_);

  EXPECT_EQ(harness_.tap(kInsideAwayFromButtons), static_cast<engine::TargetedTouchDelegate*>(alert));
  EXPECT_EQ(answers.cancel, 0);
  EXPECT_TRUE(kiro::Alert::isShowing());

  harness_.tap(kOutside);
  EXPECT_EQ(answers.cancel, 1);
  EXPECT_EQ(answers.ok, 0);
  EXPECT_FALSE(kiro::Alert::isShowing());
  EXPECT_EQ(layer_->getChildrenCount(), 0u);
  EXPECT_EQ(below->touches, 0);  // the touch that closed it went no further
  // No sound was set on this alert, so the closing touch plays the default one.
  EXPECT_EQ(effectFiles(), std::vector<std::string>{"music/menuSelect.mp3"});
}

TEST_F(AlertTest, OkButtonPlaysTheSetSoundCallsTheTargetAndCloses) {
  Answers& answers = freshAnswers();
  kiro::AlertTrueOrCancel* alert = showYesNo(&answers);
  alert->setOkSound("music/coin.mp3");
  const engine::Size win = harness_.director()->getWinSize();
  // The OK button is hit by its place relative to the window centre: (320 - 105, 568 - 90) is
  // (215, 478).
  harness_.tap(engine::Point(win.width / 2 - 105, win.height / 2 - 90));
  EXPECT_EQ(answers.ok, 1);
  EXPECT_EQ(answers.cancel, 0);
  EXPECT_FALSE(kiro::Alert::isShowing());
  EXPECT_EQ(effectFiles(), std::vector<std::string>{"music/coin.mp3"});
}

TEST_F(AlertTest, ThePlainAlertClosesOnAnOutsideTouchAndReleasesItsTarget) {
  // A fresh object is used instead of the shared one because the test reads its exact reference
  // count, which starts at 1.
  auto* answers = new Answers;
  {
    kiro::Alert* alert = kiro::Alert::create();
    alert->setOkCallback(answers, &Answers::onOk);
    alert->showAlert();
    harness_.tap(kOutside);
    EXPECT_FALSE(kiro::Alert::isShowing());
    EXPECT_EQ(answers->ok, 0);
  }
  // The closed alert may still await its automatic release, so a frame has to run before the count
  // is read.
  harness_.runFrames(1);
  // Only our own reference is left once the alert is gone.
  EXPECT_EQ(answers->getReferenceCount(), 1u);
  answers->release();
}

TEST_F(AlertTest, RechargeAlertOpensTheSharedShopOnTheRunningScene) {
  // Without a registered layer, showing the alert has to create one on the running scene, which
  // the checks below find at z-order 99.
  kiro::Alert::setAlertLayer(nullptr);
  kiro::AlertRecharge::show();
  ASSERT_TRUE(kiro::Alert::isShowing());
  engine::Node* alertLayer = kiro::Alert::getAlertLayer();
  ASSERT_NE(alertLayer, nullptr);
  EXPECT_EQ(alertLayer->getParent(), scene_);
  EXPECT_EQ(alertLayer->getZOrder(), 99);
  EXPECT_EQ(driver_.visibleTexts().size() >= 1, true);

  const engine::Size win = harness_.director()->getWinSize();
  harness_.tap(engine::Point(win.width / 2 - 105, win.height / 2 - 90));
  EXPECT_FALSE(kiro::Alert::isShowing());
  EXPECT_EQ(alertLayer->getParent(), scene_);  // stays, empty
  EXPECT_EQ(alertLayer->getChildrenCount(), 0u);
  // The shop is fetched from the shared layer manager by its number, so a null result means that
  // the OK tap did not create it there.
  auto* shop = dynamic_cast<CRechargeLayer*>(ShareLayerManager::GetSingletonPtr()->GetLayer(107));
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getParent(), scene_);
  EXPECT_TRUE(shop->isVisible());
}

}  // namespace
