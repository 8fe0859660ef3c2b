// The updater against a real content host on loopback: version check, download, digest, staged
// unpacking, reuse of a downloaded package, refused entries, and the one-message-per-frame list.
#include "core/Common/ResourceManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "UpdateFixture.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"

namespace {

using Entry = UpdatePackage::Entry;
const char* kCurrent = "current_config_version";
const char* kDownloaded = "downloaded_config_version";

class ResourceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SettingsStore::discardUnflushed();
    content = folders.resourceRoot() + "content/";
    engine::FileUtils::createDirectory(content);
    storage = folders.writable() + "tmpdir/";
    engine::FileUtils::createDirectory(storage);
    server = std::make_unique<tests::ContentServer>(content);
  }
  void TearDown() override {
    manager.reset();
    engine::SettingsStore::discardUnflushed();
  }
  ResourceManager& make(const std::string& package = "/res_1.0.2.zip", const std::string& version = "/ver_1.0.2") {
    manager = std::make_unique<ResourceManager>(ResourceManager::kResourceConfig, server->base() + package,
                                                server->base() + version, storage);
    manager->setDelegate(&recorder);
    manager->setConnectionTimeout(5);
    return *manager;
  }
  bool runToEnd() {
    return tests::pumpUntil(
        harness, [this] { return recorder.finished() && manager->getHelper()->pendingCount() == 0; });
  }
  static std::string setting(const char* key) { return engine::SettingsStore::instance().getStringForKey(key); }
  static void store(const char* key, const std::string& value) {
    engine::SettingsStore::instance().setStringForKey(key, value);
  }
  std::string read(const std::string& name) const { return tests::TempFolders::readFile(storage + name); }

  tests::TempFolders folders;
  engine::testing::Harness harness;
  std::string content, storage;
  std::unique_ptr<tests::ContentServer> server;
  tests::Recorder recorder;
  std::unique_ptr<ResourceManager> manager;
};

const std::vector<Entry> kPackage = {
    {"res/", ""}, {"res/script/", ""}, {"res/script/extra.lua", "X = 1\n"}, {"res/notes.txt", "new notes"}};

TEST_F(ResourceManagerTest, SameVersionBytesMeanNoUpdateAndPutTheStorageFolderFirst) {
  store(kCurrent, "1.0.2.1\n");
  tests::publish(content, "1.0.2.1\n", kPackage);
  ASSERT_TRUE(make().update());
  EXPECT_FALSE(manager->isWorkerRunning());
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(recorder.events, std::vector<std::string>{"error 2"});
  EXPECT_EQ(server->host().served("res_1.0.2.zip"), 0);
  EXPECT_EQ(engine::FileUtils::instance().getSearchPaths().front(), storage);
  EXPECT_TRUE(harness.log().contains("there is not new version"));
}

TEST_F(ResourceManagerTest, NewVersionIsDownloadedCheckedAndUnpackedOverTheStorageFolder) {
  // Only the trailing line end differs: that is a new version.
  store(kCurrent, "1.0.2.1");
  tests::TempFolders::writeFile(storage + "res/notes.txt", "old notes");
  tests::TempFolders::writeFile(storage + "res/notes.txt.origin", "9 copied from the shipped file");
  tests::TempFolders::writeFile(storage + "res/hero.bin", "copied table");
  tests::publish(content, "1.0.2.1\n", kPackage);

  ASSERT_TRUE(make().update());
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(recorder.last(), "success");
  EXPECT_EQ(recorder.events.at(recorder.events.size() - 2), "progress 100");
  EXPECT_GT(recorder.lastExpected, 0);
  EXPECT_EQ(recorder.lastReceived, recorder.lastExpected);

  EXPECT_EQ(read("res/notes.txt"), "new notes");
  // The package's file is no longer a copy of a shipped one: nothing will copy over it.
  EXPECT_FALSE(engine::FileUtils::instance().isFileExist(storage + "res/notes.txt.origin"));
  EXPECT_EQ(read("res/script/extra.lua"), "X = 1\n");
  EXPECT_EQ(read("res/hero.bin"), "copied table");  // files the package does not carry stay
  EXPECT_FALSE(engine::FileUtils::instance().isFileExist(storage + "game_update_package.zip"));
  EXPECT_FALSE(engine::FileUtils::isDirectoryExist(folders.writable() + "tmpdir.staging"));
  EXPECT_EQ(setting(kCurrent), "1.0.2.1\n");
  EXPECT_EQ(setting(kDownloaded), "");
  EXPECT_EQ(engine::FileUtils::instance().getSearchPaths().front(), storage);
  EXPECT_TRUE(harness.log().contains("there is a new version: 1.0.2.1"));

  // Persisted: a fresh store reads the versions back from the file.
  engine::SettingsStore::purge();
  EXPECT_EQ(setting(kCurrent), "1.0.2.1\n");
}

