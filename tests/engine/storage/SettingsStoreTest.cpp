#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

#include "StorageSandbox.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

using engine::SettingsStore;
using storage_test::Sandbox;
using storage_test::writeFile;

namespace {

SettingsStore& store() { return SettingsStore::instance(); }

TEST(SettingsStore, AbsentKeysReadAsTheDefaultAndValuesKeepTheirType) {
  Sandbox box;
  EXPECT_EQ(store().getStringForKey("account"), "");
  EXPECT_TRUE(store().getBoolForKey("ksetmusic", true));
  EXPECT_EQ(store().getIntegerForKey("n", 7), 7);
  EXPECT_FLOAT_EQ(store().getFloatForKey("f", 0.5f), 0.5f);

  store().setStringForKey("account", "li");
  store().setBoolForKey("ksetmusic", false);
  store().setIntegerForKey("n", -42);
  store().setFloatForKey("f", 0.3f);
  EXPECT_EQ(store().getStringForKey("account"), "li");
  EXPECT_FALSE(store().getBoolForKey("ksetmusic", true));
  EXPECT_EQ(store().getIntegerForKey("n"), -42);
  EXPECT_FLOAT_EQ(store().getFloatForKey("f"), 0.3f);

  // A value that is not of the asked type reads as the default.
  store().setStringForKey("s", "12abc");
  EXPECT_EQ(store().getIntegerForKey("s", 5), 5);
  EXPECT_TRUE(store().getBoolForKey("s", true));
  store().removeKey("account");
  EXPECT_FALSE(store().hasKey("account"));
}

TEST(SettingsStore, AValueWithoutAKeyIsRefusedSoTheFileStaysReadable) {
  Sandbox box;
  store().setStringForKey("account", "li");
  store().setStringForKey("", "x");
  EXPECT_FALSE(store().hasKey(""));
  ASSERT_TRUE(store().flush());
  SettingsStore::discardUnflushed();
  EXPECT_EQ(store().getStringForKey("account"), "li");
}

TEST(SettingsStore, FlushedValuesSurviveARestartAndUnflushedOnesDoNot) {
  Sandbox box;
  std::string awkward("1.0.3\n", 6);
  std::string bytes("a=b%c\0\xd6\xd0", 8);
  store().setStringForKey("current_ui_version", awkward);
  store().setStringForKey("key with = sign", bytes);
  ASSERT_TRUE(store().flush());
  store().setStringForKey("account", "not flushed");
  SettingsStore::discardUnflushed();

  EXPECT_EQ(store().getStringForKey("current_ui_version"), awkward);
  EXPECT_EQ(store().getStringForKey("key with = sign"), bytes);
  EXPECT_FALSE(store().hasKey("account"));

  // purge() writes what is pending.
  store().setStringForKey("account", "kept");
  SettingsStore::purge();
  SettingsStore::purge();  // twice is harmless
  EXPECT_EQ(store().getStringForKey("account"), "kept");
  EXPECT_EQ(store().filePath(), box.writable + "settings.txt");
}

// A bad line costs that line only: the account and the versions around it survive, at this start
// and (after the next flush) the one after.
TEST(SettingsStore, ADamagedLineCostsThatLineOnly) {
  struct Case {
    const char* what;
    std::string text;
    const char* says;
  } cases[] = {
      {"cut before the line end", "zyn-settings 1\nbin=me\nver=1.0\naccount=x", "line 4 is damaged"},
      {"cut escape", "zyn-settings 1\nbin=me\naccount=%4\nver=1.0\n", "line 3 is damaged"},
      {"no separator", "zyn-settings 1\nbin=me\nnoequals\nver=1.0\n", "line 3 is damaged"},
      {"empty key", "zyn-settings 1\n=value\nbin=me\nver=1.0\n", "line 2 is damaged"},
      {"raw separator in the value", "zyn-settings 1\nbin=me\na=b=c\nver=1.0\n", "line 3 is damaged"},
      {"garbage bytes", "zyn-settings 1\nbin=me\n" + std::string("\x01\xff\x00zz\n", 6) + "ver=1.0\n", "line 3 is damaged"},
      {"wrong header", "garbage\nbin=me\nver=1.0\n", "line 1 is not the header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox box;
    writeFile(box.writable + "settings.txt", c.text);
    std::vector<std::string> lines;
    int id = engine::addLogListener([&](const std::string& l) { lines.push_back(l); });
    EXPECT_EQ(store().getStringForKey("bin"), "me");
    engine::removeLogListener(id);
    EXPECT_EQ(store().getStringForKey("ver"), "1.0");
    EXPECT_FALSE(store().hasKey("account"));
    // The damage, then where the file as it was is kept.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("is damaged; kept it as " + box.writable + "settings.txt.damaged"), std::string::npos)
        << lines[1];
    std::string aside;
    ASSERT_TRUE(engine::FileUtils::instance().readFile(box.writable + "settings.txt.damaged", aside));
    EXPECT_EQ(aside, c.text);

    store().setStringForKey("account", "y");
    ASSERT_TRUE(store().flush());
    SettingsStore::discardUnflushed();
    EXPECT_EQ(store().getStringForKey("account"), "y");
    EXPECT_EQ(store().getStringForKey("bin"), "me");
  }
  // An empty file, or a folder in its place, is one line too, and the store starts empty. What
  // cannot be read is never saved over: the run's settings are refused, with the file named.
  for (bool folder : {false, true}) {
    Sandbox box;
    if (folder) {
      engine::FileUtils::createDirectory(box.writable + "settings.txt");
      writeFile(box.writable + "settings.txt/inside", "kept");
    } else {
      writeFile(box.writable + "settings.txt", "");
    }
    std::vector<std::string> lines;
    int id = engine::addLogListener([&](const std::string& l) { lines.push_back(l); });
    EXPECT_FALSE(store().hasKey("bin"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(folder ? "cannot be read; it is left as it is" : "is empty"), std::string::npos)
        << lines[0];
    store().setStringForKey("bin", "new");
    EXPECT_EQ(store().flush(), !folder);
    engine::removeLogListener(id);
    if (folder) {
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_EQ(lines[1], "can not save settings to " + box.writable +
                              "settings.txt: the file there could not be read and is not saved over");
      EXPECT_TRUE(engine::FileUtils::isDirectoryExist(box.writable + "settings.txt"));
      EXPECT_TRUE(engine::FileUtils::instance().isFileExist(box.writable + "settings.txt/inside"));
    }
  }
}

// Decoding ends on every cut of a file, however it falls, keeping the whole lines before it. The
// decode runs on its own thread so that a loop shows as a failure within the bound, not a hang.
TEST(SettingsStore, EveryCutOfAFileDecodesInBoundedTime) {
  std::map<std::string, std::string> values = {{"account", "li"}, {"bin", "me%="}, {"ver", std::string("1\n\0x", 4)}};
  const std::string text = SettingsStore::encode(values);
  auto all = std::make_shared<std::promise<size_t>>();
  std::future<size_t> done = all->get_future();
  std::thread([text, all] {
    size_t kept = 0;
    for (size_t cut = 0; cut <= text.size(); ++cut) {
      std::map<std::string, std::string> back;
      (void)SettingsStore::decode(text.substr(0, cut), back);  // damaged or not, only the ending is asked
      kept += back.size();
    }
    all->set_value(kept);
  }).detach();
  // Bounds a few hundred decodes of a short text on a loaded machine, not their speed.
  if (done.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    ADD_FAILURE() << "decoding a cut settings file did not end";
    std::_Exit(1);  // the decode still runs: end the test program rather than wait for it
  }
  EXPECT_GT(done.get(), 0u);
}

TEST(SettingsStore, EncodingRoundTripsEveryByte) {
  std::map<std::string, std::string> values;
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  values[all] = all;
  values["plain"] = "";
  std::map<std::string, std::string> back;
  ASSERT_TRUE(SettingsStore::decode(SettingsStore::encode(values), back));
  EXPECT_EQ(back, values);
}

}  // namespace
