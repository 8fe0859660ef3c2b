// The first screen on the engine stand-in: what it shows while updating, the way on after an
// update or without one, the message box on a network failure, and what it builds as it leaves.
#include "core/Common/GameReset.h"
#include "game/Scene/SCUpdateResource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "core/Common/StringManager.h"
#include "core/Record/CDataManager.h"
#include "core/Record/GameEnable.h"
#include "core/Record/gift_bag_data.h"
#include "core/Record/item_to_buy_data.h"
#include "core/Record/pskill_data.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LoadingBar.h"
#include "game/SLayer/MessageLayer.h"
#include "game/Scene/SceneMgr.h"
#include "tests/core/Common/Update/UpdateFixture.h"

namespace {

// Writes the lowest byte first whatever the machine's own byte order: u32(4) gives 04 00 00 00.
std::string u32(uint32_t v) {
  std::string s(4, '\0');
  for (size_t i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (8 * i)) & 0xff);
  return s;
}
// Builds a string table as the entry count, then for each pair the key length, key, value length
// and value, with no terminators. A single {"A873", "Updated"} takes 4 + 4 + 4 + 4 + 7 = 23 bytes.
// Pairs are written in the given order and duplicates are not removed.
std::string table(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string out = u32(static_cast<uint32_t>(entries.size()));
  for (const auto& [k, v] : entries) out += u32(static_cast<uint32_t>(k.size())) + k + u32(static_cast<uint32_t>(v.size())) + v;
  return out;
}

// Each test gets its own folders, engine harness and local content server. Tests publish files
// under content first and call start() afterwards, because the screen begins its check as soon as
// it runs.
class SCUpdateResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drops settings that an earlier test left in memory, so that a stored
    // "current_config_version" comes only from the test itself.
    engine::SettingsStore::discardUnflushed();
    folders.writeResource("res/CH_string.res", table({{"A872", "Done"}, {"A873", "Checking"}, {"A874", "Failed"}, {"A875", "Bad version file"}}));
    // The shipped message box, so that its text can be read.
    if (const char* src = std::getenv("ZYN_SOURCE_DIR"))
      folders.writeResource("res/CH_MessageBox.json.ljs",
                            tests::TempFolders::readFile(std::string(src) + "/res-src/layouts/MessageBox.json"));
    // Joined without a separator, so resourceRoot() has to end in a slash.
    content = folders.resourceRoot() + "content/";
    engine::FileUtils::createDirectory(content);
    server = std::make_unique<tests::ContentServer>(content);
    SCUpdateResource::setContentHost(server->base());
  }
  void TearDown() override {
    // The harness that drives the frames goes before the singletons are reset. The server stays up
    // until the fixture's members are destroyed.
    harness.reset();
    GameReset::resetAll();
    SCUpdateResource::setContentHost("");
    engine::SettingsStore::discardUnflushed();
  }
  // Runs one frame, so that the scene has really been entered before a test looks at it. The
  // fixture keeps only a bare pointer and does not delete the screen.
  SCUpdateResource* start() {
    screen = SCUpdateResource::create();
    engine::Director::getInstance()->runWithScene(screen);
    harness->runFrames(1);
    return screen;
  }
  std::string title() const { return screen->getTitleLabel()->getString(); }
  // Starts the screen, when not started, and expects the quit box with `text` and no way on.
  void expectQuitBox(const std::string& text) {
    // A test may have called start() already; starting again would replace the screen being
    // tested.
    if (!screen) start();
    // A fatal assertion returns only from this helper, not from the calling test. It still keeps
    // the lines below from using a null box.
    ASSERT_TRUE(tests::pumpUntil(*harness, [] { return MessageLayer::peekInstance() != nullptr; }));
    EXPECT_EQ(MessageLayer::peekInstance()->getType(), MessageLayer::kMessageQuit);
    ASSERT_NE(MessageLayer::peekInstance()->getMessageLabel(), nullptr);
    EXPECT_EQ(MessageLayer::peekInstance()->getMessageLabel()->getStringValue(), text);
    // The title still shows the text of A873, so the failure is told by the box alone, and no
    // SceneMgr means that no further screen was opened.
    EXPECT_EQ(title(), "Checking");
    EXPECT_FALSE(SceneMgr::peekInstance());
  }

  tests::TempFolders folders;
  std::unique_ptr<engine::testing::Harness> harness = std::make_unique<engine::testing::Harness>();
  std::string content;
  std::unique_ptr<tests::ContentServer> server;
  SCUpdateResource* screen = nullptr;
};

TEST_F(SCUpdateResourceTest, ShowsTheCheckAndFollowsTheDownload) {
  // The stored version equals the published one, so no download is due and the progress values
  // below come only from the direct onProgress calls.
  engine::SettingsStore::instance().setStringForKey("current_config_version", "v1");
  tests::publish(content, "v1", {});
  start();
  EXPECT_EQ(screen->GetSceneState(), 35);
  EXPECT_EQ(title(), "Checking");
  EXPECT_EQ(screen->getLoadingBar()->getPercent(), 3);
  EXPECT_EQ(screen->getStoragePath(), folders.writable() + "tmpdir/");
  EXPECT_TRUE(engine::FileUtils::isDirectoryExist(folders.writable() + "tmpdir"));

  struct Case {
    int percent, received, expected, bar;
    const char* text;
    float x;
  };
  // Sizes are cut down to whole kilobytes: 1500 / 1024 gives 1 and 150000 / 1024 gives 146. The
  // bar does not go under 3, its starting value, while the text and the runner follow the true
  // percentage. The runner moves 5.5 per percent: 1 gives 5.5, 50 gives 275 and 100 gives 550.
  for (const Case& c : {Case{1, 1500, 150000, 3, "1KB/146KB 1%", 5.5f}, Case{50, 2048, 4096, 50, "2KB/4KB 50%", 275},
                        Case{100, 4096, 4096, 100, "4KB/4KB 100%", 550}}) {
    screen->onProgress(c.percent, c.received, c.expected);
    EXPECT_EQ(screen->getLoadingBar()->getPercent(), c.bar);
    EXPECT_EQ(screen->getProgressLabel()->getString(), c.text);
    EXPECT_FLOAT_EQ(screen->getRunner()->getPosition().x, c.x);
    EXPECT_FLOAT_EQ(screen->getRunner()->getPosition().y, 200);
  }
}

