#include "device/storage/CredentialStore.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <sys/stat.h>

#include "../engine/storage/StorageSandbox.h"
#include "engine/base/Log.h"

using device::CredentialStore;

namespace {

TEST(CredentialStore, KeepsValuesInAFileOnlyTheUserCanReadAndNeverLogsThem) {
  storage_test::Sandbox box;
  std::vector<std::string> lines;
  int id = engine::addLogListener([&](const std::string& l) { lines.push_back(l); });

  EXPECT_EQ(CredentialStore::get("password"), "");
  const std::string digest = "5f4dcc3b5aa765d61d8327deb882cf99";
  ASSERT_TRUE(CredentialStore::set("password", digest));
  EXPECT_EQ(CredentialStore::get("password"), digest);
  engine::SettingsStore::instance().setStringForKey("account", "a@b.c");
  engine::SettingsStore::instance().flush();

  struct stat st;
  ASSERT_EQ(stat(CredentialStore::filePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(CredentialStore::filePath(), box.writable + "credentials");
  std::string settings = engine::FileUtils::instance().getFileData(box.writable + "settings.txt");
  EXPECT_EQ(settings.find(digest), std::string::npos);

  // A file that was made readable by others is narrowed again on the next read.
  chmod(CredentialStore::filePath().c_str(), 0644);
  EXPECT_EQ(CredentialStore::get("password"), digest);
  ASSERT_EQ(stat(CredentialStore::filePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  EXPECT_TRUE(CredentialStore::remove("password"));
  EXPECT_EQ(CredentialStore::get("password"), "");

  // Damaged: one line that does not show the content, and the value reads as empty.
  storage_test::writeFile(CredentialStore::filePath(), "not a credential file " + digest);
  EXPECT_EQ(CredentialStore::get("password"), "");
  engine::removeLogListener(id);
  ASSERT_EQ(lines.size(), 1u);
  for (const auto& l : lines) EXPECT_EQ(l.find(digest), std::string::npos) << l;
}

// A damaged file is kept aside (still only the user's) before a new value is stored; something that
// cannot be read in its place (a folder) is never written over.
TEST(CredentialStore, DamageIsKeptAsideAndWhatCannotBeReadIsNeverWrittenOver) {
  storage_test::Sandbox box;
  const std::string path = box.writable + "credentials";
  const std::string damaged("zyn-settings 1\npassword=%4", 26);
  storage_test::writeFile(path, damaged);
  std::vector<std::string> lines;
  int id = engine::addLogListener([&](const std::string& l) { lines.push_back(l); });
  EXPECT_EQ(CredentialStore::get("password"), "");
  ASSERT_TRUE(CredentialStore::set("password", "5f4dcc3b5aa765d61d8327deb882cf99"));
  EXPECT_EQ(engine::FileUtils::instance().getFileData(path + ".damaged"), damaged);
  struct stat st;
  ASSERT_EQ(stat((path + ".damaged").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(CredentialStore::get("password"), "5f4dcc3b5aa765d61d8327deb882cf99");

  std::remove(path.c_str());
  engine::FileUtils::createDirectory(path);
  storage_test::writeFile(path + "/inside", "kept");
  EXPECT_FALSE(CredentialStore::set("password", "x"));
  EXPECT_EQ(engine::FileUtils::instance().getFileData(path + "/inside"), "kept");
  engine::removeLogListener(id);
  bool said = false;
  for (const std::string& l : lines) said = said || l.find("credential file " + path + " cannot be read") == 0;
  EXPECT_TRUE(said);
  for (const std::string& l : lines) EXPECT_EQ(l.find("5f4dcc3b"), std::string::npos) << l;
}

}  // namespace
