#include "device/storage/CredentialStore.h"

#include <gtest/gtest.h>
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

}  // namespace
