/*
 * Calls static methods of the Java main class through JNI, turns Java strings into C++ ones and
 * answers the platform hooks with plain values. Each Java call looks its method up first and
 * returns quietly when the lookup fails. Both string forms share one conversion: jstringTostring
 * copies the result of jstringToStdString into a buffer of its own.
 */
#include "core/Common/PlatformBridge.h"

#include <cstring>

#include "device/java/JavaBridge.h"

void playVideo(const std::string& file) {
  device::JavaMethodInfo info;
  if (!device::JavaBridge::findStaticMethod(info, platform::kMainClass, "playVideo", "(Ljava/lang/String;)V")) return;
  jstring arg = info.env->NewStringUTF(file.c_str());
  info.env->CallStaticVoidMethod(info.classID, info.methodID, arg);
  // Local references are given back at once, so they don't pile up when native code runs long
  // before returning to Java.
  info.env->DeleteLocalRef(arg);
  info.env->DeleteLocalRef(info.classID);
}

void ExitGame() {
  device::JavaMethodInfo info;
  if (!device::JavaBridge::findStaticMethod(info, platform::kMainClass, "ExitGame", "()V")) return;
  info.env->CallStaticVoidMethod(info.classID, info.methodID);
  info.env->DeleteLocalRef(info.classID);
}

std::string jstringToStdString(JNIEnv* env, jstring str) {
  if (!env || !str) return std::string();
  std::string out;
  jclass stringClass = env->FindClass("java/lang/String");
  jmethodID getBytes = stringClass ? env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B") : nullptr;
  if (getBytes) {
    // The charset is named because getBytes without one may use another platform encoding.
    jstring charset = env->NewStringUTF("utf-8");
    auto* bytes = static_cast<jbyteArray>(env->CallObjectMethod(str, getBytes, charset));
    if (bytes) {
      jsize length = env->GetArrayLength(bytes);
      jbyte* elements = env->GetByteArrayElements(bytes, nullptr);
      if (elements && length > 0) out.assign(reinterpret_cast<const char*>(elements), static_cast<size_t>(length));
      if (elements) env->ReleaseByteArrayElements(bytes, elements, 0);
      env->DeleteLocalRef(bytes);
    }
    env->DeleteLocalRef(charset);
  }
  // A failed lookup or call leaves a Java exception pending, and most JNI calls are not allowed
  // until it is cleared.
  if (env->ExceptionCheck()) env->ExceptionClear();
  if (stringClass) env->DeleteLocalRef(stringClass);
  return out;
}

// A failed conversion also gives null, so the caller can't tell it from an empty string.
char* jstringTostring(JNIEnv* env, jstring str) {
  std::string bytes = jstringToStdString(env, str);
  if (bytes.empty()) return nullptr;
  char* out = new char[bytes.size() + 1];
  std::memcpy(out, bytes.data(), bytes.size());
  out[bytes.size()] = '\0';
  return out;
}

// The hooks return 1 or hand back their number: tarckEvent(name, 7) gives 7.
int playVideo() { return 1; }
int resumeVideoPlay() { return 1; }
int request_recharge(const std::string&) { return 1; }
int request_purchase() { return 1; }
int request_pelko_recharge(int number, const std::string&, const std::string&) { return number; }
int open_url(const std::string&) { return 1; }
int tarckPageBegin(const std::string&) { return 1; }
int tarckPageEnd(const std::string&) { return 1; }
int tarckEvent(const std::string&) { return 1; }
int tarckEvent(const std::string&, int value) { return value; }
