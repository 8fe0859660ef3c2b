/*
 * Looks up Java methods through the environment that JavaSide owns; the static and the instance
 * look-up share one helper and differ only in a flag.
 */
#include "device/java/JavaBridge.h"

#include "device/java/JavaSide.h"

namespace device {

JNIEnv* JavaBridge::getEnv() { return JavaSide::instance().env(); }

namespace {

// Fills the info only on success, and then the class reference passes to the caller. If just the
// method is missing, the reference is released here.
[[nodiscard]] bool find(JavaMethodInfo& info, const char* className, const char* name, const char* signature, bool isStatic) {
  JNIEnv* env = JavaBridge::getEnv();
  jclass cls = env->FindClass(className);
  if (!cls) {
    // A failed look-up leaves a Java exception pending, which must be cleared before further JNI
    // calls.
    env->ExceptionClear();
    return false;
  }
  jmethodID id = isStatic ? env->GetStaticMethodID(cls, name, signature) : env->GetMethodID(cls, name, signature);
  if (!id) {
    env->ExceptionClear();
    env->DeleteLocalRef(cls);
    return false;
  }
  info.env = env;
  info.classID = cls;
  info.methodID = id;
  return true;
}

}  // namespace

bool JavaBridge::findStaticMethod(JavaMethodInfo& info, const char* className, const char* name,
                                  const char* signature) {
  return find(info, className, name, signature, true);
}

bool JavaBridge::findMethod(JavaMethodInfo& info, const char* className, const char* name, const char* signature) {
  return find(info, className, name, signature, false);
}

std::string JavaBridge::toBytes(jstring str) { return str ? str->bytes : std::string(); }

}  // namespace device
