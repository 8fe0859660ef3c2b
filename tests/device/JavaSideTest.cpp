/*
 * Checks calls in both directions across the JNI bridge: native code looks up and calls methods
 * registered with JavaSide, and JavaSide calls the game's exported entry points, which are defined
 * here and record what they receive. A successful look-up hands the caller a class reference to
 * delete, and the tests compare the number of live local references to catch a leak. JavaSide and
 * the record of calls outlive a single test, so the fixture resets them.
 */
#include "device/java/JavaSide.h"

#include <gtest/gtest.h>

#include "device/java/JavaBridge.h"
#include "device/java/NativeEntryPoints.h"

using device::JavaBridge;
using device::JavaMethodInfo;
using device::JavaSide;

namespace {

// At file level because the entry points are plain C functions and cannot reach a fixture's
// members.
std::vector<std::string> nativeCalls;

}  // namespace

// The game's entry points, recorded here as the game would receive them.
extern "C" void Java_com_dravo_zyn_ZynJni_notifyVideoFinish(JNIEnv*, jobject) { nativeCalls.push_back("video"); }
// The symbol follows the JNI pattern of Java, package, class and method joined by underscores, and
// needs C linkage. Renaming the class or method on the Java side means renaming it here.
extern "C" void Java_com_dravo_zyn_ZynJni_notifyBuyResult(JNIEnv* env, jobject, jstring result) {
  nativeCalls.push_back("buy:" + std::string(env->GetStringUTFChars(result, nullptr)));
}
extern "C" void Java_com_dravo_zyn_ZynJni_exit(JNIEnv*, jobject) { nativeCalls.push_back("exit"); }

