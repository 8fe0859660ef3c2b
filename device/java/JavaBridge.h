#pragma once
// The JNI helper the game calls: find a Java method by class, name and signature, and turn Java
// strings into bytes. A method that is not found is a normal answer (false), not an error.

#include <string>

#include "device/java/Jni.h"

namespace device {

struct JavaMethodInfo {
  JNIEnv* env = nullptr;
  jclass classID = nullptr;
  jmethodID methodID = nullptr;
};

class JavaBridge {
 public:
  static JNIEnv* getEnv();
  // True and `info` filled when the static method exists; the class is a local reference the caller
  // deletes (env->DeleteLocalRef(info.classID)).
  [[nodiscard]] static bool findStaticMethod(JavaMethodInfo& info, const char* className, const char* name, const char* signature);
  [[nodiscard]] static bool findMethod(JavaMethodInfo& info, const char* className, const char* name, const char* signature);
  // The bytes of a Java string (empty for null).
  static std::string toBytes(jstring str);
};

}  // namespace device