// A package that fails its check, holds an entry leaving the folder or passes a limit is not unpacked
// at all: the storage folder keeps its files and the current version stays; the package is deleted
// and its downloaded version cleared, so the next start downloads it again.
TEST_F(ResourceManagerTest, RefusedPackagesLeaveTheStorageFolderAsItWas) {
  struct Case {
    const char* what;
    std::vector<Entry> entries;
    const char* digest;  // null: the right one
  };
  const Case cases[] = {
      {"climbs out with ..", {{"res/", ""}, {"res/notes.txt", "new"}, {"res/../../evil.txt", "x"}}, nullptr},
      {"leading ..", {{"res/notes.txt", "new"}, {"../evil.txt", "x"}}, nullptr},
      {"absolute", {{"res/notes.txt", "new"}, {"/tmp/evil.txt", "x"}}, nullptr},
      {"backslash ..", {{"res/notes.txt", "new"}, {"res\\..\\..\\evil.txt", "x"}}, nullptr},
      {"wrong digest", kPackage, "0000000000000000000000000000000000000000000000000000000000000000\n"},
      {"malformed digest", kPackage, "not a digest"},
      {"more entries than the limit", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}}, nullptr},
      {"larger than the limit", {{"res/notes.txt", std::string(5000, 'z')}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store(kCurrent, "old");
    store(kDownloaded, "");
    tests::TempFolders::writeFile(storage + "res/notes.txt", "old notes");
    tests::publish(content, "new", c.entries, c.digest);
    recorder.events.clear();
    make().setUnpackLimits(4096, 4);
    ASSERT_TRUE(manager->update());
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(recorder.last(), "error 3");
    EXPECT_EQ(read("res/notes.txt"), "old notes");
    EXPECT_FALSE(engine::FileUtils::instance().isFileExist(folders.writable() + "evil.txt"));
    EXPECT_FALSE(engine::FileUtils::instance().isFileExist(storage + "evil.txt"));
    EXPECT_FALSE(engine::FileUtils::instance().isFileExist(storage + "game_update_package.zip"));
    EXPECT_EQ(setting(kCurrent), "old");
    EXPECT_EQ(setting(kDownloaded), "");
  }
  EXPECT_TRUE(harness.log().contains("entries, more than the limit of 4"));
  EXPECT_TRUE(harness.log().contains("it unpacks to more than the limit of 4096 bytes"));
}

// A package refused once is fetched again at the next start, and a good one published meanwhile is
// unpacked; entries need no folder entries before them.
TEST_F(ResourceManagerTest, AFailedPackageIsFetchedAgainAndFolderEntriesAreOptional) {
  store(kCurrent, "old");
  tests::publish(content, "new", kPackage, "0000000000000000000000000000000000000000000000000000000000000000\n");
  ASSERT_TRUE(make().update());
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(recorder.last(), "error 3");
  EXPECT_EQ(server->host().served("res_1.0.2.zip"), 1);

  // The next start: the host now serves a package of files only, under folders never listed.
  engine::SettingsStore::purge();
  tests::publish(content, "new", {{"res/sub/deep/notes.txt", "deep"}, {"top.txt", "top"}});
  recorder.events.clear();
  ASSERT_TRUE(make().update());
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(recorder.last(), "success");
  EXPECT_EQ(server->host().served("res_1.0.2.zip"), 2);
  EXPECT_EQ(read("res/sub/deep/notes.txt"), "deep");
  EXPECT_EQ(read("top.txt"), "top");
  EXPECT_EQ(setting(kCurrent), "new");
}

