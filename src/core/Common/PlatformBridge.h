#pragma once
// Where the core talks to the Java side on its own account: the three static methods of the Java main
// class, the conversion of Java strings, and the platform hooks (store, web page, analytics) that
// this build leaves empty. The native notifications the Java side calls are in ZynJni.cpp.

#include <string>

#include "device/java/Jni.h"

namespace platform {
constexpr const char* kMainClass = "com/dravo/zyn/ZYN";
}

// Java static calls; each is made only when the method is found.
void playVideo(const std::string& file);  // playVideo(String), e.g. the opening video
void ExitGame();                          // ExitGame()

// A Java string's UTF-8 bytes (through String.getBytes("utf-8")) in a new zero-terminated buffer that
// the caller frees with delete[]; null for an empty or null string.
char* jstringTostring(JNIEnv* env, jstring str);
// The same bytes as a string (empty for an empty or null string).
std::string jstringToStdString(JNIEnv* env, jstring str);

// Hooks that do nothing in this build.
int playVideo();
int resumeVideoPlay();
int request_recharge(const std::string& text);
int request_purchase();
int request_pelko_recharge(int number, const std::string& first, const std::string& second);
int open_url(const std::string& address);
int tarckPageBegin(const std::string& name);
int tarckPageEnd(const std::string& name);
int tarckEvent(const std::string& name);
int tarckEvent(const std::string& name, int value);
