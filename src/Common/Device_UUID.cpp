/*
 * Returns the identifier kept in the settings or, when there is none, the MD5 text of what the
 * Java side answers, which is then stored.
 */
#include "Common/Device_UUID.h"

#include <cstdio>

#include "Common/MD5.h"
#include "Common/PlatformBridge.h"
#include "device/java/JavaBridge.h"
#include "engine/storage/SettingsStore.h"

std::string Device_UUID::getUUID() {
  engine::SettingsStore& settings = engine::SettingsStore::instance();
  std::string id = settings.getStringForKey(kSettingKey, "");
  if (!id.empty()) return id;
  device::JavaMethodInfo info;
  if (device::JavaBridge::findStaticMethod(info, platform::kMainClass, "getUUID", "()Ljava/lang/String;")) {
    auto* text = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
    id = MD5(jstringToStdString(info.env, text)).toString();
    if (text) info.env->DeleteLocalRef(text);
    info.env->DeleteLocalRef(info.classID);
  }
  std::printf("guid: %s\n", id.c_str());
  std::fflush(stdout);
  // If the Java method was not found, id is still empty, and the next call asks again.
  settings.setStringForKey(kSettingKey, id);
  return id;
}
