#include "core/Common/Device_UUID.h"

#include "core/Common/MD5.h"
#include "core/Common/PlatformBridge.h"
#include "device/java/JavaBridge.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

std::string Device_UUID::getUUID() {
  engine::SettingsStore& settings = engine::SettingsStore::instance();
  std::string id = settings.getStringForKey(kSettingKey, "");
  if (!id.empty()) return id;
  device::JavaMethodInfo info;
  if (device::JavaBridge::findStaticMethod(info, platform::kMainClass, "getUUID", "()Ljava/lang/String;")) {
    auto* text = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
    // A null answer is no device text: its digest would be the same on every such device, so the
    // identifier stays empty and the next call asks again.
    if (text) {
      id = MD5(jstringToStdString(info.env, text)).toString();
      info.env->DeleteLocalRef(text);
    }
    info.env->DeleteLocalRef(info.classID);
  }
  engine::log("guid: %s", id.c_str());
  settings.setStringForKey(kSettingKey, id);
  return id;
}
