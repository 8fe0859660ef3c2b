/*
 * Drives an application through its whole life by way of the runner and checks the order of the
 * callbacks it receives. The app writes each callback to a journal and starts or stops the
 * director itself. Repeated launch and background calls are made on purpose, because the journal
 * must show one entry for each change of state.
 */
#include "engine/app/AppRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/LogCapture.h"

namespace {

using Journal = std::vector<std::string>;

struct App : engine::Application {
  explicit App(Journal* j) : journal(j) {}
  // Recorded from the destructor, so the entry shows when the runner destroys the app it owns.
  ~App() override { journal->push_back("teardown"); }
  bool applicationDidFinishLaunching() override {
    journal->push_back("launch");
    auto* d = engine::Director::getInstance();
    d->setAnimationInterval(1.0 / 60);
    d->runWithScene(engine::Scene::create());
    return true;
  }
  void applicationDidEnterBackground() override {
    journal->push_back("background");
    engine::Director::getInstance()->stopAnimation();
  }
  void applicationWillEnterForeground() override {
    journal->push_back("foreground");
    engine::Director::getInstance()->startAnimation();
  }
  Journal* journal;
};

TEST(AppRunner, LaunchOnceAlternateBackgroundForegroundTeardownOnce) {
  engine::testing::LogCapture quiet;
  // Declared outside the block because the app writes to it while being destroyed.
  Journal j;
  {
    engine::AppRunner runner(std::make_unique<App>(&j), engine::Size(640, 1136));
    EXPECT_EQ(engine::Director::getInstance()->getOpenGLView()->getFrameSize(), engine::Size(640, 1136));
    EXPECT_EQ(engine::Application::getInstance(), runner.application());
    EXPECT_TRUE(runner.launch());
    // A second launch reports success without calling the app again.
    EXPECT_TRUE(runner.launch());
    runner.frame();
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);

    runner.enterBackground();
    runner.enterBackground();  // already there: nothing
    // Taken after entering the background, so the later checks compare against a count that must
    // stand still until the foreground returns.
    const uint64_t frames = engine::Director::getInstance()->getTotalFrames();
    runner.frame();
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), frames) << "no frames in the background";
    runner.enterForeground();
    runner.frame();
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), frames + 1);

    engine::Director::getInstance()->end();
    // One more frame runs after the request to end, and then the runner reports that it wants to
    // quit.
    runner.frame();
    EXPECT_TRUE(runner.quitRequested());
    runner.shutdown();
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
  }
  // One "teardown" although shutdown() was followed by the runner's own destructor.
  EXPECT_EQ(j, (Journal{"launch", "background", "foreground", "teardown"}));
}

}  // namespace
