#include "device/sdk/GameProxy.h"

#include "device/sdk/LocalChannelSdk.h"

namespace {

std::unique_ptr<device::ChannelSdk>& slot() {
  static std::unique_ptr<device::ChannelSdk> sdk;
  return sdk;
}

std::string text(const char* s) { return s ? std::string(s) : std::string(); }

}  // namespace

std::unique_ptr<device::ChannelSdk> GameProxy::install(std::unique_ptr<device::ChannelSdk> sdk) {
  std::unique_ptr<device::ChannelSdk> old = std::move(slot());
  slot() = std::move(sdk);
  return old;
}

device::ChannelSdk& GameProxy::sdk() {
  if (!slot()) slot() = std::make_unique<device::LocalChannelSdk>();
  return *slot();
}

void GameProxy::SetUserListener(XMUserListener* listener) { sdk().setUserListener(listener); }
void GameProxy::Login(const char* customParams) { sdk().login(text(customParams)); }
void GameProxy::Logout(const char* customParams) { sdk().logout(text(customParams)); }

void GameProxy::Pay(int amount, const char* itemName, int count, const char* orderNo, const char* callbackUrl,
                    PayCallBack* callback) {
  sdk().pay(amount, text(itemName), count, text(orderNo), text(callbackUrl), callback);
}

void GameProxy::Charge(const char* itemName, int unitPrice, int defaultCount, const char* orderNo,
                       const char* callbackUrl, PayCallBack* callback) {
  sdk().charge(text(itemName), unitPrice, defaultCount, text(orderNo), text(callbackUrl), callback);
}

void GameProxy::Exit(ExitCallBack* callback) { sdk().exit(callback); }

void GameProxy::SetXMRoleData(const char* roleId, const char* roleName, const char* roleLevel, const char* zoneId,
                              const char* zoneName) {
  sdk().setXMRoleData(text(roleId), text(roleName), text(roleLevel), text(zoneId), text(zoneName));
}

void GameProxy::SetExtRoleData(const char* json) { sdk().setExtRoleData(text(json)); }
std::string GameProxy::GetChannelLabel() { return sdk().channelLabel(); }
void GameProxy::releaseResource() { sdk().releaseResource(); }
