// The login screen when one of its layouts does not load: a layout an update left damaged gives way
// to the shipped one; a shipped layout that does not load is named in a box whose button ends the game.
#include "LoginFixture.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "game/Common/LayoutFailureBox.h"
#include "tests/support/LogSecretsCheck.h"

namespace login_test {

using LoginLayoutFailure = LoginFixture;

TEST_F(LoginLayoutFailure, ADamagedUpdatedLayoutGivesWayToTheShippedOne) {
  folders.writeWritable("tmpdir/res/CH_LoginMain.json.ljs", "{\"version\": 1, \"root\": ");
  engine::FileUtils::instance().addSearchPath(folders.writable() + "tmpdir/", true);
  tests::LogSecretsCheck logs;
  open();
  EXPECT_NE(widget(RegisterLayer::kMain, "bnt_SelectZone"), nullptr);
  EXPECT_EQ(LayoutFailureBox::peekInstance(), nullptr);
  EXPECT_TRUE(logs.contains("layout " + folders.writable() + "tmpdir/res/CH_LoginMain.json.ljs does not load; the shipped " +
                            folders.resourceRoot() + "res/CH_LoginMain.json.ljs is read instead"));
}

TEST_F(LoginLayoutFailure, AShippedLayoutThatDoesNotLoadIsNamedAndTheBoxEndsTheGame) {
  folders.writeResource("res/CH_LoginMain.json.ljs", "\x01garbage");
  open();
  LayoutFailureBox* box = LayoutFailureBox::peekInstance();
  ASSERT_NE(box, nullptr);
  EXPECT_NE(box->getText().find("layout res/CH_LoginMain.json.ljs: not valid JSON"), std::string::npos)
      << box->getText();
  // Its one button leaves the screen: nothing comes before the login screen, so the game ends.
  EXPECT_FALSE(engine::Director::getInstance()->isEndRequested());
  EXPECT_TRUE(driver.tap(LayoutFailureBox::kConfirmName));
  harness->runFrames(1);
  EXPECT_EQ(LayoutFailureBox::peekInstance(), nullptr);
  EXPECT_TRUE(engine::Director::getInstance()->isEndRequested() || engine::Director::getInstance()->hasEnded());
}

}  // namespace login_test
