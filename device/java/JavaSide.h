#pragma once
// The Java side of the application as the stand-in sees it: classes with static (and a few
// instance) methods registered by the host or a test, a record of every call, and the one JNI
// environment of the main thread.
//
// A method that is not registered is "not found": FindClass/GetStaticMethodID answer null and
// leave an exception pending, which JavaBridge clears. "java/lang/String" with "getBytes"
// "(Ljava/lang/String;)[B" is always there. Main thread only.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "device/java/Jni.h"

namespace device {

// One argument or result of a Java call, converted to plain values.
struct JavaValue {
  enum class Kind { Void, Int, Long, Double, Bool, String, Null, Object } kind = Kind::Void;
  int64_t integer = 0;
  double real = 0;
  std::string text;         // the bytes of a Java string
  jobject object = nullptr; // for Kind::Object (not a string)

  static JavaValue none() { return {}; }
  static JavaValue string(std::string s) {
    JavaValue v;
    v.kind = Kind::String;
    v.text = std::move(s);
    return v;
  }
  static JavaValue null() {
    JavaValue v;
    v.kind = Kind::Null;
    return v;
  }
  // How the call log shows it: strings quoted, numbers in decimal, null as null.
  std::string describe() const;
};

struct JavaCall {
  std::string className;
  std::string method;
  std::string signature;
  std::vector<JavaValue> args;
};

class JavaSide {
 public:
  using Method = std::function<JavaValue(const std::vector<JavaValue>& args)>;

  static constexpr const char* kMainClass = "com/dravo/zyn/ZYN";

  static JavaSide& instance();
  // Removes every registered method and the call record (keeps the environment).
  void reset();

  void registerStaticMethod(const std::string& className, const std::string& name, const std::string& signature,
                            Method method);
  void unregisterStaticMethod(const std::string& className, const std::string& name, const std::string& signature);
  bool hasClass(const std::string& className) const;

  // The main class's three methods: playVideo records its path, ExitGame sets exitRequested(),
  // getUUID answers `deviceText`.
  void registerMainClass(const std::string& deviceText);
  bool exitRequested() const { return exitRequested_; }
  const std::vector<std::string>& videosPlayed() const { return videos_; }

  const std::vector<JavaCall>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }

  JNIEnv* env() { return &env_; }

  // The Java side reporting to the native side: these call the exported entry points of the game
  // (Java_com_dravo_zyn_ZynJni_*) on the calling thread, with Java strings made in env().
  void notifyVideoFinish();
  void notifyBuyResult(const std::string& result);
  void notifyExit();

  // Used by the environment.
  struct MethodEntry {
    std::string className, name, signature;
    bool isStatic;
    Method method;
  };
  const MethodEntry* find(const std::string& className, const std::string& name, const std::string& signature,
                          bool isStatic) const;
  JavaValue invoke(const MethodEntry& entry, std::vector<JavaValue> args);

 private:
  JavaSide();
  void registerBuiltins();

  std::map<std::string, std::unique_ptr<MethodEntry>> methods_;  // key: class + "." + name + signature
  std::vector<JavaCall> calls_;
  std::vector<std::string> videos_;
  bool exitRequested_ = false;
  JNIEnv env_;
};

}  // namespace device