// A version file that is not a version is a failed fetch of its own kind (the host answered, the
// network is fine): nothing is stored, no package is fetched.
TEST_F(ResourceManagerTest, AVersionFileThatIsNotAVersionIsNeverStored) {
  std::string noise;
  for (int i = 0; i < 4000; ++i) noise += static_cast<char>((i * 37 + 11) % 256);
  const std::string bodies[] = {noise, "", "\n", "1.0 beta\n", std::string(65, '7'), "1.0\x01"};
  for (const std::string& body : bodies) {
    store(kCurrent, "old");
    tests::publish(content, body, kPackage);
    recorder.events.clear();
    ASSERT_TRUE(make().update());
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(recorder.events, std::vector<std::string>{"error 4"}) << body.size();
    EXPECT_EQ(setting(kCurrent), "old");
    EXPECT_EQ(setting(kDownloaded), "");
  }
  EXPECT_EQ(server->host().served("res_1.0.2.zip"), 0);
  EXPECT_TRUE(harness.log().contains("bytes that are not a version"));
  for (const char* good : {"1.0.2.1", "1.0.2.1\n", "1.0.2.1\r\n", "v2-b_7+x"}) EXPECT_TRUE(ResourceManager::isVersionText(good));
}

TEST_F(ResourceManagerTest, ADownloadedPackageIsReusedAndADamagedOneFails) {
  tests::publish(content, "new", kPackage);
  store(kCurrent, "old");
  store(kDownloaded, "new");
  tests::TempFolders::writeFile(storage + "game_update_package.zip",
                                tests::TempFolders::readFile(content + "res_1.0.2.zip"));
  ASSERT_TRUE(make().update());
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(recorder.last(), "success");
  EXPECT_EQ(server->host().served("res_1.0.2.zip"), 0);
  EXPECT_EQ(read("res/notes.txt"), "new notes");

  // Same situation with the file cut short, then with no file at all: error 3, the downloaded
  // version is cleared, and the next start downloads the package again.
  for (const char* bytes : {"PK\x03\x04 cut", ""}) {
    SCOPED_TRACE(*bytes ? "cut" : "missing");
    store(kCurrent, "old");
    store(kDownloaded, "new");
    if (*bytes)
      tests::TempFolders::writeFile(storage + "game_update_package.zip", bytes);
    else
      engine::FileUtils::removeFile(storage + "game_update_package.zip");
    recorder.events.clear();
    const int served = server->host().served("res_1.0.2.zip");
    ASSERT_TRUE(make().update());
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(recorder.events, std::vector<std::string>{"error 3"});
    EXPECT_EQ(server->host().served("res_1.0.2.zip"), served);
    EXPECT_EQ(setting(kDownloaded), "");
    EXPECT_FALSE(engine::FileUtils::instance().isFileExist(storage + "game_update_package.zip"));

    recorder.events.clear();
    ASSERT_TRUE(make().update());
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(recorder.last(), "success");
    EXPECT_EQ(server->host().served("res_1.0.2.zip"), served + 1);
  }
}

// A package cut short after its digest was published from the cut bytes: it matches the digest but
// cannot be opened, and is fetched again next time.
TEST_F(ResourceManagerTest, ACutPackageThatMatchesItsDigestIsFetchedAgain) {
  tests::publish(content, "new", kPackage);
  std::string zip = tests::TempFolders::readFile(content + "res_1.0.2.zip");
  zip.resize(zip.size() / 2);
  tests::TempFolders::writeFile(content + "res_1.0.2.zip", zip);
  tests::TempFolders::writeFile(content + "ver_1.0.2.sha256", UpdatePackage::sha256Hex(zip) + "\n");
  store(kCurrent, "old");
  ASSERT_TRUE(make().update());
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(recorder.last(), "error 3");
  EXPECT_EQ(setting(kDownloaded), "");
  EXPECT_TRUE(harness.log().contains("can not open downloaded zip file"));

  tests::publish(content, "new", kPackage);
  recorder.events.clear();
  ASSERT_TRUE(make().update());
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(recorder.last(), "success");
  EXPECT_EQ(server->host().served("res_1.0.2.zip"), 2);
}