TEST_F(SCUpdateResourceTest, WithoutANewVersionItPutsTheUpdateFirstAndOpensTheLoginScreen) {
  engine::SettingsStore::instance().setStringForKey("current_config_version", "v1");
  tests::publish(content, "v1", {});
  const std::vector<std::string> before = engine::FileUtils::instance().getSearchPaths();
  start();
  ASSERT_TRUE(tests::pumpUntil(*harness, [this] { return title() == "Done"; }));
  const std::string storage = screen->getStoragePath();
  std::vector<std::string> paths = engine::FileUtils::instance().getSearchPaths();
  // Fatal, because the four lines below index the list without a check.
  ASSERT_GE(paths.size(), 4u);
  // Earlier paths win in a lookup, so updated files hide the shipped ones of the same name.
  EXPECT_EQ(paths[0], storage + "res/script/protobuf/");
  EXPECT_EQ(paths[1], storage + "res/script/");
  EXPECT_EQ(paths[2], storage);
  EXPECT_EQ(paths[3], storage);  // the check put it first already
  EXPECT_EQ(screen->getLoadingBar()->getPercent(), 100);
  // Reaching "Done" and opening the next screen are separate steps: state 9 must not be there yet
  // and is looked for after two more frames. Asking peekInstance() first means the state is read
  // only when there is an instance.
  EXPECT_FALSE(SceneMgr::peekInstance() && SceneMgr::GetSingletonPtr()->getState() == 9);
  harness->runFrames(2);
  ASSERT_TRUE(SceneMgr::peekInstance());
  // The change of scene may be finished or still waiting for its frame, and both count as being on
  // the way.
  EXPECT_TRUE(SceneMgr::GetSingletonPtr()->getState() == 9 || SceneMgr::GetSingletonPtr()->isReplacePending());
}

// The quit box says what failed: a dead host is the network, a host that answers with something
// that is not a version file (garbage, or no such file) is the update server's version file.
TEST_F(SCUpdateResourceTest, AGarbageVersionFileShowsItsOwnQuitMessage) {
  // Fixed bytes rather than random ones, so a failure can be repeated: 7, 60, 113, 166, 219, 16
  // and so on. As 53 is odd, all 256 values, zero included, occur before the sequence repeats.
  std::string garbage;
  for (int i = 0; i < 3000; ++i) garbage += static_cast<char>((i * 53 + 7) % 256);
  tests::publish(content, garbage, {});
  expectQuitBox("Bad version file");
}

TEST_F(SCUpdateResourceTest, AMissingVersionFileShowsItsOwnQuitMessage) {
  start();  // nothing published: the host answers 404
  expectQuitBox("Bad version file");
}

TEST_F(SCUpdateResourceTest, ADeadHostShowsTheNetworkQuitMessage) {
  tests::publish(content, "v2", {});
  // The address is copied before the server is destroyed. Setting it again afterwards points the
  // screen at a port where nothing answers, which is a failed connection and not a 404.
  const std::string base = server->base();
  server.reset();
  SCUpdateResource::setContentHost(base);
  expectQuitBox("Failed");
}

TEST_F(SCUpdateResourceTest, AFailedUnpackGoesOnWithTheResourcesInPlace) {
  // The entry name leads out of the folder being unpacked into, which makes the unpack fail
  // although the download itself worked.
  tests::publish(content, "v2", {{"../evil", "x"}});
  start();
  ASSERT_TRUE(tests::pumpUntil(*harness, [] { return SceneMgr::peekInstance(); }));
  EXPECT_EQ(MessageLayer::peekInstance(), nullptr);
  // The version is not recorded after a failed unpack, so v2 does not count as installed.
  EXPECT_EQ(engine::SettingsStore::instance().getStringForKey("current_config_version"), "");
}

TEST_F(SCUpdateResourceTest, LeavingReadsTheUpdatedTextsAndCreatesTheTables) {
  // The folder entry stands before the file inside it. The new table holds only A873, with a text
  // that differs from the "Checking" written in SetUp.
  tests::publish(content, "v2", {{"res/", ""}, {"res/CH_string.res", table({{"A873", "Updated"}})}});
  start();
  ASSERT_TRUE(tests::pumpUntil(*harness, [this] { return title() == "Done"; }));
  // Reaching "Done" is not enough to create the tables; that happens when the screen is left.
  EXPECT_EQ(CDataManager::Instance(), nullptr);
  // The replacement takes effect in the next frame, hence the runFrames call before anything is
  // checked.
  engine::Director::getInstance()->replaceScene(engine::Scene::create());
  harness->runFrames(1);
  EXPECT_STREQ(StringManager::GetSingletonPtr()->GetString("A873"), "Updated");
  EXPECT_NE(CDataManager::Instance(), nullptr);
  EXPECT_NE(GameEnable::Instance(), nullptr);
  EXPECT_NE(pskill_data::instance(), nullptr);
  EXPECT_NE(gift_bag_data::instance(), nullptr);
  EXPECT_NE(item_to_buy_data::instance(), nullptr);
}

}  // namespace
