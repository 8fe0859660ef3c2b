// The native notifications of the Java side. They run on the thread that calls them, which the Java
// side keeps on the main thread, and publish at once through the message hub.
#include <cstring>
#include <string>

#include "core/Common/PlatformBridge.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "device/java/NativeEntryPoints.h"

namespace {
constexpr size_t kBuyResultBuffer = 256;
}  // namespace

extern "C" {

void Java_com_dravo_zyn_ZynJni_notifyVideoFinish(JNIEnv*, jobject) {
  MessageCenter::getInstance()->pushMessage(msgkey::kVideoFinished, nullptr);
}

void Java_com_dravo_zyn_ZynJni_notifyBuyResult(JNIEnv* env, jobject, jstring result) {
  // At most 255 bytes, always terminated.
  char buffer[kBuyResultBuffer] = {};
  char* text = jstringTostring(env, result);
  if (text) {
    std::strncpy(buffer, text, kBuyResultBuffer - 1);
    delete[] text;
  }
  MessageCenter::getInstance()->publish(msgkey::kBuyResult, buffer);
}

void Java_com_dravo_zyn_ZynJni_exit(JNIEnv*, jobject) {
  MessageCenter::getInstance()->pushMessage(msgkey::kExitGame, nullptr);
}

}  // extern "C"
