#include "core/Common/GameReset.h"
#include "game/Scene/SC_FuLi.h"

#include "game/Common/LoadingLayer.h"
#include "game/Layer/GongGaoItem.h"
#include "game/Layer/GongGaoLayer.h"
#include "core/Net/MessageKeys.h"
#include "PopupFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "protobuf/game.pb.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Record/PlayerRecord.h"
#include "game/Script/LuaBindings.h"
#include "engine/script/LuaEngine.h"
#include "engine/ui/LabelWidget.h"
#include "engine/storage/FileUtils.h"

namespace {

class SC_FuLiTest : public popup_test::PopupFixture {
 protected:
  void SetUp() override {
    // The top labels that every screen borrows, with the main-page button (before the first screen
    // builds the shared layers).
    engine::PictureManifest::instance().add("ZJM4.png", engine::Size(100, 96));
    if (const char* src = std::getenv("ZYN_SOURCE_DIR"))
      folders.writeResource("res/CH_MainBg.json.ljs",
                            tests::TempFolders::readFile(std::string(src) + "/res-src/layouts/MainBg.json"));
    PopupFixture::SetUp();
    engine::PictureManifest::instance().add("BG2.png", engine::Size(640, 960));
    for (const char* picture : {"Gy124.png", "Gy128.png", "Gy62.png"})
      engine::PictureManifest::instance().add(picture, engine::Size(166, 64));
    lua = engine::LuaEngine::create();
    engine::ScriptEngineManager::instance().setScriptEngine(lua);
  }
  void TearDown() override {
    GameReset::resetAll();
    PopupFixture::TearDown();
  }
  void writeScript(const std::string& script) {
    folders.writeResource("res/script/main.lua", script);
    engine::FileUtils::instance().addSearchPath("res/script/");
  }
  SC_FuLi* enter(const std::string& script) {
    writeScript(script);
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

TEST_F(SC_FuLiTest, OpensFromAWelfareAnnouncementAndClosesToTheMainCity) {
  writeScript("function main() welfare_entries = (welfare_entries or 0) + 1 end\n");
  GongGaoLayer* board = GongGaoLayer::create();
  root->addChild(board, 50);
  game::m_alerts_index alerts;
  game::Alert* alert = alerts.add_alerts();
  alert->set_title("Daily gifts");
  alert->set_content("Come to the welfare hall");
  alert->set_type(150);
  MessageCenter::getInstance()->publish(msgkey::kAlertList, &alerts);
  ASSERT_NE(board->getBoardList(), nullptr);
  auto* item = dynamic_cast<GongGaoItem*>(board->getBoardList()->getItems().at(0));
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(driver.tap(item->getGoButton()));
  settle();
  ASSERT_EQ(mgr->getState(), SS_FuLi);
  auto* screen = dynamic_cast<SC_FuLi*>(harness.runningScene());
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->scriptRan());

  // The busy overlay the screen opened for its scripts closes by itself; then the top labels'
  // main-page button leaves for the main city.
  harness.runFor(5.1);
  ASSERT_TRUE(driver.tap("bt_mainPage"));
  settle();
  EXPECT_EQ(mgr->getState(), SS_Main);
  EXPECT_NE(harness.runningScene(), screen);
}

TEST_F(SC_FuLiTest, TheShippedHallShowsItsPageAndAnswersItsTabsAndThePlayerLeavesByATap) {
  // The game's own scripts, texts and script API, as the application sets them up.
  const char* build = std::getenv("ZYN_BINARY_DIR");
  ASSERT_NE(build, nullptr);
  register_script_api(lua->getLuaState());
  engine::FileUtils::instance().addSearchPath(std::string(build) + "/res/script/");
  StringManager::GetSingletonPtr()->Load(tests::TempFolders::readFile(std::string(build) + "/res/CH_string.res"));
  auto text = [](const char* key) { return StringManager::GetSingletonPtr()->GetString(key); };
  PlayerRecord::GetSingletonPtr()->setInvite_code("Z1234ABCD");

  SC_FuLi* screen = SC_FuLi::create();
  mgr->changeSceneToscene(SS_FuLi, screen, false);
  harness.runFrames(1);
  ASSERT_TRUE(screen->scriptRan());
  // The page stands and the busy overlay is gone at once, not after its 5 s.
  EXPECT_FALSE(LoadingLayer::isShowing());
  ASSERT_NE(driver.find("img_fuli_board"), nullptr);
  auto shown = [this] {
    auto* words = dynamic_cast<engine::LabelWidget*>(driver.find("txt_fuli"));
    return words ? words->getStringValue() : std::string("<none>");
  };
  EXPECT_EQ(dynamic_cast<engine::LabelWidget*>(driver.find("txt_fuli_title"))->getStringValue(), text("FL_1"));
  EXPECT_EQ(shown(), TextFormat::format(text("FL_4"), {std::string("Z1234ABCD")}));
  EXPECT_NE(shown().find("Z1234ABCD"), std::string::npos);

  // Its tabs answer: the passes held, then the invite again with its share.
  ASSERT_TRUE(driver.tap("btn_fuli_passes"));
  EXPECT_EQ(shown(), TextFormat::format(text("FL_6"), {0}));
  EXPECT_FALSE(driver.tap("btn_fuli_share"));  // hidden on this tab
  ASSERT_TRUE(driver.tap("btn_fuli_invite"));
  EXPECT_NE(shown().find("Z1234ABCD"), std::string::npos);
  ASSERT_TRUE(driver.tap("btn_fuli_share"));

  // The top labels stay over the page: their main-page button leaves (once it takes presses, half a
  // second after the screen came).
  harness.runFor(0.6);
  ASSERT_TRUE(driver.tap("bt_mainPage"));
  settle();
  EXPECT_EQ(mgr->getState(), SS_Main);
}

}  // namespace
