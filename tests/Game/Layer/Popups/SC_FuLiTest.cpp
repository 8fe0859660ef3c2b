#include "Common/GameReset.h"
#include "Game/Scene/SC_FuLi.h"

#include "Common/LoadingLayer.h"
#include "PopupFixture.h"
#include "engine/script/LuaEngine.h"
#include "engine/storage/FileUtils.h"

namespace {

class SC_FuLiTest : public popup_test::PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    engine::PictureManifest::instance().add("BG2.png", engine::Size(640, 960));
    lua = engine::LuaEngine::create();
    engine::ScriptEngineManager::instance().setScriptEngine(lua);
  }
  void TearDown() override {
    GameReset::resetAll();
    PopupFixture::TearDown();
  }
  SC_FuLi* enter(const std::string& script) {
    folders.writeResource("res/script/main.lua", script);
    engine::FileUtils::instance().addSearchPath("res/script/");
    SC_FuLi* screen = SC_FuLi::create();
    mgr->changeSceneToscene(SS_FuLi, screen, false);
    harness.runFrames(1);
    return screen;
  }
  engine::LuaEngine* lua = nullptr;
};

TEST_F(SC_FuLiTest, ScriptsBuildTheContentOnAPreparedScreen) {
  SC_FuLi* screen = enter("function main() shown = (shown or 0) + 1 end\n");
  EXPECT_TRUE(screen->scriptRan());
  EXPECT_NE(screen->getChildByTag(100), nullptr);
  EXPECT_EQ(screen->getChildByTag(100)->getZOrder(), SC_FuLi::kTopLabelsZOrder);
  bool background = false;
  for (engine::Node* child : screen->getChildren())
    if (child->getZOrder() == SC_FuLi::kBackgroundZOrder) background = true;
  EXPECT_TRUE(background);
  EXPECT_TRUE(LoadingLayer::isShowing());
}

TEST_F(SC_FuLiTest, AScriptErrorLeavesTheScreenAndTheBusyOverlayTimesOut) {
  SC_FuLi* screen = enter("function main() error('page broken') end\n");
  EXPECT_FALSE(screen->scriptRan());
  EXPECT_TRUE(LoadingLayer::isShowing());
  harness.runFor(5.1);
  EXPECT_FALSE(LoadingLayer::isShowing());
  EXPECT_NE(screen->getChildByTag(100), nullptr);
}

}  // namespace
