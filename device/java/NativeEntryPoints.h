#pragma once
// The native functions the Java side calls. The game defines them; JavaSide::notify* call them.

#include "device/java/Jni.h"

extern "C" {
void Java_com_dravo_zyn_ZynJni_notifyVideoFinish(JNIEnv* env, jobject thiz);
void Java_com_dravo_zyn_ZynJni_notifyBuyResult(JNIEnv* env, jobject thiz, jstring result);
void Java_com_dravo_zyn_ZynJni_exit(JNIEnv* env, jobject thiz);
}