TEST_F(ResourceManagerTest, NetworkFailuresAreErrorOne) {
  tests::publish(content, "new", kPackage);
  // No version file at that path: the host answers, with an error status, so that is not the network.
  ASSERT_TRUE(make("/res_1.0.2.zip", "/ver_missing").update());
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(recorder.events, std::vector<std::string>{"error 4"});
  EXPECT_TRUE(harness.log().contains("can not get version file content, error code is"));

  // The package is missing after a successful check: no version is recorded as downloaded.
  recorder.events.clear();
  ASSERT_TRUE(make("/res_missing.zip").update());
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(recorder.last(), "error 1");
  EXPECT_TRUE(harness.log().contains("error when download package"));
  EXPECT_TRUE(harness.log().contains("download of " + server->base() + "/res_missing.zip failed"));
  EXPECT_TRUE(harness.log().contains("HTTP status 404"));
  EXPECT_EQ(setting(kDownloaded), "");

  // The host is gone.
  recorder.events.clear();
  const std::string base = server->base();
  server.reset();
  manager = std::make_unique<ResourceManager>(ResourceManager::kResourceConfig, base + "/res_1.0.2.zip",
                                              base + "/ver_1.0.2", storage);
  manager->setDelegate(&recorder);
  ASSERT_TRUE(manager->update());
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(recorder.events, std::vector<std::string>{"error 1"});
}

TEST_F(ResourceManagerTest, UnusableAddressesStartNothing) {
  for (auto [package, version] : {std::pair<std::string, std::string>{"", "http://h/ver"},
                                  {"http://h/res_1.0.2.zip", ""},
                                  {"http://h/res_1.0.2.tar", "http://h/ver"}}) {
    ResourceManager m(ResourceManager::kResourceConfig, package, version, storage);
    EXPECT_FALSE(m.update());
    EXPECT_FALSE(m.isWorkerRunning());
  }
  EXPECT_EQ(harness.log().count("no version file url, or no package url, or the package is not a zip file"), 3);
}

TEST_F(ResourceManagerTest, StoragePathAndKeysPerType) {
  ResourceManager m(ResourceManager::kResourceUI, "u.zip", "v", folders.writable() + "tmpdir");
  EXPECT_EQ(m.getStoragePath(), folders.writable() + "tmpdir/");
  store("current_ui_version", "7");
  EXPECT_EQ(m.getVersion(), "7");
  m.deleteVersion();
  EXPECT_EQ(setting("current_ui_version"), "");
  EXPECT_STREQ(ResourceManager::downloadedVersionKey(ResourceManager::kResourceScript), "downloaded_script_version");
  EXPECT_STREQ(ResourceManager::currentVersionKey(ResourceManager::kResourceConfig), "current_config_version");
}

TEST_F(ResourceManagerTest, ProgressMessagesMergeEqualPercentsAndArriveOnePerFrame) {
  ResourceManager& m = make();
  for (int percent : {5, 5, 5, 6, 6}) {
    ResourceManager::_Message message;
    message.what = ResourceManager::_Message::kProgress;
    message.percent = percent;
    m.getHelper()->sendMessage(message);
  }
  EXPECT_EQ(m.getHelper()->pendingCount(), 2u);
  harness.runFrames(1);
  EXPECT_EQ(recorder.events, std::vector<std::string>{"progress 5"});
  harness.runFrames(3);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"progress 5", "progress 6"}));
}

TEST(ResourceManagerRules, PercentOfATransfer) {
  struct Case {
    int64_t received, expected;
    int percent;
  };
  // An unknown size (0) gives 0 rather than a division by zero.
  for (const Case& c : {Case{0, 0, 0}, Case{50, 0, 0}, Case{-1, 10, 0}, Case{1, 3, 33}, Case{299, 300, 99},
                        Case{3, 3, 100}, Case{5, 3, 100}, Case{int64_t(3) << 40, int64_t(4) << 40, 75}})
    EXPECT_EQ(ResourceManager::percentOf(c.received, c.expected), c.percent) << c.received << "/" << c.expected;
}

TEST(ResourceManagerRules, EntryNamesThatLeaveTheFolderAreRefused) {
  for (const char* ok : {"res/a.txt", "res/", "a..b/c", "res/..x", ".hidden"}) EXPECT_TRUE(ResourceManager::isSafeEntryName(ok)) << ok;
  for (const char* bad : {"", "/etc/passwd", "\\x", "C:/x", "..", "../x", "res/../../x", "res/..", "a\\..\\b"})
    EXPECT_FALSE(ResourceManager::isSafeEntryName(bad)) << bad;
  EXPECT_FALSE(ResourceManager::isSafeEntryName(std::string(513, 'a')));
}

}  // namespace