namespace {

struct JavaTest : ::testing::Test {
  JavaSide& java = JavaSide::instance();
  void SetUp() override {
    java.reset();
    nativeCalls.clear();
  }
  // Also drops registered handlers, one of which captures a test's local variable by reference.
  void TearDown() override { java.reset(); }
};

// The game's way of reading a Java string: String.getBytes("utf-8") through the bridge.
std::string bytesOf(jstring s) {
  JavaMethodInfo m;
  // The marker text makes a failed look-up show up in the caller's comparison.
  if (!JavaBridge::findMethod(m, "java/lang/String", "getBytes", "(Ljava/lang/String;)[B")) return "<not found>";
  jstring charset = m.env->NewStringUTF("utf-8");
  auto* array = static_cast<jbyteArray>(m.env->CallObjectMethod(s, m.methodID, charset));
  // A Java byte array has no terminator, so the length has to be asked for.
  jsize n = m.env->GetArrayLength(array);
  jbyte* b = m.env->GetByteArrayElements(array, nullptr);
  std::string out(reinterpret_cast<char*>(b), static_cast<size_t>(n));
  // The bytes are already copied into out; the pointer must not be used after this.
  m.env->ReleaseByteArrayElements(array, b, 0);
  m.env->DeleteLocalRef(array);
  m.env->DeleteLocalRef(charset);
  // With the array and the charset, this frees the references taken here, so the caller's count is
  // unchanged. The string passed in stays the caller's to delete.
  m.env->DeleteLocalRef(m.classID);
  return out;
}

TEST_F(JavaTest, MethodsThatAreNotRegisteredAreNotFound) {
  JavaMethodInfo m;
  EXPECT_FALSE(JavaBridge::findStaticMethod(m, JavaSide::kMainClass, "getUUID", "()Ljava/lang/String;"));
  java.registerStaticMethod(JavaSide::kMainClass, "playVideo", "(Ljava/lang/String;)V",
                            [](const std::vector<device::JavaValue>&) { return device::JavaValue::none(); });
  EXPECT_FALSE(JavaBridge::findStaticMethod(m, JavaSide::kMainClass, "getUUID", "()Ljava/lang/String;"));
  EXPECT_FALSE(JavaBridge::findStaticMethod(m, JavaSide::kMainClass, "playVideo", "()V"));  // other signature
  EXPECT_FALSE(JavaBridge::findStaticMethod(m, "com/dravo/zyn/Other", "playVideo", "(Ljava/lang/String;)V"));
  // In JNI a failed look-up leaves an exception pending, which has to be cleared before most other
  // calls. The bridge must do that and also give back any class reference it took on the failing
  // path.
  EXPECT_FALSE(JavaBridge::getEnv()->ExceptionCheck());
  EXPECT_EQ(JavaBridge::getEnv()->liveLocalRefs(), 0u);
  EXPECT_TRUE(java.calls().empty());

  // Looking a method up again, as every call does, gives the same identifier.
  ASSERT_TRUE(JavaBridge::findStaticMethod(m, JavaSide::kMainClass, "playVideo", "(Ljava/lang/String;)V"));
  JavaMethodInfo again;
  ASSERT_TRUE(JavaBridge::findStaticMethod(again, JavaSide::kMainClass, "playVideo", "(Ljava/lang/String;)V"));
  // The method identifiers are equal, but each look-up took its own class reference, so both are
  // deleted below.
  EXPECT_EQ(again.methodID, m.methodID);
  m.env->DeleteLocalRef(m.classID);
  again.env->DeleteLocalRef(again.classID);
}

TEST_F(JavaTest, TheMainClassMethodsAreCalledWithTheirArgumentsAndResults) {
  java.registerMainClass("device-42");
  JNIEnv* env = JavaBridge::getEnv();
  // The baseline for the last check, which expects all references taken in between to be returned.
  const size_t before = env->liveLocalRefs();

  JavaMethodInfo m;
  ASSERT_TRUE(JavaBridge::findStaticMethod(m, JavaSide::kMainClass, "playVideo", "(Ljava/lang/String;)V"));
  jstring file = m.env->NewStringUTF("begin.mp4");
  m.env->CallStaticVoidMethod(m.classID, m.methodID, file);
  m.env->DeleteLocalRef(file);
  m.env->DeleteLocalRef(m.classID);
  EXPECT_EQ(java.videosPlayed(), std::vector<std::string>{"begin.mp4"});

  ASSERT_TRUE(JavaBridge::findStaticMethod(m, JavaSide::kMainClass, "getUUID", "()Ljava/lang/String;"));
  // The returned string is a local reference too and needs its own delete.
  auto* id = static_cast<jstring>(m.env->CallStaticObjectMethod(m.classID, m.methodID));
  EXPECT_EQ(bytesOf(id), "device-42");
  m.env->DeleteLocalRef(id);
  m.env->DeleteLocalRef(m.classID);

  ASSERT_TRUE(JavaBridge::findStaticMethod(m, JavaSide::kMainClass, "ExitGame", "()V"));
  m.env->CallStaticVoidMethod(m.classID, m.methodID);
  m.env->DeleteLocalRef(m.classID);
  EXPECT_TRUE(java.exitRequested());

  // Three calls, playVideo, getUUID and ExitGame: the getBytes call made by bytesOf is not
  // recorded.
  ASSERT_EQ(java.calls().size(), 3u);
  EXPECT_EQ(java.calls()[0].method, "playVideo");
  EXPECT_EQ(java.calls()[0].args.at(0).describe(), "\"begin.mp4\"");
  EXPECT_EQ(java.calls()[2].method, "ExitGame");
  EXPECT_EQ(env->liveLocalRefs(), before);
}

// The signature lists int, String, long, boolean, double and byte array, and returns int. The
// bridge has only this text to tell it how to read the variable arguments.
TEST_F(JavaTest, ArgumentsOfEveryKindFollowTheSignature) {
  std::vector<device::JavaValue> seen;
  java.registerStaticMethod("a/B", "m", "(ILjava/lang/String;JZD[B)I", [&](const std::vector<device::JavaValue>& a) {
    seen = a;
    // The kind goes with the field that is filled: Int with integer, which the caller receives as
    // 7.
    device::JavaValue r;
    r.kind = device::JavaValue::Kind::Int;
    r.integer = 7;
    return r;
  });
  JavaMethodInfo m;
  ASSERT_TRUE(JavaBridge::findStaticMethod(m, "a/B", "m", "(ILjava/lang/String;JZD[B)I"));
  jstring s = m.env->NewStringUTF("\xe4\xb8\xad");
  // Variable arguments are not converted to the declared type, so the casts matter: the long must
  // be passed at full width, which also keeps the shift by 40 from overflowing an int, and the
  // null must be passed as a pointer.
  jint r = m.env->CallStaticIntMethod(m.classID, m.methodID, 3, s, static_cast<jlong>(1) << 40, JNI_TRUE, 2.5,
                                      static_cast<jobject>(nullptr));
  EXPECT_EQ(r, 7);
  ASSERT_EQ(seen.size(), 6u);
  std::vector<std::string> shown;
  for (auto& v : seen) shown.push_back(v.describe());
  // 1 shifted by 40 is 1099511627776. The boolean shows as "true" and not 1, so its kind was taken
  // from the signature.
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "\"\xe4\xb8\xad\"", "1099511627776", "true", "2.500000", "null"}));
  m.env->DeleteLocalRef(s);
  m.env->DeleteLocalRef(m.classID);
}

TEST_F(JavaTest, TheJavaSideReachesTheNativeEntryPointsWithItsStrings) {
  java.notifyVideoFinish();
  // Long, empty and non-ASCII texts have to arrive byte for byte, without being cut or dropped.
  java.notifyBuyResult(std::string(300, 'r'));
  java.notifyBuyResult("");
  java.notifyBuyResult("\xe6\x88\x90\xe5\x8a\x9f");
  java.notifyExit();
  // Read without waiting, since the entry points run inside the notify calls.
  ASSERT_EQ(nativeCalls.size(), 5u);
  EXPECT_EQ(nativeCalls[0], "video");
  EXPECT_EQ(nativeCalls[1], "buy:" + std::string(300, 'r'));
  EXPECT_EQ(nativeCalls[2], "buy:");
  EXPECT_EQ(nativeCalls[3], "buy:\xe6\x88\x90\xe5\x8a\x9f");
  EXPECT_EQ(nativeCalls[4], "exit");
  // The strings made for the entry points are released again by the Java side.
  EXPECT_EQ(JavaBridge::getEnv()->liveLocalRefs(), 0u);
}

}  // namespace
