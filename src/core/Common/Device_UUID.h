#pragma once
// The device identifier: 32 lowercase hexadecimal characters, the MD5 digest of the text that the
// Java side's getUUID gives, kept in the stored setting "uuid".

#include <string>

class Device_UUID {
 public:
  static constexpr const char* kSettingKey = "uuid";
  // The stored identifier; when none is stored, asks the Java side, stores the digest and returns it.
  // When the Java method is missing the identifier stays empty (stored as such; asked again next time).
  static std::string getUUID();
};
