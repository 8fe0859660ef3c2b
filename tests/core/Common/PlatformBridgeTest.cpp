/*
 * Exercises the bridge between the native code and a simulated Java side in both directions.
 * Notifications raised in Java must reach observers of the message hub, and native calls must land
 * on registered static Java methods, or do nothing when those are absent. The device identifier
 * runs the longest path: Java text, its MD5 digest, then the settings store, which answers later
 * calls. The Java side, the hub and the store are shared by the whole process, so the fixture
 * clears them around each test.
 */
#include "core/Common/GameReset.h"
#include "core/Common/PlatformBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Common/Device_UUID.h"
#include "core/Common/MD5.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "device/java/JavaSide.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/LogCapture.h"
#include "tests/support/TempFolders.h"

namespace {

// Observer that logs what the hub delivers. A handler is given the payload but not its key, so
// there is one handler per key, and each sets current before passing the payload on.
struct Received : engine::Ref {
  void onKey(void* payload) {
    keys.push_back(current);
    // The text is copied during the call, so nothing here depends on how long the payload lives. A
    // null payload gets its own marker to tell it apart from an empty text.
    texts.push_back(payload ? static_cast<const char*>(payload) : "<null>");
  }
  void on204(void* p) { current = 204, onKey(p); }
  void on205(void* p) { current = 205, onKey(p); }
  void on206(void* p) { current = 206, onKey(p); }
  int current = 0;
  std::vector<int> keys;
  std::vector<std::string> texts;
};

class PlatformBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    java().reset();
    engine::SettingsStore::discardUnflushed();
    hub()->addObserver(&received, msgkey::kVideoFinished, message_selector(Received::on204));
    hub()->addObserver(&received, int{msgkey::kBuyResult}, message_selector(Received::on205));
    hub()->addObserver(&received, msgkey::kExitGame, message_selector(Received::on206));
  }
  void TearDown() override {
    // The reset drops the hub together with its registrations of received, which is a member of
    // this fixture and is destroyed right after.
    GameReset::resetAll();
    engine::SettingsStore::discardUnflushed();
    java().reset();
  }
  static device::JavaSide& java() { return device::JavaSide::instance(); }
  static MessageCenter* hub() { return MessageCenter::getInstance(); }
  tests::TempFolders folders;
  Received received;
};

TEST_F(PlatformBridgeTest, NotificationsPublishTheirKeys) {
  const std::string accented = "r\xc3\xa9sultat ok";
  // Longer than the bridge passes on: of these 300 bytes the observer gets the first 255.
  const std::string longResult(300, 'x');
  java().notifyVideoFinish();
  java().notifyBuyResult(accented);
  java().notifyBuyResult("");
  java().notifyBuyResult(longResult);
  java().notifyExit();
  EXPECT_EQ(received.keys, (std::vector<int>{204, 205, 205, 205, 206}));
  ASSERT_EQ(received.texts.size(), 5u);
  EXPECT_EQ(received.texts[0], "<null>");
  EXPECT_EQ(received.texts[1], accented);
  EXPECT_EQ(received.texts[2], "");  // an empty text, not a null payload
  EXPECT_EQ(received.texts[3], std::string(255, 'x'));
  EXPECT_EQ(received.texts[4], "<null>");
  // Local references are counted, so a string the bridge fetched and did not release would show up
  // here.
  EXPECT_EQ(java().env()->liveLocalRefs(), 0u);
}

TEST_F(PlatformBridgeTest, JavaStaticCallsHappenOnlyWhenTheMethodExists) {
  // No main class is registered yet, so the method lookup fails and both calls must return without
  // reaching Java.
  playVideo("begin.mp4");
  ExitGame();
  EXPECT_TRUE(java().calls().empty());
  EXPECT_FALSE(java().exitRequested());

  java().registerMainClass("device text");
  playVideo("tmpdir/res/anim/begin.mp4");
  ExitGame();
  EXPECT_EQ(java().videosPlayed(), std::vector<std::string>{"tmpdir/res/anim/begin.mp4"});
  EXPECT_TRUE(java().exitRequested());
  EXPECT_EQ(java().env()->liveLocalRefs(), 0u);
}

TEST_F(PlatformBridgeTest, JavaStringsConvertToTheirBytes) {
  JNIEnv* env = java().env();
  EXPECT_EQ(jstringTostring(env, nullptr), nullptr);
  jstring empty = env->NewStringUTF("");
  // An empty Java string gives null just like a null one, so callers need a single check for "no
  // text".
  EXPECT_EQ(jstringTostring(env, empty), nullptr);
  jstring text = env->NewStringUTF("\xe4\xb8\xad\xe6\x96\x87");
  char* copy = jstringTostring(env, text);
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy, "\xe4\xb8\xad\xe6\x96\x87");
  // The caller owns the returned copy, which is an array and needs delete[].
  delete[] copy;
  env->DeleteLocalRef(empty);
  env->DeleteLocalRef(text);
  EXPECT_EQ(env->liveLocalRefs(), 0u);
}

TEST_F(PlatformBridgeTest, DeviceIdentifierIsTheDigestOfTheJavaTextAndIsStored) {
  java().registerMainClass("android-device-42");
  engine::testing::LogCapture log;
  // Captures standard output around the call alone, so that the check below concerns just the
  // identifier line.
  testing::internal::CaptureStdout();
  std::string id = Device_UUID::getUUID();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(id, MD5::hex("android-device-42"));
  EXPECT_EQ(id.size(), 32u);
  // The identifier line goes to the log, not to the terminal.
  EXPECT_EQ(out, "");
  EXPECT_TRUE(log.hasLine("guid: " + id));
  EXPECT_EQ(engine::SettingsStore::instance().getStringForKey("uuid"), id);

  // The second call answers from the setting without asking the Java side.
  java().clearCalls();
  // With the method gone, asking Java again could not produce the identifier, so the right answer
  // can come from the setting alone.
  java().unregisterStaticMethod(device::JavaSide::kMainClass, "getUUID", "()Ljava/lang/String;");
  EXPECT_EQ(Device_UUID::getUUID(), id);
  EXPECT_TRUE(java().calls().empty());
}

TEST_F(PlatformBridgeTest, WithoutTheJavaMethodTheIdentifierStaysEmptyAndIsAskedAgain) {
  engine::testing::LogCapture log;
  EXPECT_EQ(Device_UUID::getUUID(), "");
  EXPECT_TRUE(log.hasLine("guid: "));
  // The key is written even for an empty identifier. An empty stored value therefore must not
  // count as an answer, or the registration further down would never be noticed.
  EXPECT_TRUE(engine::SettingsStore::instance().hasKey("uuid"));

  // A Java side that answers null gives no identifier either (not the digest of an empty text).
  java().registerStaticMethod(device::JavaSide::kMainClass, "getUUID", "()Ljava/lang/String;",
                              [](const std::vector<device::JavaValue>&) { return device::JavaValue::null(); });
  EXPECT_EQ(Device_UUID::getUUID(), "");

  java().registerMainClass("later");
  EXPECT_EQ(Device_UUID::getUUID(), MD5::hex("later"));
  EXPECT_EQ(java().env()->liveLocalRefs(), 0u);
}

}  // namespace
